#include "sentence_frames.h"

#include "domain/learning/part_of_speech.h"

#include <QStringList>

#include <algorithm>

namespace {
constexpr char16_t stressMark = u'\u0301';

// The label names a noun and nothing else: "pronoun" holds "noun", and a
// pronoun does not decline as a noun does.
bool isNoun(const QString &label)
{
    constexpr quint32 noun = 1u; // the first class of the full table
    return PartOfSpeech::classMask(PartOfSpeech::normalized(label), PartOfSpeech::Table::Full) == noun;
}

bool isCyrillicLetter(QChar c)
{
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF && c.isLetter();
}

// One Cyrillic word (a hyphen may join two), lower-cased, without stress
// marks; empty for anything else, a phrase among it.
QString bareWord(const QString &word)
{
    QString bare = word.trimmed().toLower();
    bare.remove(stressMark);
    if (bare.size() < 2 || !isCyrillicLetter(bare.front()) || !isCyrillicLetter(bare.back()))
        return {};
    const bool letters = std::all_of(bare.cbegin(), bare.cend(), [](QChar c) { return isCyrillicLetter(c) || c == u'-'; });
    return letters && !bare.contains(u"--") ? bare : QString();
}

bool endsWithAny(const QString &word, std::initializer_list<const char16_t *> endings)
{
    return std::any_of(endings.begin(), endings.end(), [&](const char16_t *e) { return word.endsWith(QStringView(e)); });
}

// A nominative plural in -е: граждане (nouns in -анин/-янин) and the nouns
// declined as adjectives (взрослые, рабочие, посторонние), all of them
// animate. Neuter nouns in -ие (здание, мнение) have another consonant before it.
bool isPluralInE(const QString &word)
{
    if (endsWithAny(word, {u"ане", u"яне", u"ые", u"нние"}))
        return true;
    return word.endsWith(u"ие") && word.size() > 2 && QStringLiteral("кгхжшчщ").contains(word.at(word.size() - 3));
}

// Nouns in -а/-я that have no singular.
bool isPluralOnlyInA(const QString &word)
{
    static const QStringList words{u"ворота"_qs, u"дрова"_qs, u"перила"_qs, u"чернила"_qs, u"белила"_qs,
                                   u"румяна"_qs, u"уста"_qs,   u"хлопья"_qs};
    return words.contains(word);
}

// A nominative plural never ends in a consonant, й, ь, о, ё, у or ю; it
// ends in -ы or -и as often as a singular does, and in -ья (друзья, братья)
// as often as семья does, so those are refused.
bool isSurelySingular(const QString &word)
{
    const QChar last = word.back();
    if (last == u'ы' || last == u'и' || last == u'ъ')
        return false;
    if (last == u'е')
        return !isPluralInE(word);
    if (last == u'а' || last == u'я')
        return !isPluralOnlyInA(word) && !word.endsWith(u"ья");
    return true;
}

// The accusative is the nominative for a neuter singular (окно, здание,
// время), a feminine noun in -ь after a hushing consonant (ночь, мышь, вещь:
// masculine nouns there are spelt without ь) and an indeclinable noun (кофе,
// меню). A masculine noun in a consonant may be animate (брат → брата), and
// -а/-я, -ь after another consonant and the plurals are refused.
bool isAccusativeTheGivenForm(const QString &word)
{
    const QChar last = word.back();
    if (last == u'о' || last == u'ё' || last == u'у' || last == u'ю')
        return true;
    if (last == u'е')
        return !isPluralInE(word);
    return word.endsWith(u"мя") || endsWithAny(word, {u"жь", u"шь", u"чь", u"щь"});
}
} // namespace

namespace SentenceFrames {

std::optional<Gap> gapNamed(QStringView name)
{
    if (name == u"nominative")
        return Gap::nominative;
    if (name == u"nominativeSingular")
        return Gap::nominativeSingular;
    if (name == u"accusative")
        return Gap::accusative;
    return std::nullopt;
}

bool fits(const QString &word, const QString &partOfSpeech, Gap gap)
{
    if (!isNoun(partOfSpeech))
        return false;
    const QString bare = bareWord(word);
    if (bare.isEmpty())
        return false;
    switch (gap) {
    case Gap::nominative:
        return true;
    case Gap::nominativeSingular:
        return isSurelySingular(bare);
    case Gap::accusative:
        return isAccusativeTheGivenForm(bare);
    }
    return false;
}

} // namespace SentenceFrames
