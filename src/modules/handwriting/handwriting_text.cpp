#include "handwriting_text.h"

#include <QRegularExpression>

namespace HandwritingText {

QString sample()
{
    return QStringLiteral("Привет! Меня зовут Анна.\nЯ изучаю русский язык.\nСегодня прекрасная погода.\n"
                          "Давайте изучать русский вместе!");
}

int characterCount(const QString &text)
{
    return int(text.size());
}

int lineCount(const QString &text)
{
    return text.isEmpty() ? 0 : int(text.count(u'\n')) + 1;
}

int wordCount(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    static const QRegularExpression whitespace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return int(trimmed.split(whitespace).size());
}

QString firstLine(const QString &text)
{
    return text.section(u'\n', 0, 0);
}

} // namespace HandwritingText
