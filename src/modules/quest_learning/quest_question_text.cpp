/*
 * Picks the part of a test question to speak by trying quoted text, then a run of letters, then
 * the whole question.
 */
#include "modules/quest_learning/quest_question_text.h"

#include <QRegularExpression>

bool QuestQuestionText::containsRuzezon(const QString &text)
{
    static const QRegularExpression letter(QStringLiteral("[А-Яа-яЁё]"));
    return text.contains(letter);
}

QString QuestQuestionText::speechOf(const QString &question)
{
    static const QRegularExpression quoted(QStringLiteral("\"(.*?)\""));
    static const QRegularExpression run(QStringLiteral("[А-Яа-яЁё\\s]+"));
    const QRegularExpressionMatch inQuotes = quoted.match(question);
    // Quotes around other text are passed over, and only the first pair is tried.
    if (inQuotes.hasMatch() && containsRuzezon(inQuotes.captured(1)))
        return inQuotes.captured(1);
    const QRegularExpressionMatch letters = run.match(question);
    if (letters.hasMatch())
        return letters.captured(0).trimmed();
    return question;
}
