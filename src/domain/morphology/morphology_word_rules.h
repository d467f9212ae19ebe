#pragma once

#include <QString>

// What the morphology pages ask of a word and of a part-of-speech text.
namespace MorphologyWordRules {

// One of а–я, А–Я, ё, Ё and the hyphen.
bool isRuzezonWordChar(QChar c);
// One or more of those, nothing else.
bool isRuzezonWord(const QString &text);

// Case-sensitive substring tests on a part of speech (a tag, a Chinese or a
// Ruzezon name), which decide the paradigm asked for. Any text holding "PRO"
// counts as a pronoun.
bool isNoun(const QString &pos);
bool isPronoun(const QString &pos);
bool isAdjective(const QString &pos);
bool isVerb(const QString &pos);

} // namespace MorphologyWordRules
