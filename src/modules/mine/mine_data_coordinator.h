#pragma once

#include "domain/statistics/leaderboard_dto.h"
#include "domain/statistics/statistics_session.h"
#include "domain/account/user_profile.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

class LeaderboardService;
class UserProfileService;

// What one load of the Me tab asks for.
struct MineLoadOptions
{
    bool loadProfile = true;
    // The profile carries the statistics summary (else zeros).
    bool loadStatistics = true;
    // The feature entries, which replace the tab's list.
    bool loadFeatureServices = true;
    bool loadAnnouncements = true;
    // The user's own leaderboard row.
    bool loadRanking = true;
    // No error toast; the badge update is marked silent.
    bool silent = false;
    // Announcements and ranking start after the rest and are not waited for.
    bool backgroundLoad = false;

    bool operator==(const MineLoadOptions &) const = default;
};

struct MineLoadResult
{
    std::optional<UserProfile> userProfile {};
    QList<FeatureService> featureServices {}; // empty when not asked for
    std::optional<LeaderboardUserDto> userRanking {}; // never in a background load
    bool success = false;
    QString errorMessage {};
};

// Loads what the Me tab shows: the profile and the feature entries together,
// then the unread announcements and the user's leaderboard row, awaited or
// in the background. Each loader falls back on its own failure; signed out,
// only the feature entries load. Tests script loadData.
class MineDataCoordinator : public QObject
{
    Q_OBJECT

public:
    // nullptr: the program's profile service, leaderboard and session.
    explicit MineDataCoordinator(UserProfileService *profiles = nullptr, LeaderboardService *leaderboard = nullptr,
        StatisticsSession session = {}, QObject *parent = nullptr);

    // Never fails outward: a failure is `success` false with its text.
    virtual QCoro::Task<MineLoadResult> loadData(MineLoadOptions options);
    // The leaderboard's last movement of the user's rank.
    std::optional<RankChange> rankChange() const;

Q_SIGNALS:
    // The row a background load found, after loadData returned; `epoch` is
    // the session's when that load began.
    void backgroundRankingLoaded(const LeaderboardUserDto &row, quint64 epoch);

private:
    UserProfileService &profiles() const;
    LeaderboardService &leaderboard() const;
    QCoro::Task<std::optional<UserProfile>> loadUserProfile(bool withStatistics);
    QList<FeatureService> loadFeatureServices();
    QCoro::Task<> checkUnreadAnnouncements();
    QCoro::Task<std::optional<LeaderboardUserDto>> loadUserRanking();
    QCoro::Task<std::optional<LeaderboardUserDto>> loadAnnouncementsAndRanking(MineLoadOptions options);
    QCoro::Task<> loadBackgroundData(MineLoadOptions options, quint64 epoch);

    QPointer<UserProfileService> m_profiles;
    QPointer<LeaderboardService> m_leaderboard;
    StatisticsSession m_session;
};
