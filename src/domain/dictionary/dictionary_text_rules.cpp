/*
 * Classifies part-of-speech texts, cuts explanations into bullets and turns mixed text into
 * coloured links. clickableHtml relies on clickableSpans for the scanning and only renders what it
 * returns; the other functions stand on their own. Nothing is kept between calls except constant
 * word lists and patterns, each built on first use.
 */
#include "dictionary_text_rules.h"

#include "base/text_script.h"

#include <QRegularExpression>
#include <QUrl>

namespace DictionaryTextRules {

bool isVerb(const QString &partOfSpeech)
{
    if (partOfSpeech.isEmpty())
        return false;
    // Matched against lower-cased text, so a new mark must be lower case too. The list mixes
    // English, Chinese and Russian names with morphology tags.
    static const QStringList marks{u"verb"_qs, u"动词"_qs, u"глагол"_qs, u"v."_qs, u"vi."_qs,
                                   u"vt."_qs,  u"infn"_qs, u"prtf"_qs,   u"prts"_qs, u"grnd"_qs};
    const QString lower = partOfSpeech.toLower();
    for (const QString &mark : marks)
        if (lower.contains(mark))
            return true;
    return false;
}

QString convertMorphologyPosToPartOfSpeech(const QString &tag)
{
    const QString upper = tag.toUpper();
    // Keys match anywhere in the upper-cased tag, so the order of the tests below matters: "NPRO"
    // also contains "PRO" and becomes "noun" only because the noun test comes first.
    const auto any = [&](std::initializer_list<const char16_t *> keys) {
        for (const char16_t *key : keys)
            if (upper.contains(QString::fromUtf16(key)))
                return true;
        return false;
    };
    if (any({u"VERB", u"INFN", u"PRTF", u"PRTS", u"GRND"}))
        return u"verb"_qs;
    if (any({u"NOUN", u"NPRO"}))
        return u"noun"_qs;
    if (any({u"ADJF", u"ADJS", u"COMP", u"SUPR"}))
        return u"adjective"_qs;
    if (any({u"PRON", u"PRO"}))
        return u"pronoun"_qs;
    if (any({u"ADVB"}))
        return u"adverb"_qs;
    // Returned in its original case, not upper-cased.
    return tag;
}

QStringList splitToBullets(const QString &text)
{
    static const QRegularExpression separators(u"[\n；;。]+"_qs);
    QString unified = text;
    // With "\r" turned into "\n", a "\r\n" pair becomes two separators in a row, which the pattern
    // takes as one: "a；b。\r\nc" gives "a", "b" and "c".
    unified.replace(u'\r', u'\n');
    QStringList bullets;
    for (const QString &piece : unified.split(separators)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            bullets.append(trimmed);
    }
    return bullets;
}

// Scans left to right, and each round consumes at least one character, so the loop ends. "мо́ре 海"
// gives the Ruzezon run "мо́ре", a plain space and the Chinese run "海". Joined in order, the spans
// give back the whole text.
QList<TextSpan> clickableSpans(const QString &text)
{
    QList<TextSpan> spans;
    qsizetype i = 0;
    const auto runOf = [&](auto belongs) {
        qsizetype end = i;
        while (end < text.size() && belongs(text.at(end).unicode()))
            ++end;
        return end;
    };
    while (i < text.size()) {
        // A stress accent inside or after a word stays in it.
        qsizetype end = runOf([](char16_t c) { return TextScript::isRuzezonLetter(c) || c == 0x0301; });
        // A run must start with a letter. An accent with no letter before it fails this test and
        // ends up as a plain span, and the letters after it start a run of their own.
        if (end > i && TextScript::isRuzezonLetter(text.at(i).unicode())) {
            spans.append({text.mid(i, end - i), TextSpan::Ruzezon});
            i = end;
            continue;
        }
        end = runOf([](char16_t c) { return TextScript::isBasicIdeograph(c); });
        if (end > i) {
            spans.append({text.mid(i, end - i), TextSpan::Chinese});
            i = end;
            continue;
        }
        spans.append({text.mid(i, 1), TextSpan::Plain});
        ++i;
    }
    return spans;
}

QString clickableHtml(const QString &text, const QString &ruzezonColor, const QString &plainColor)
{
    QString html;
    html.reserve(text.size() * 8);
    for (const TextSpan &span : clickableSpans(text)) {
        if (span.kind == TextSpan::Plain) {
            // Rich text would swallow a raw line break, and unescaped "<" or "&" would be read as
            // markup.
            html += span.text == u"\n" ? u"<br>"_qs : span.text.toHtmlEscaped();
            continue;
        }
        const QString color = span.kind == TextSpan::Ruzezon ? ruzezonColor : u"#00B894"_qs;
        // The link carries the word without accents, while the visible text keeps them.
        // Percent-encoding leaves only ASCII, so the Latin-1 conversion below loses nothing.
        const QString looked = QString(span.text).remove(QChar(0x0301));
        html += u"<a href=\"word:" + QString::fromLatin1(QUrl::toPercentEncoding(looked)) + u"\" style=\"color:"
                + color + u";text-decoration:underline\">" + span.text.toHtmlEscaped() + u"</a>";
    }
    return u"<span style=\"color:" + plainColor + u"\">" + html + u"</span>";
}

QString posTagColor(const QString &partOfSpeech)
{
    // English tags count by whole words, so "adv" is no verb and "noun"
    // inside another word is nothing.
    static const QRegularExpression words(u"[a-z]+"_qs);
    QStringList tokens;
    for (const QRegularExpressionMatch &match : words.globalMatch(partOfSpeech.toLower()))
        tokens.append(match.captured());
    // Chinese names match as substrings of the original text, English ones only as whole
    // lower-case tokens: "adv." yields the token "adv", which misses "v" and reaches the adverb
    // colour.
    const auto has = [&](const char16_t *chinese, std::initializer_list<const char *> english) {
        if (partOfSpeech.contains(QString::fromUtf16(chinese)))
            return true;
        for (const char *key : english)
            if (tokens.contains(QLatin1String(key)))
                return true;
        return false;
    };
    // The first match wins, so "n. v." gets the noun colour.
    if (has(u"名词", {"n", "noun"}))
        return u"#4CAF50"_qs;
    if (has(u"动词", {"v", "vi", "vt", "verb"}))
        return u"#F44336"_qs;
    if (has(u"形容词", {"adj", "adjective"}))
        return u"#2196F3"_qs;
    if (has(u"副词", {"adv", "adverb"}))
        return u"#FF9800"_qs;
    return u"#9E9E9E"_qs;
}

} // namespace DictionaryTextRules
