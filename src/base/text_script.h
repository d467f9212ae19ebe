#pragma once

#include <QString>

// Which script a character or a text belongs to, for the search fields and
// the dictionary. A character is one code point: a surrogate pair counts once.
namespace TextScript {

// The ideographs the search fields accept: the basic block, Extension A, the
// compatibility block and Extensions B to F.
bool isChineseCharacter(char32_t c);
// U+4E00–U+9FFF only: what "holds Chinese" means for a query.
bool isBasicIdeograph(char32_t c);
// Cyrillic, its supplement and both extended blocks.
bool isCyrillicCharacter(char32_t c);
// а–я, ё, А–Я, Ё: what "holds Ruzezon" means for a query.
bool isRuzezonLetter(char32_t c);
// A–Z, a–z.
bool isLatinLetter(char32_t c);

bool containsBasicIdeograph(const QString &text);
bool containsRuzezonLetter(const QString &text);

// Calls visit(codePoint, start, length) for each character, lengths in UTF-16
// units; a lone surrogate is a character of its own.
template<typename Visit>
void forEachCharacter(const QString &text, Visit &&visit)
{
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const qsizetype length = pair ? 2 : 1;
        visit(c, i, length);
        i += length;
    }
}

// Text that came from outside (a link, shared text) made fit to show: control
// characters (line breaks included) and the marks that reorder text (U+061C,
// U+200E/F, U+202A–U+202E, U+2066–U+2069) dropped, then cut to at most
// `maxLength` UTF-16 units without splitting a surrogate pair.
QString fromOutside(const QString &text, qsizetype maxLength);

} // namespace TextScript
