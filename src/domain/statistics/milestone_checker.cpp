/*
 * Fetches the statistics, asks the milestone service which milestones are new and shows them one
 * after another, each waiting for the previous dialog to close. A dialog answered with "share"
 * starts the poster share, and only a completed share is recorded. The code runs as coroutines
 * that may outlast the user interface, so those that show dialogs or share hold a guarded pointer
 * to the root scope and stop once it is gone. A replaceable presenter, shared by the whole
 * program, decides how a milestone is shown.
 */
#include "milestone_checker.h"

#include "base/services/haptic_feedback_service.h"
#include "domain/statistics/learning_milestone_service.h"
#include "domain/statistics/learning_statistics_service.h"
#include "domain/statistics/share_poster_service.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

namespace {
const QString milestoneCheckerTag = QStringLiteral("MilestoneChecker");
const QString unlockDialogTag = QStringLiteral("MilestoneUnlockDialog");
const QUrl unlockDialogContent(QStringLiteral("qrc:/qt/qml/Queyan/Domain/Statistics/MilestoneUnlockDialog.qml"));
// Empty until set, and while it is empty the unlock dialog is used.
MilestoneChecker::Presenter milestonePresenter;

// Without a registered haptic service the vibration is simply left out.
void milestoneHaptic()
{
    if (HapticFeedbackService *haptic = HapticFeedbackService::to())
        haptic->mediumImpact();
}
} // namespace

// Handing in an empty presenter brings the unlock dialog back.
void MilestoneChecker::setPresenter(Presenter presenter)
{
    milestonePresenter = std::move(presenter);
}

// Ends quietly with a log line when there is no record, no milestone service or nothing new, so a
// caller learns of none of these.
QCoro::Task<> MilestoneChecker::checkAndShowMilestones(LearningStatisticsService *statistics)
{
    LearningStatisticsService &service = statistics ? *statistics : LearningStatisticsService::instance();
    // The fetch also stores today's figures locally, so a check has that effect even when no
    // milestone is found.
    const std::optional<LearningStatisticsDto> fetched = co_await service.getLearningStatistics();
    if (!fetched) {
        LogUtils::printLog(milestoneCheckerTag, QStringLiteral("统计数据为空，跳过里程碑检测"));
        co_return;
    }
    LearningMilestoneService *milestones = LearningMilestoneService::to();
    if (!milestones) {
        LogUtils::printLog(milestoneCheckerTag, QStringLiteral("检测里程碑失败: 里程碑服务未注册"), {},
                           LogLevel::Error);
        co_return;
    }
    const QList<LearningMilestone> found = milestones->detectNewMilestones(*fetched);
    if (found.isEmpty()) {
        LogUtils::printLog(milestoneCheckerTag, QStringLiteral("未检测到新里程碑"));
        co_return;
    }
    co_await Timers::sleep(firstDialogDelayMs);
    co_await showMilestoneSequence(found, *fetched);
    LogUtils::printLog(milestoneCheckerTag,
                       QStringLiteral("已显示 ") + QString::number(found.size()) + QStringLiteral(" 个新里程碑"));
}

// Both parameters are taken by value: they live in the coroutine, so they stay valid through the
// pauses and dialogs whatever the caller does with its own copies.
QCoro::Task<> MilestoneChecker::showMilestoneSequence(QList<LearningMilestone> milestones,
                                                      LearningStatisticsDto statistics)
{
    const QPointer<QObject> root = Navigation::instance().rootScope();
    for (qsizetype i = 0; i < milestones.size(); ++i) {
        // Pauses only between dialogs, so three milestones give two pauses; the wait before the
        // first belongs to the caller.
        if (i > 0)
            co_await Timers::sleep(betweenDialogsMs);
        // Tested in each round, after the previous dialog and the pause, since the interface can
        // go away during either.
        if (!root)
            co_return;
        // Copied before the call, so replacing the presenter while a dialog is open does not
        // destroy the one still running; the new one takes over with the next milestone.
        const Presenter present = milestonePresenter ? milestonePresenter : Presenter(&MilestoneUnlockDialog::show);
        co_await present(milestones[i], statistics);
    }
}

