/*
 * Small helpers of the learning models: an enum value as text, a test for Cyrillic letters and a
 * search for the right option.
 */
#include "learning_models.h"

#include <QRegularExpression>

QString learningEmptyReasonText(LearningEmptyReason reason)
{
    static const char *names[] = {"dailyGoalCompleted", "noReviewContent", "noLearningContent", "unknown"};
    return QStringLiteral("LearningEmptyReason.") + QLatin1String(names[int(reason)]);
}

bool hasCyrillic(const QString &text)
{
    // "ё" is listed apart because it lies outside the range "а" to "я" in Unicode; the option
    // covers the capitals.
    static const QRegularExpression cyrillic(QStringLiteral("[а-яё]"), QRegularExpression::CaseInsensitiveOption);
    return cyrillic.match(text).hasMatch();
}

int LearningQuestion::correctIndex() const
{
    for (int i = 0; i < options.size(); ++i) {
        if (options.at(i).isCorrect)
            return i;
    }
    return -1;
}
