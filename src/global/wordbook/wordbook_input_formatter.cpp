/*
 * Cleans text typed into a field down to Chinese, Cyrillic and Latin letters, single spaces and
 * single hyphens. filter() rebuilds the text character by character, and formatEditUpdate() also
 * works out where the cursor belongs in the shorter text. apply() hands that function to
 * formatTextField().
 */
#include "wordbook_input_formatter.h"

#include "base/text_script.h"

#include <algorithm>

using TextScript::forEachCharacter;

namespace {
bool isLetter(char32_t c)
{
    return TextScript::isChineseCharacter(c) || TextScript::isCyrillicCharacter(c) || TextScript::isLatinLetter(c);
}

bool isKept(char32_t c)
{
    return isLetter(c) || c == u' ' || c == u'-';
}
} // namespace

QString WordbookInputFormatter::filter(const QString &text)
{
    QString result;
    // Tells whether the last character kept was a hyphen. For "a--  b" the second hyphen and the
    // second space are dropped, giving "a- b".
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
            // A hyphen cannot open the text, whereas one leading space can.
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
    // Counts the kept UTF-16 units before the cursor. For "a1b" with the cursor at 2, only "a"
    // counts, so it lands at 1 in "ab".
    qsizetype kept = 0;
    forEachCharacter(newValue.text, [&](char32_t c, qsizetype start, qsizetype length) {
        if (isKept(c))
            kept += std::clamp<qsizetype>(newValue.cursor - start, 0, length);
    });
    // isKept() also counts repeated spaces and hyphens that filter() drops, so the sum is limited
    // to the filtered length.
    return {filtered, int(std::clamp<qsizetype>(kept, 0, filtered.size()))};
}

void WordbookInputFormatter::apply(QObject *field) const
{
    formatTextField(field, &formatEditUpdate);
}
