/*
 * Answers leaderboard requests from the per-user cache or the server, and works out the user's
 * rank movement from fetched first pages. getLeaderboard checks the session, tries readCache for
 * an unforced page 1 and otherwise awaits the API; an accepted page 1 then passes through
 * saveCache and saveRankHistory before it is returned. Both write to the session's store under the
 * user id. The movement is kept in m_rankChange, which a page answered from the cache leaves as it
 * was. A failed write is logged and does not keep a fetched page from the caller.
 */
#include "leaderboard_service.h"

#include "base/sp_service.h"
#include "base/stored_entry.h"
#include "domain/statistics/statistics_log.h"
#include "framework/clock.h"

#include <QPointer>

namespace {
const QString leaderboardServiceTag = QStringLiteral("LeaderboardService");


// The user's own rank: the marked row first, else the page's own row.
std::optional<qint64> ownRank(const LeaderboardResponseDto &page)
{
    // A marked row wins over currentUser, even if the two carry different ranks.
    for (const LeaderboardUserDto &row : page.topUsers) {
        if (row.isCurrentUser)
            return row.rank;
    }
    if (page.currentUser)
        return page.currentUser->rank;
    return std::nullopt;
}

QString rankText(std::optional<qint64> rank)
{
    return rank ? QString::number(*rank) : u"null"_qs;
}
} // namespace

const StoredRecord<LeaderboardResponseDto> LeaderboardService::cachedPage{StoredKey::around("leaderboard_cache_")};
const StoredValue<QString> LeaderboardService::cachedAt{StoredKey::around("leaderboard_cache_timestamp_")};
const StoredRecord<RankHistory> LeaderboardService::rankHistory{StoredKey::around("rank_history_")};

LeaderboardService::LeaderboardService(HttpUtils *http, StatisticsSession session, QObject *parent)
    : QObject(parent), m_api(http), m_session(session)
{ }

LeaderboardService &LeaderboardService::instance()
{
    // Created on the first call and never deleted, so no destructor runs during program exit, when
    // other statics may already be gone.
    static LeaderboardService *service = new LeaderboardService;
    return *service;
}

QCoro::Task<std::optional<LeaderboardResponseDto>> LeaderboardService::getLeaderboard(
    int page, int pageSize, bool forceRefresh)
{
    if (!m_session.isLoggedIn()) {
        StatisticsLog::info(leaderboardServiceTag, QStringLiteral("用户未登录，无法获取排行榜"));
        co_return std::nullopt;
    }
    // The cache entry is keyed by user id alone, so a hit is returned whatever pageSize was asked
    // for.
    if (!forceRefresh && page == 1) {
        if (std::optional<LeaderboardResponseDto> cached = readCache(m_session.userId())) {
            StatisticsLog::info(leaderboardServiceTag, QStringLiteral("从缓存加载排行榜数据（第1页）"));
            co_return cached;
        }
    }
    StatisticsLog::info(leaderboardServiceTag, u"开始调用排行榜API: " + leaderboardPath(page, pageSize));
    // The service may be destroyed while the request is under way, so `self` is tested before any
    // member is touched again. The epoch is taken before the wait so that a session change during
    // it can be noticed, and the coroutine holds its own copy of the API object.
    QPointer self = this;
    const quint64 epoch = m_session.epoch();
    const StatisticsApi api = m_api;
    const ApiResult<LeaderboardResponseDto> result = co_await api.leaderboard(page, pageSize);
    if (!self)
        co_return std::nullopt;
    StatisticsLog::info(leaderboardServiceTag, u"排行榜API响应: statusCode=" + StatisticsAnswer::statusText(result));
    if (!StatisticsAnswer::accepted(result, m_session.isCurrent(epoch), leaderboardServiceTag, u"排行榜"_qs))
        co_return std::nullopt;
    const LeaderboardResponseDto &board = *result.data();
    StatisticsLog::info(leaderboardServiceTag,
        u"排行榜数据解析成功: page=" + QString::number(page) + u", topUsers=" + QString::number(board.topUsers.size())
            + u", totalUsers=" + QString::number(board.totalUsers) + u", hasMore="
            + (board.hasMore ? u"true"_qs : u"false"_qs));
    // The id is read only after the session check above has passed, so the page is filed under the
    // user who asked for it.
    if (page == 1) {
        const QString userId = m_session.userId();
        saveCache(userId, board);
        saveRankHistory(userId, board);
    }
    co_return board;
}

