/*
 * Turns positions and answers into the state words by which the level's views style their rows;
 * the results depend on the arguments alone.
 */
#include "modules/quest_learning/quest_play_rows.h"

#include "domain/learning/quiz_run.h"

QString QuestRows::pointState(int index, int current)
{
    if (index == current)
        return QStringLiteral("current");
    return index < current ? QStringLiteral("passed") : QStringLiteral("ahead");
}

QString QuestRows::optionState(const QString &option, const std::optional<QString> &given, const QString &correct,
                               bool answered)
{
    if (!answered)
        return QStringLiteral("none");
    // Past this test the option was not the given one, so a correct option below is one the
    // learner missed.
    if (given && *given == option)
        return option == correct ? QStringLiteral("right") : QStringLiteral("wrong");
    if (option == correct)
        return QStringLiteral("missed");
    return QStringLiteral("none");
}

QString QuestRows::questionMark(int index, int current, bool currentAnswered, const std::optional<QString> &answer,
                                const QString &correct)
{
    // Must precede the plain current test, or an answered question would stay "current"; no answer
    // here counts as wrong.
    if (index == current && currentAnswered)
        return answer && *answer == correct ? QStringLiteral("right") : QStringLiteral("wrong");
    if (index == current)
        return QStringLiteral("current");
    return answer ? QStringLiteral("answered") : QStringLiteral("open");
}

int QuestRows::accuracy(int correct, int total)
{
    // With HalfUp, 1 of 8 (12.5) gives 13.
    return int(QuizRun::percentOf(correct, total, QuizRun::Rounding::HalfUp));
}
