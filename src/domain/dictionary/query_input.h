#pragma once

#include <QString>

// What a dictionary look-up accepts, wherever it is typed or tapped: a text
// that, trimmed, is not empty and holds exactly one of Chinese (U+4E00–U+9FFF)
// and Ruzezon letters (а–я, ё, either case).
namespace QueryInput {

// The longest text a look-up takes from outside (a link, shared text): a
// word or a short phrase is far below it.
constexpr qsizetype maxLength = 100;

bool isValidInput(const QString &text);
// A word from a link or shared text, fit to show and look up: trimmed, without
// control or reordering characters, cut to `maxLength`.
QString fromOutside(const QString &text);
// Empty when the text may be looked up; else the hint why not.
QString invalidInputMessage(const QString &text);

} // namespace QueryInput
