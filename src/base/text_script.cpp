#include "text_script.h"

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

} // namespace TextScript
