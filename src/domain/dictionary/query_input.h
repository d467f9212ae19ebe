#pragma once

#include <QString>

// What a dictionary look-up accepts, wherever it is typed or tapped: a text
// that, trimmed, is not empty and holds exactly one of Chinese (U+4E00–U+9FFF)
// and Ruzezon letters (а–я, ё, either case).
namespace QueryInput {

bool isValidInput(const QString &text);
// Empty when the text may be looked up; else the hint why not.
QString invalidInputMessage(const QString &text);

} // namespace QueryInput
