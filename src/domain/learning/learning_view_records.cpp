/*
 * Builds the records a learning page reads from the run's empty reason, statistics and question.
 * The builders copy what they need and keep no link, so a record does not follow later changes of
 * its source.
 */
#include "learning_view_records.h"

LearningEmptyView LearningEmptyView::of(LearningEmptyReason reason)
{
    struct Row
    {
        const char16_t *type, *title, *subtitle, *icon;
    };
    // Indexed by the enum's value, so the rows must keep the order of `LearningEmptyReason`, and a
    // new reason needs its own row or the look-up reads past the table. The last two share a type
    // and differ in texts and icon.
    static constexpr Row rows[] = {
        {u"completed", u"今日学习目标已完成",
            u"您已经完成今日的学习计划\n休息一下或先去复习巩固。🌸\n可前往学习设置调整每日学习目标💗", u"flag_circle"},
        {u"noReview", u"当前没有需要复习的单词", u"所有单词都还记得很牢固，等到复习时间再来看看吧～",
            u"calendar_today"},
        {u"noContent", u"暂无新的学习内容", u"该词书暂时没有可学习的单词，试试切换其他词书或稍后再来。", u"menu_book"},
        {u"noContent", u"学习内容加载失败", u"可能是网络波动导致，请稍后重试，或返回重新进入学习。", u"wifi_off"},
    };
    const Row &row = rows[int(reason)];
    const bool goalDone = reason == LearningEmptyReason::dailyGoalCompleted;
    // Only the reached goal names its own primary button.
    return {QString::fromUtf16(row.type), QString::fromUtf16(row.title), QString::fromUtf16(row.subtitle),
        QString::fromUtf16(row.icon), goalDone, goalDone ? QStringLiteral("先去复习") : QString(),
        goalDone ? QStringLiteral("home") : QString()};
}

LearningCompletionFigures LearningCompletionFigures::from(const LearningStatistics &statistics, int questionCount)
{
    const int correct = statistics.correctCount;
    const int answered = statistics.totalAnswered;
    // Guards the division: nothing answered gives 0 percent, not 0/0. With 8 answered and 6
    // correct the figures are 2 wrong and 75.0; 10 questions count as 20 minutes.
    const bool any = answered >= 1;
    return {correct, answered, any ? answered - correct : 0, any ? double(correct) / double(answered) * 100.0 : 0.0,
        questionCount, questionCount * 2};
}

QVariant LearningWordDetails::nullable(const std::optional<QString> &text)
{
    // A nullptr value reaches QML as null; an invalid QVariant would arrive as undefined.
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

LearningQuestionView LearningQuestionView::of(const LearningQuestion &question)
{
    LearningQuestionView view {question.prompt, question.word, question.language, question.wordId, {}};
    for (const LearningOption &option : question.options)
        view.options.append({option.text, option.isCorrect});
    return view;
}