std::optional<LeaderboardResponseDto> LeaderboardService::readCache(const QString &userId)
{
    SpService *store = m_session.store();
    if (!store)
        return std::nullopt;
    // A page without its time, or a time without its page, counts as a miss and is left in place;
    // the next successful saveCache overwrites both.
    const QString stamp = cachedAt.read(store, userId);
    if (!cachedPage.isStored(store, userId) || stamp.isEmpty())
        return std::nullopt;
    // The stored text has no zone, so it is parsed as local time, which is how localIsoText wrote
    // it. The age test below is strict: a page exactly 86,400,000 ms old is still served, and one
    // millisecond later it is removed.
    const QDateTime storedAt = QDateTime::fromString(stamp, Qt::ISODateWithMs);
    if (!storedAt.isValid()) {
        StatisticsLog::info(leaderboardServiceTag, u"读取缓存失败: 时间戳无法解析: " + stamp);
        removeCache(userId);
        return std::nullopt;
    }
    // A time ahead of now (the clock was set back) counts as fresh.
    if (storedAt.msecsTo(Clock::current().now()) > cacheLifetimeMs) {
        StatisticsLog::info(leaderboardServiceTag, QStringLiteral("缓存已过期"));
        removeCache(userId);
        return std::nullopt;
    }
    // Decoded last, so a page whose time is missing, unreadable or too old is never parsed.
    std::optional<LeaderboardResponseDto> page = cachedPage.read(store, userId);
    if (!page) { // kept aside by the store
        StatisticsLog::info(leaderboardServiceTag, QStringLiteral("读取缓存失败: 缓存无法读取"));
        removeCache(userId);
        return std::nullopt;
    }
    StatisticsLog::info(leaderboardServiceTag, u"成功从缓存加载排行榜数据: topUsers=" + QString::number(page->topUsers.size()));
    return page;
}

void LeaderboardService::saveCache(const QString &userId, const LeaderboardResponseDto &page)
{
    SpService *store = m_session.store();
    if (userId.isEmpty() || !store)
        return;
    // The page goes first: if that write fails, the time is not touched. If only the time fails,
    // the new page stays under the older time, or under none, which readCache treats as a miss.
    if (!cachedPage.write(store, page, userId) || !cachedAt.write(store, localIsoText(Clock::current().now()), userId)) {
        StatisticsLog::error(leaderboardServiceTag, QStringLiteral("保存缓存失败: 存储写入失败"));
        return;
    }
    StatisticsLog::info(leaderboardServiceTag, u"排行榜数据已缓存（用户: " + userId + u"）");
}

void LeaderboardService::removeCache(const QString &userId)
{
    if (SpService *store = m_session.store()) {
        cachedPage.remove(store, userId);
        cachedAt.remove(store, userId);
    }
}

// Compares the fetched rank with the recorded one and replaces the record only when it is from
// another day. For example, with 12 recorded yesterday and 9 fetched now, the record becomes 9 and
// the change is 12 - 9 = 3; a later fetch today at 8 keeps the record at 9 and gives 9 - 8 = 1.
void LeaderboardService::saveRankHistory(const QString &userId, const LeaderboardResponseDto &page)
{
    SpService *store = m_session.store();
    if (userId.isEmpty() || !store)
        return;
    const std::optional<qint64> current = ownRank(page);
    if (!current) {
        StatisticsLog::info(leaderboardServiceTag, QStringLiteral("无法获取当前用户排名"));
        return;
    }
    // Tells a missing record from an unreadable one, since both read as nothing. Either way the
    // current rank is written as a first record and no change results.
    const bool stored = rankHistory.isStored(store, userId);
    const std::optional<RankHistory> recorded = rankHistory.read(store, userId);
    if (stored && !recorded) // kept aside by the store
        StatisticsLog::info(leaderboardServiceTag, QStringLiteral("解析历史排名失败"));
    const QDateTime now = Clock::current().now().toLocalTime();
    const std::optional<qint64> previous = recorded ? std::optional(recorded->rank) : std::nullopt;
    if (recorded && recorded->date.date() == now.date()) {
        // The day's first rank stays the one compared with.
        StatisticsLog::info(
            leaderboardServiceTag, u"今天已记录过排名: " + rankText(previous) + u"，当前排名: " + QString::number(*current));
    } else {
        if (!rankHistory.write(store, RankHistory {*current, now}, userId))
            StatisticsLog::error(leaderboardServiceTag, QStringLiteral("保存排名历史失败: 存储写入失败"));
        else
            StatisticsLog::info(
                leaderboardServiceTag, u"已保存新的排名历史: " + QString::number(*current) + u" (上次: " + rankText(previous) + u")");
    }
    // Resetting here keeps the movement found by an earlier fetch from outliving a rank that is
    // now level with the record.
    if (!previous || *previous == *current) {
        m_rankChange.reset();
        return;
    }
    m_rankChange = RankChange {*previous - *current};
    StatisticsLog::info(leaderboardServiceTag,
        u"排名变化: " + (m_rankChange->change > 0 ? u"上升"_qs : u"下降"_qs) + u' '
            + QString::number(m_rankChange->absoluteChange()) + u" 名 (" + QString::number(*previous) + u" -> "
            + QString::number(*current) + u')');
}

void LeaderboardService::clearAllCache(const QString &userId)
{
    // Done before the checks below, so the change is forgotten even without a user id or a store.
    m_rankChange.reset();
    SpService *store = m_session.store();
    if (userId.isEmpty() || !store)
        return;
    if (cachedPage.remove(store, userId) && cachedAt.remove(store, userId))
        StatisticsLog::info(leaderboardServiceTag, u"排行榜缓存已清除（用户: " + userId + u"）");
    else
        StatisticsLog::error(leaderboardServiceTag, QStringLiteral("清除缓存失败: 存储删除失败"));
    if (rankHistory.remove(store, userId))
        StatisticsLog::info(leaderboardServiceTag, QStringLiteral("排名历史已清除"));
    else
        StatisticsLog::error(leaderboardServiceTag, QStringLiteral("清除排名历史失败: 存储删除失败"));
}
