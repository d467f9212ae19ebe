/*
 * Cleans the search text in one left-to-right walk whose decisions depend on what has been kept so
 * far. filterText takes the output of that walk, and calculateCursorPosition repeats it to measure
 * what was kept before the cursor. Both must go through filterWalk, or the cursor would drift from
 * the text.
 */
#include "dictionary_input_formatter.h"

#include "base/text_script.h"

#include <algorithm>

namespace {
bool isPunctuation(char32_t c)
{
    static constexpr std::u32string_view marks = U",.?!，。？！;:；：";
    return marks.find(c) != std::u32string_view::npos;
}

// Walks `text` as the filter does and calls visit(kept, start, length) for
// each character.
template<typename Visit>
QString filterWalk(const QString &text, Visit &&visit)
{
    QString output;
    bool afterMark = false;       // the last kept mark was punctuation or a hyphen
    bool holdsRuzezon = false;    // Chinese may not follow
    bool holdsIdeograph = false;  // Cyrillic may not follow
    TextScript::forEachCharacter(text, [&](char32_t c, qsizetype start, qsizetype length) {
        bool kept = false;
        bool mark = false;
        // The script kept first wins: "дом家" becomes "дом", and "家дом" becomes "家".
        if (TextScript::isChineseCharacter(c))
            kept = !holdsRuzezon;
        else if (TextScript::isCyrillicCharacter(c))
            kept = !holdsIdeograph;
        else if (TextScript::isLatinLetter(c))
            kept = true;
        else if (c == U' ')
            kept = !output.endsWith(u' ');
        else if (isPunctuation(c))
            kept = mark = !afterMark;
        else if (c == U'-')
            kept = mark = !output.isEmpty() && !afterMark;
        // A dropped character leaves the state alone, so in "a,$,b" the second comma still counts
        // as following the first and goes too, giving "a,b".
        if (kept) {
            output.append(QStringView(text).mid(start, length));
            afterMark = mark;
            holdsRuzezon = holdsRuzezon || TextScript::isRuzezonLetter(c);
            holdsIdeograph = holdsIdeograph || TextScript::isBasicIdeograph(c);
        }
        visit(kept, start, length);
    });
    return output;
}
} // namespace

QString DictionaryInputFormatter::filterText(const QString &text)
{
    return filterWalk(text, [](bool, qsizetype, qsizetype) {});
}

int DictionaryInputFormatter::calculateCursorPosition(const QString &unfiltered, const QString &filtered, int cursor)
{
    if (cursor >= unfiltered.size())
        return int(filtered.size());
    qsizetype position = 0;
    // For "a,,b" with the cursor at 3, "a" and the first comma add 1 each and the second comma is
    // dropped, giving 2 in "a,b".
    filterWalk(unfiltered, [&](bool kept, qsizetype start, qsizetype length) {
        // A cursor inside a surrogate pair does not take the pair along.
        if (kept && start + length <= cursor)
            position += length;
    });
    return int(std::clamp<qsizetype>(position, 0, filtered.size()));
}

DictionaryInputFormatter::EditValue DictionaryInputFormatter::formatEditUpdate(const EditValue &,
                                                                               const EditValue &newValue)
{
    if (newValue.text.isEmpty() || newValue.composing)
        return newValue;
    const QString filtered = filterText(newValue.text);
    // Filtered text passes the filter unchanged, so an edit that writes the result back ends here.
    if (filtered == newValue.text)
        return newValue;
    return {filtered, calculateCursorPosition(newValue.text, filtered, newValue.cursor), false};
}

void DictionaryInputFormatter::apply(QObject *field) const
{
    formatTextField(field, &formatEditUpdate);
}
