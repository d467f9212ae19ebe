#include "wordbook_input_formatter.h"

#include <QVariant>

#include <algorithm>

namespace {
bool isLetter(char32_t c)
{
    const bool chinese = (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
                         || (c >= 0x20000 && c <= 0x2CEAF);
    const bool cyrillic = (c >= 0x0400 && c <= 0x052F) || (c >= 0x2DE0 && c <= 0x2DFF) || (c >= 0xA640 && c <= 0xA69F);
    const bool latin = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    return chinese || cyrillic || latin;
}

bool isKept(char32_t c)
{
    return isLetter(c) || c == u' ' || c == u'-';
}

// Walks the text a character at a time (a surrogate pair is one character).
template<typename Visit>
void forEachCharacter(const QString &text, Visit visit)
{
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const qsizetype length = pair ? 2 : 1;
        visit(c, i, length);
        i += length;
    }
}
} // namespace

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
    qsizetype kept = 0;
    forEachCharacter(newValue.text, [&](char32_t c, qsizetype start, qsizetype length) {
        if (isKept(c))
            kept += std::clamp<qsizetype>(newValue.cursor - start, 0, length);
    });
    return {filtered, int(std::clamp<qsizetype>(kept, 0, filtered.size()))};
}

void WordbookInputFormatter::apply(QObject *field) const
{
    if (!field)
        return;
    const EditValue edited{field->property("text").toString(), field->property("cursorPosition").toInt()};
    const EditValue formatted = formatEditUpdate(edited, edited);
    if (formatted == edited)
        return;
    field->setProperty("text", formatted.text);
    field->setProperty("cursorPosition", formatted.cursor);
}