QCoro::Task<> MilestoneUnlockDialog::show(LearningMilestone milestone, LearningStatisticsDto statistics)
{
    DialogOptions options;
    // A tap beside the dialog does not close it, so a milestone is not dismissed by accident.
    options.barrierDismissible = false;
    options.ownBackground = true;
    // Alpha comes first: 0x8A is 138 of 255, a black of about 54 percent.
    options.barrierColor = QStringLiteral("#8A000000");
    const QVariantMap properties {{QStringLiteral("milestone"), QVariant::fromValue(milestone)}};
    // Taken before the dialog opens, so that its end during the wait can be seen afterwards.
    const QPointer<QObject> root = Navigation::instance().rootScope();
    const QVariant answer = co_await Navigation::instance().showDialog(unlockDialogContent, properties, options);
    if (!root)
        co_return;
    // Comes after the dialog has closed, whichever answer it gave. An answer other than "share",
    // an empty one included, then ends here.
    milestoneHaptic();
    if (answer.toString() == u"share") {
        // The share runs on by itself, so the next dialog need not wait for it.
        shareMilestone(std::move(milestone), std::move(statistics));
    }
}

QCoro::Task<> MilestoneUnlockDialog::shareMilestone(LearningMilestone milestone, LearningStatisticsDto statistics)
{
    // Has to be worked out before the next statement, which moves the record away.
    const QString level = LearningMilestones::levelText(statistics.totalLearnedWords);
    co_await shareAndRecord(std::move(milestone), std::move(statistics), level, successToastDelayMs, unlockDialogTag);
}

// True only when the poster was shared and the milestone was marked. The tag and the toast delay
// come from the caller, so other places can share with their own log name and timing.
QCoro::Task<bool> MilestoneUnlockDialog::shareAndRecord(LearningMilestone milestone, LearningStatisticsDto statistics,
    QString level, qint64 successToastDelayMs, QString tag)
{
    const QPointer<QObject> root = Navigation::instance().rootScope();
    const ShareOutcome shared = co_await SharePosterService::shareStatisticsPoster(level,
        statistics.continuousLearningDays, statistics.totalMasteredWords, statistics.totalReviewWords,
        statistics.totalLearningMinutes, statistics.totalLearnedWords);
    // The program ended meanwhile, or the user closed the share dialog:
    // neither shared nor failed for the user.
    if (!root || shared == ShareResult::Dismissed)
        co_return false;
    if (!shared) {
        LogUtils::printLog(tag, QStringLiteral("分享失败: 分享未完成"), {}, LogLevel::Error);
        ToastUtils::showError(QStringLiteral("分享失败，请重试"));
        co_return false;
    }
    LearningMilestoneService *milestones = LearningMilestoneService::to();
    if (!milestones) {
        LogUtils::printLog(tag, QStringLiteral("分享失败: 里程碑服务未注册"), {}, LogLevel::Error);
        ToastUtils::showError(QStringLiteral("分享失败，请重试"));
        co_return false;
    }
    // Reached only after a completed share, so a dismissed or failed one leaves the milestone
    // unmarked.
    milestones->markMilestoneShared(milestone.id);
    // Further shares on the same day leave the day's mark as it was first set.
    if (!milestones->hasSharedToday())
        milestones->markSharedToday();
    const auto success = [] { ToastUtils::showSuccess(QStringLiteral("分享成功！")); };
    // The result does not wait for the delayed toast. The callback captures nothing, so it can run
    // after this coroutine has ended; a delay of 0 or less shows the toast at once.
    if (successToastDelayMs > 0)
        Timers::after(successToastDelayMs, QCoreApplication::instance(), success);
    else
        success();
    LogUtils::printLog(tag, QStringLiteral("里程碑分享完成: ") + milestone.id);
    co_return true;
}
