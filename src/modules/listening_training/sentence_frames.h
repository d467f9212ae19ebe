#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Which words the gap of a dictation sentence frame takes. The word goes in
// unchanged, so a frame may only take a word whose given form is already the
// one the gap needs. All we know of a word is its dictionary form and the
// server's part-of-speech label; gender, number and animacy are read from the
// ending only where the ending leaves no doubt, and any doubt refuses the word.
namespace SentenceFrames {

enum class Gap {
    nominative,         // "Это …", "Где …?", "У меня есть …": a noun, either number
    nominativeSingular, // "Мне нравится …": the verb is singular
    accusative,         // "Я вижу …": the accusative is the given form
};

// "nominative", "nominativeSingular" or "accusative"; nothing for another text.
std::optional<Gap> gapNamed(QStringView name);

// Whether `word`, a dictionary form with the label `partOfSpeech`, fills `gap`.
bool fits(const QString &word, const QString &partOfSpeech, Gap gap);

} // namespace SentenceFrames
