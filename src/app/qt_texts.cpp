/*
 * Answers Qt's translation lookups for the standard dialog buttons from a fixed table, and leaves
 * every other text to Qt.
 */
#include "qt_texts.h"

#include <QHash>

QString QtTextsInChinese::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (qstrcmp(context, "QPlatformTheme") != 0 || !sourceText)
        return {};
    // Keys must equal Qt's source text to the letter, "&" mnemonics included: "&Yes" is found,
    // "Yes" is not.
    static const QHash<QByteArray, QString> words {
        {"OK", QStringLiteral("确定")},
        {"Save", QStringLiteral("保存")},
        {"Save All", QStringLiteral("全部保存")},
        {"Open", QStringLiteral("打开")},
        {"&Yes", QStringLiteral("是")},
        {"Yes to &All", QStringLiteral("全部是")},
        {"&No", QStringLiteral("否")},
        {"N&o to All", QStringLiteral("全部否")},
        {"Abort", QStringLiteral("中止")},
        {"Retry", QStringLiteral("重试")},
        {"Ignore", QStringLiteral("忽略")},
        {"Close", QStringLiteral("关闭")},
        {"Cancel", QStringLiteral("取消")},
        {"Discard", QStringLiteral("放弃")},
        {"Help", QStringLiteral("帮助")},
        {"Apply", QStringLiteral("应用")},
        {"Reset", QStringLiteral("重置")},
        {"Restore Defaults", QStringLiteral("恢复默认")},
    };
    // A word outside the table gives a null string, on which Qt falls back to the source text.
    return words.value(QByteArray(sourceText));
}
