#pragma once

#include "base/stored_entry.h"
#include "domain/statistics/leaderboard_dto.h"
#include "domain/statistics/statistics_api.h"
#include "domain/statistics/statistics_session.h"

#include <QObject>

#include <QCoroTask>

#include <optional>

// The leaderboard, a page at a time, for the signed-in user. Page 1 is kept
// for 24 hours per user ("leaderboard_cache_<id>", its time in
// "leaderboard_cache_timestamp_<id>") and answers unforced requests for it;
// each page 1 from the server records the user's rank once a day
// ("rank_history_<id>") and works out how far it moved. An answer of an
// earlier session (a sign-out or another user came in between) is dropped:
// it caches nothing and records no rank. Nothing fails outward.
class LeaderboardService : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 cacheLifetimeMs = 24 * 3600 * 1000;
    // Each under the user id.
    static const StoredRecord<LeaderboardResponseDto> cachedPage;
    static const StoredValue<QString> cachedAt;
    static const StoredRecord<RankHistory> rankHistory;

    // `http` nullptr: the shared client.
    explicit LeaderboardService(HttpUtils *http = nullptr, StatisticsSession session = {}, QObject *parent = nullptr);

    static LeaderboardService &instance();

    // Absent when signed out (nothing is sent or read) or on any failure.
    QCoro::Task<std::optional<LeaderboardResponseDto>> getLeaderboard(int page, int pageSize, bool forceRefresh);
    // Removes the cached page, its time and the rank record of `userId` and
    // forgets the rank change. Sign-out passes the id of the user who left,
    // since the session's id is already the device's by then.
    void clearAllCache(const QString &userId);
    // The same for the current user id.
    void clearAllCache() { clearAllCache(m_session.userId()); }

    // Set by each page 1 from the server; absent when the rank did not move,
    // nothing was recorded before, or since the start.
    std::optional<RankChange> rankChange() const { return m_rankChange; }

private:
    std::optional<LeaderboardResponseDto> readCache(const QString &userId);
    void saveCache(const QString &userId, const LeaderboardResponseDto &page);
    void removeCache(const QString &userId);
    void saveRankHistory(const QString &userId, const LeaderboardResponseDto &page);

    StatisticsApi m_api;
    StatisticsSession m_session;
    std::optional<RankChange> m_rankChange;
};
