#pragma once

#include <QString>

// The converter's text rules: the sample, the counts under the field and the
// first line that the share's text quotes.
namespace HandwritingText {

// Four lines joined by single line breaks, none at the end.
QString sample();

// UTF-16 code units, spaces and line breaks included.
int characterCount(const QString &text);
// 0 for no text, else the pieces between line breaks (a trailing break adds an empty line).
int lineCount(const QString &text);
// 0 when only whitespace, else the pieces of the trimmed text between runs of whitespace.
int wordCount(const QString &text);
// Everything before the first line break.
QString firstLine(const QString &text);

} // namespace HandwritingText
