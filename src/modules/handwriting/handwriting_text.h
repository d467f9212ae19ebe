#pragma once

#include "base/model/json_fields.h"
#include "framework/result.h"

#include <QString>
#include <QStringList>


// The converter's text rules: the sample, the counts under the field and the
// first line that the share's text quotes.
// A list of texts of the handwriting content file: "sample" (the lines of
// the converter's sample) or "practice" (the board's phrases, in order).
struct HandwritingTexts
{
    QString id;
    QStringList texts;
    static Result<HandwritingTexts> fromJson(const Json &object);
};

namespace HandwritingText {

inline const QString contentFile = QStringLiteral("modules/handwriting/handwriting_texts.json");

// Four lines joined by single line breaks, none at the end.
QString sample();
// The fifteen phrases to copy.
QStringList practicePhrases();

// UTF-16 code units, spaces and line breaks included.
int characterCount(const QString &text);
// 0 for no text, else the pieces between line breaks (a trailing break adds an empty line).
int lineCount(const QString &text);
// 0 when only whitespace, else the pieces of the trimmed text between runs of whitespace.
int wordCount(const QString &text);
// Everything before the first line break.
QString firstLine(const QString &text);

} // namespace HandwritingText
