/*
 * Cleans the text of a search field and keeps the cursor at the matching place. apply() hands
 * formatEditUpdate() to the field helper, and that function runs filter() on the whole text and,
 * for a cursor in the middle, on the part before it.
 */
#include "wordbook_input_formatter.h"

#include "base/text_script.h"

using TextScript::forEachCharacter;

namespace {
bool isLetter(char32_t c)
{
    return TextScript::isChineseCharacter(c) || TextScript::isCyrillicCharacter(c) || TextScript::isLatinLetter(c);
}
} // namespace

// A dropped character leaves the state alone, so separators around it still count as neighbours:
// "a-1-b" becomes "a-b", and "a 1 b" becomes "a b".
QString WordbookInputFormatter::filter(const QString &text)
{
    QString result;
    bool afterHyphen = false;
    forEachCharacter(text, [&](char32_t c, qsizetype start, qsizetype length) {
        if (isLetter(c)) {
            result.append(text.mid(start, length));
            afterHyphen = false;
        } else if (c == u' ') {
            if (!result.endsWith(u' ')) {
                result.append(u' ');
                afterHyphen = false;
            }
        } else if (c == u'-') {
            if (!result.isEmpty() && !afterHyphen) {
                result.append(u'-');
                afterHyphen = true;
            }
        }
    });
    return result;
}

WordbookInputFormatter::EditValue WordbookInputFormatter::formatEditUpdate(const EditValue &, const EditValue &newValue)
{
    if (newValue.text.isEmpty())
        return newValue;
    const QString filtered = filter(newValue.text);
    if (filtered == newValue.text)
        return newValue;
    if (newValue.cursor >= newValue.text.size())
        return {filtered, int(filtered.size())};
    // Also catches a negative cursor, for which left() below would return the whole text.
    if (newValue.cursor <= 0)
        return {filtered, 0};
    // What is kept of the text before the cursor is what stands before it
    // now; a cursor inside a surrogate pair leaves that pair out.
    return {filtered, int(filter(newValue.text.left(newValue.cursor)).size())};
}

void WordbookInputFormatter::apply(QObject *field) const
{
    formatTextField(field, &formatEditUpdate);
}
