/*
 * Sorts code points into scripts by range checks and cleans text from outside for display. The
 * string tests run a single-character test over UTF-16 units until one matches, while fromOutside
 * walks whole code points, so that it can filter and cut without breaking a surrogate pair.
 * Nothing here keeps state.
 */
#include "text_script.h"

#include <algorithm>

namespace TextScript {

bool isChineseCharacter(char32_t c)
{
    return isBasicIdeograph(c) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
           || (c >= 0x20000 && c <= 0x2CEAF);
}

bool isBasicIdeograph(char32_t c)
{
    return c >= 0x4E00 && c <= 0x9FFF;
}

bool isCyrillicCharacter(char32_t c)
{
    return (c >= 0x0400 && c <= 0x052F) || (c >= 0x2DE0 && c <= 0x2DFF) || (c >= 0xA640 && c <= 0xA69F);
}

bool isRuzezonLetter(char32_t c)
{
    return (c >= U'а' && c <= U'я') || (c >= U'А' && c <= U'Я') || c == U'ё' || c == U'Ё';
}

bool isLatinLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

namespace {
// Both tests look for BMP characters only, so UTF-16 units are enough.
template<typename Test>
bool containsUnit(const QString &text, Test test)
{
    for (const QChar unit : text)
        if (test(char32_t(unit.unicode())))
            return true;
    return false;
}
} // namespace

bool containsBasicIdeograph(const QString &text)
{
    return containsUnit(text, isBasicIdeograph);
}

bool containsRuzezonLetter(const QString &text)
{
    return containsUnit(text, isRuzezonLetter);
}

namespace {
bool reordersText(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}
} // namespace

QString fromOutside(const QString &text, qsizetype maxLength)
{
    QString kept;
    kept.reserve(std::min(text.size(), maxLength));
    bool full = false;
    forEachCharacter(text, [&](char32_t c, qsizetype start, qsizetype length) {
        // The walk cannot be stopped early; `full` also keeps a shorter later character from
        // filling the gap.
        if (full || QChar::category(c) == QChar::Other_Control || reordersText(c))
            return;
        // Measured before appending: with `maxLength` 3, "ab" followed by a surrogate pair gives 2
        // + 2 > 3, so the pair is left out whole.
        if (kept.size() + length > maxLength) {
            full = true;
            return;
        }
        kept.append(QStringView(text).mid(start, length));
    });
    return kept;
}

} // namespace TextScript
