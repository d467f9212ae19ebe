#pragma once

#include "domain/statistics/learning_statistics_dto.h"
#include "domain/statistics/learning_statistics_storage_service.h"
#include "domain/statistics/statistics_api.h"

#include <QList>
#include <QObject>

#include <QCoroTask>

#include <optional>

// The one fetcher of the signed-in user's learning statistics. A fetch
// stores today's figures as a local day and answers the server's record with
// its seven-day and calendar lists replaced by the local windows; it keeps
// nothing between calls. Beside it, what the statistics views work out of a
// record: the achievements, today's share of the goal, durations and chart
// colours. Nothing fails outward.
class LearningStatisticsService : public QObject
{
    Q_OBJECT

public:
    // The goal of today's progress, whatever the daily-goal setting says.
    static constexpr int todayGoalWords = 200;

    // `http` nullptr: the shared client.
    explicit LearningStatisticsService(
        HttpUtils *http = nullptr, StatisticsSession session = {}, QObject *parent = nullptr);

    static LearningStatisticsService &instance();

    // Absent when signed out (nothing is sent), on any failure, and for an
    // answer of an earlier session, which saves no day either.
    QCoro::Task<std::optional<LearningStatisticsDto>> getLearningStatistics();
    // Removes the current user's local days.
    void clearLocalStorage();
    LearningStatisticsStorageService &storage() { return m_storage; }

    // Five cards, six when the record has time slots.
    static QList<LearningAchievement> buildAchievements(const LearningStatisticsDto &statistics);
    // Today's words against the goal, 0 to 100.
    static double getTodayProgressPercentage(const LearningStatisticsDto &statistics);
    // "45分钟", "2小时", "2小时15分钟".
    static QString formatLearningDuration(qint64 minutes);
    // Red, green, blue, alpha (255).
    static QList<int> getMemoryStageColor(qint64 stage);
    static QList<int> getTimeSlotColor(const QString &timeSlot);

private:
    void saveTodayDataToLocal(const LearningStatisticsDto &statistics);
    LearningStatisticsDto mergeWithLocalData(const LearningStatisticsDto &statistics) const;

    StatisticsApi m_api;
    StatisticsSession m_session;
    LearningStatisticsStorageService m_storage;
};
