/*
 * Turns a finished run's figures into a plain text of rows and passes it to the share helper,
 * while the milestone check only logs and returns.
 */
#include "learning_achievement.h"

#include "logging/log_utils.h"
#include "widgets/share_utils.h"

QCoro::Task<> MilestoneChecker::checkAndShowMilestones()
{
    LogUtils::printLog(QStringLiteral("MilestoneChecker"), QStringLiteral("里程碑检测：暂无学习统计，跳过"));
    co_return;
}

QString SharePosterService::posterText(int correctCount, bool isReview, const QString &title, int totalWords,
                                       double accuracy)
{
    // The arg() calls bind to the last literal alone, so a "%1" inside the title stays as typed.
    // An accuracy of 87.46 prints as "87.5%".
    return title + u'\n' + (isReview ? QStringLiteral("复习完成") : QStringLiteral("学习完成")) + u'\n'
        + QStringLiteral("学习数量 %1 个\n正确数量 %2 个\n正确率 %3%")
              .arg(totalWords)
              .arg(correctCount)
              .arg(QString::number(accuracy, 'f', 1));
}

QCoro::Task<bool> SharePosterService::shareLearningPoster(int correctCount, bool isReview, QString title,
                                                          int totalWords, double accuracy)
{
    const QString text = posterText(correctCount, isReview, title, totalWords, accuracy);
    const std::optional<ShareResult> shared = co_await ShareUtils::shareText(title, text);
    // Only an empty optional counts as failure; what the ShareResult says is not examined.
    co_return shared.has_value();
}
