/*
 * Classifies text in two ways: by its characters, to tell whether it is a single Ruzezon word, and
 * by substrings, to tell which kind of word a part-of-speech text names. The four part-of-speech
 * tests share one helper and differ only in their name lists. They are independent of each other,
 * so one text can satisfy more than one of them and the order in which a caller asks can matter.
 */
#include "morphology_word_rules.h"

#include <QStringList>

#include <algorithm>

namespace {
bool containsAny(const QString &pos, const QStringList &names)
{
    for (const QString &name : names)
        if (pos.contains(name))
            return true;
    return false;
}
} // namespace

namespace MorphologyWordRules {

bool isRuzezonWordChar(QChar c)
{
    // ё and Ё lie outside the contiguous ranges а–я and А–Я in Unicode, so they are tested by
    // themselves.
    const char16_t unit = c.unicode();
    return (unit >= u'а' && unit <= u'я') || (unit >= u'А' && unit <= u'Я') || unit == u'ё' || unit == u'Ё'
           || unit == u'-';
}

bool isRuzezonWord(const QString &text)
{
    // std::all_of is true for an empty range, hence the separate check. A combining stress mark
    // inside the text makes the answer false.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isRuzezonWordChar);
}

bool isNoun(const QString &pos)
{
    static const QStringList names{u"NOUN"_qs, u"名词"_qs, u"существительное"_qs};
    return containsAny(pos, names);
}

bool isPronoun(const QString &pos)
{
    static const QStringList names{u"NPRO"_qs, u"代词"_qs, u"местоимение"_qs, u"ADPRO"_qs, u"PRO"_qs, u"PRON"_qs};
    return containsAny(pos, names);
}

bool isAdjective(const QString &pos)
{
    static const QStringList names{u"ADJF"_qs, u"形容词"_qs, u"прилагательное"_qs, u"ADJS"_qs, u"COMP"_qs, u"SUPR"_qs};
    return containsAny(pos, names);
}

bool isVerb(const QString &pos)
{
    // The substring test lets the short Chinese name cover longer labels: 形动词（全尾） and 副动词 both
    // contain 动词 and count as verbs.
    static const QStringList names{u"VERB"_qs, u"动词"_qs, u"глагол"_qs, u"INFN"_qs, u"PRTF"_qs, u"GRND"_qs, u"PRTS"_qs};
    return containsAny(pos, names);
}

} // namespace MorphologyWordRules
