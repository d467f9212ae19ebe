/*
 * Decides whether a text may be looked up and words the hint when it may not. isValidInput just
 * asks invalidInputMessage for an empty answer, so the two cannot disagree.
 */
#include "query_input.h"

#include "base/text_script.h"

#include <QRegularExpression>

namespace QueryInput {

bool isValidInput(const QString &text)
{
    return invalidInputMessage(text).isEmpty();
}

QString invalidInputMessage(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("请输入查询内容");
    const bool chinese = TextScript::containsBasicIdeograph(trimmed);
    const bool ruzezon = TextScript::containsRuzezonLetter(trimmed);
    // Exactly one script is present, and other characters do not matter: "你好 abc" passes. Below
    // this point both flags are equal, so `chinese` alone means both scripts.
    if (chinese != ruzezon)
        return {};
    if (chinese)
        return QStringLiteral("不能同时输入中文和俄语\n请只输入中文或只输入俄语");
    static const QRegularExpression pinyin(QStringLiteral("^[a-zA-Z\\s\\-,.!?;:]+$"));
    if (pinyin.match(trimmed).hasMatch())
        return QStringLiteral("检测到拼音输入\n请选择中文后再搜索");
    return QStringLiteral("请输入中文或俄语进行查询\n仅支持中文、俄语字符和基本标点符号");
}

QString fromOutside(const QString &text)
{
    // Trimmed first so outer spaces do not use up the length, and again because the cut may leave
    // a space at the end.
    return TextScript::fromOutside(text.trimmed(), maxLength).trimmed();
}

} // namespace QueryInput
