#pragma once

#include "domain/statistics/learning_milestone.h"

#include <QCoroTask>

#include <functional>

class LearningStatisticsService;

// After a learning session: fetch the statistics, detect the milestones
// reached since the last check and announce each in its own dialog, 800 ms
// after the fetch and 300 ms apart. Never fails outward.
class MilestoneChecker
{
public:
    static constexpr qint64 firstDialogDelayMs = 800;
    static constexpr qint64 betweenDialogsMs = 300;

    // `statistics` nullptr: the program's statistics service.
    static QCoro::Task<> checkAndShowMilestones(LearningStatisticsService *statistics = nullptr);
    // One dialog per milestone, in order, each after the previous one closed.
    static QCoro::Task<> showMilestoneSequence(QList<LearningMilestone> milestones, LearningStatisticsDto statistics);

    // What opens one dialog and completes when it closes; empty restores the
    // unlock dialog (tests watch the sequence through it).
    using Presenter = std::function<QCoro::Task<>(LearningMilestone, LearningStatisticsDto)>;
    static void setPresenter(Presenter presenter);
};

// The unlock dialog of one milestone, and the share it offers.
class MilestoneUnlockDialog
{
public:
    // Completes when the dialog closes; a share chosen in it runs on after that.
    static QCoro::Task<> show(LearningMilestone milestone, LearningStatisticsDto statistics);
    // Shares the statistics poster of `statistics` and records the share:
    // the milestone's shared flag, and today's first share.
    static QCoro::Task<> shareMilestone(LearningMilestone milestone, LearningStatisticsDto statistics);
    // The share of the dialog and of the milestone card: the statistics
    // poster of `statistics` under the level text `level`, then the records
    // of the share, then "分享成功！" `successToastDelayMs` later (0: at once).
    // A failure shows "分享失败，请重试" and gives false. Logs under `tag`.
    static QCoro::Task<bool> shareAndRecord(LearningMilestone milestone, LearningStatisticsDto statistics,
        QString level, qint64 successToastDelayMs, QString tag);

    static constexpr qint64 successToastDelayMs = 500;
};
