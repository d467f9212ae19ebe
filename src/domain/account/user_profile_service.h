#pragma once

#include "base/apis/mine_api.h"
#include "domain/statistics/statistics_session.h"
#include "domain/account/user_profile.h"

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
    // `statistics` nullptr: the program's statistics service; `http`
    // nullptr: the shared client, for the profile update.
    explicit UserProfileService(LearningStatisticsService *statistics = nullptr, StatisticsSession session = {},
        QObject *parent = nullptr, HttpUtils *http = nullptr);

    static UserProfileService &instance();

    QCoro::Task<std::optional<UserProfile>> getUserProfile(bool skipStatistics);
    QCoro::Task<LearningStatisticsSummary> getLearningStatistics();
    // The nine entries in grid order, "rate_app" hidden; a new list at every call.
    static QList<FeatureService> getFeatureServices();

    // Sends `profile` as the user's new name, avatar, phone and gender, then
    // keeps the session's record in step. True only when the server took it
    // (code 2000 or 0, "success" true, or no code) and the record was stored.
    QCoro::Task<bool> updateUserProfile(UserProfile profile);
    // The session's record with the profile's name, avatar, phone and gender
    // (an absent one keeps the stored value), stored. False while nobody is
    // signed in.
    QCoro::Task<bool> saveToSession(UserProfile profile);

private:
    LearningStatisticsService &statistics() const;

    QPointer<LearningStatisticsService> m_statistics;
    StatisticsSession m_session;
    MineApi m_api;
};
