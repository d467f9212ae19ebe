#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Text rules the dictionary's views and controller share.
namespace DictionaryTextRules {

// Whether a part-of-speech text names a verb, by substring of the
// lower-cased text, so "adverb" and "adv." count too.
bool isVerb(const QString &partOfSpeech);
// A morphology server tag ("VERB", "NOUN", …) as the entry's part of speech
// ("verb", "noun", "adjective", "pronoun", "adverb"), else the tag itself.
QString convertMorphologyPosToPartOfSpeech(const QString &tag);

// The bullet lines of an explanation: split at line breaks, "；", ";" and
// "。", trimmed, empty pieces dropped.
QStringList splitToBullets(const QString &text);

struct TextSpan
{
    enum Kind { Plain, Ruzezon, Chinese };
    QString text;
    Kind kind = Plain;
    bool operator==(const TextSpan &) const = default;
};
// Runs of Ruzezon letters (with the stress accents they carry) and of basic
// ideographs, every other character a plain span of its own.
QList<TextSpan> clickableSpans(const QString &text);
// The spans as rich text: each run a link "word:<run without accents>" in its colour.
QString clickableHtml(const QString &text, const QString &ruzezonColor, const QString &plainColor);

// The colour of a part-of-speech tag: noun, verb, adjective, adverb or other.
QString posTagColor(const QString &partOfSpeech);

} // namespace DictionaryTextRules
