#pragma once

#include "domain/statistics/statistics_session.h"
#include "modules/mine/user_profile.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

class LearningStatisticsService;

// Turns the signed-in user's record into the profile the Me tab shows,
// optionally with the statistics summary, and gives the tab's feature
// entries. Nothing fails outward: a missing sign-in or user id gives no
// profile, a failed statistics fetch gives zeros.
class UserProfileService : public QObject
{
    Q_OBJECT

public:
    // `statistics` nullptr: the program's statistics service.
    explicit UserProfileService(
        LearningStatisticsService *statistics = nullptr, StatisticsSession session = {}, QObject *parent = nullptr);

    static UserProfileService &instance();

    QCoro::Task<std::optional<UserProfile>> getUserProfile(bool skipStatistics);
    QCoro::Task<LearningStatisticsSummary> getLearningStatistics();
    // The nine entries in grid order, "rate_app" hidden; a new list at every call.
    static QList<FeatureService> getFeatureServices();

private:
    LearningStatisticsService &statistics() const;

    QPointer<LearningStatisticsService> m_statistics;
    StatisticsSession m_session;
};
