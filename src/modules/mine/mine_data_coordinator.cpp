/*
 * Gathers the data for one load of the Me tab in stages. loadData reads the sign-in state and the
 * session's epoch first, takes the feature entries, awaits the profile, then runs the announcement
 * check and the ranking together, either awaited or left to loadBackgroundData. An awaited ranking
 * comes back in the result, a background one through backgroundRankingLoaded. The object may be
 * destroyed during an await, so the coroutines that use it afterwards hold a QPointer to it and
 * test that first.
 */
#include "mine_data_coordinator.h"

#include "domain/announcements/announcement_service.h"
#include "domain/statistics/leaderboard_service.h"
#include "logging/log_utils.h"
#include "domain/account/user_profile_service.h"

namespace {
const QString mineDataCoordinatorTag = QStringLiteral("MineDataCoordinator");

void mineDataCoordinatorLog(const QString &message)
{
    LogUtils::printLog(mineDataCoordinatorTag, message);
}

QString coordinatorFlagText(bool value)
{
    return value ? u"true"_qs : u"false"_qs;
}

// Among the first hundred the page marks the user's row; further down the
// page carries it apart.
std::optional<LeaderboardUserDto> ownRow(const LeaderboardResponseDto &page)
{
    // Outside the top hundred currentUser is passed on as it is; it may be empty, and then nothing
    // is logged.
    if (!page.isInTopHundred) {
        if (page.currentUser)
            mineDataCoordinatorLog(u"用户排名信息加载成功: rank=" + QString::number(page.currentUser->rank));
        return page.currentUser;
    }
    for (const LeaderboardUserDto &row : page.topUsers) {
        if (row.isCurrentUser) {
            mineDataCoordinatorLog(u"用户排名信息加载成功: rank=" + QString::number(row.rank));
            return row;
        }
    }
    mineDataCoordinatorLog(QStringLiteral("在排行榜前100名中未找到当前用户"));
    return std::nullopt;
}
} // namespace

MineDataCoordinator::MineDataCoordinator(
    UserProfileService *profiles, LeaderboardService *leaderboard, StatisticsSession session, QObject *parent)
    : QObject(parent), m_profiles(profiles), m_leaderboard(leaderboard), m_session(session)
{ }

UserProfileService &MineDataCoordinator::profiles() const
{
    // m_profiles is a QPointer and reads null once an injected service is destroyed; the shared
    // instance then takes over.
    return m_profiles ? *m_profiles : UserProfileService::instance();
}

LeaderboardService &MineDataCoordinator::leaderboard() const
{
    return m_leaderboard ? *m_leaderboard : LeaderboardService::instance();
}

std::optional<RankChange> MineDataCoordinator::rankChange() const
{
    return leaderboard().rankChange();
}

QCoro::Task<MineLoadResult> MineDataCoordinator::loadData(MineLoadOptions options)
{
    const bool loggedIn = m_session.isLoggedIn();
    // Read before the first await: if the session changes while the profile loads, the background
    // row still carries the epoch this load began with.
    const quint64 epoch = m_session.epoch();
    mineDataCoordinatorLog(u"开始加载数据 - 登录状态: " + coordinatorFlagText(loggedIn));
    MineLoadResult result;
    if (!loggedIn) {
        mineDataCoordinatorLog(QStringLiteral("用户未登录，只加载功能服务"));
        if (options.loadFeatureServices) {
            result.featureServices = loadFeatureServices();
            mineDataCoordinatorLog(
                u"未登录用户功能服务加载完成: " + QString::number(result.featureServices.size()) + u" 个服务");
        } else {
            mineDataCoordinatorLog(QStringLiteral("未登录用户，选项不要求加载功能服务"));
        }
        // Being signed out counts as success: the result holds the feature entries, if asked for,
        // and neither profile nor ranking.
        result.success = true;
        co_return result;
    }
    // A missing id and an empty one are treated alike, and both end the load before the feature
    // entries are read.
    if (m_session.userInfo().userId.value_or(QString()).isEmpty()) {
        mineDataCoordinatorLog(QStringLiteral("用户信息为空"));
        result.errorMessage = QStringLiteral("用户信息为空");
        co_return result;
    }

    QPointer self = this;
    // The entries are at hand at once; the profile may wait for the statistics.
    if (options.loadFeatureServices)
        result.featureServices = loadFeatureServices();
    if (options.loadProfile) {
        result.userProfile = co_await loadUserProfile(options.loadStatistics);
        // The result lives in the coroutine's frame, so it can be returned after the object is
        // gone; success is still false then.
        if (!self)
            co_return result;
    }
    if (options.backgroundLoad) {
        // The returned task is not kept: a QCoro task starts at the call and runs on without its
        // handle.
        if (options.loadAnnouncements || options.loadRanking)
            loadBackgroundData(options, epoch);
    } else {
        result.userRanking = co_await loadAnnouncementsAndRanking(options);
        if (!self)
            co_return result;
    }
    mineDataCoordinatorLog(QStringLiteral("数据加载完成"));
    // Reached even when the profile or ranking came back empty; that shows as an empty field, not
    // as a failed load.
    result.success = true;
    co_return result;
}

QCoro::Task<std::optional<UserProfile>> MineDataCoordinator::loadUserProfile(bool withStatistics)
{
    // The flag is turned round because getUserProfile takes whether to skip the statistics.
    std::optional<UserProfile> profile = co_await profiles().getUserProfile(!withStatistics);
    if (profile)
        mineDataCoordinatorLog(u"用户资料加载成功: " + profile->username);
    co_return profile;
}

QList<FeatureService> MineDataCoordinator::loadFeatureServices()
{
    QList<FeatureService> entries = UserProfileService::getFeatureServices();
    mineDataCoordinatorLog(u"功能服务列表已加载，共 " + QString::number(entries.size()) + u" 个服务");
    return entries;
}

QCoro::Task<> MineDataCoordinator::checkUnreadAnnouncements()
{
    if (!m_session.isLoggedIn())
        co_return;
    if (AnnouncementService *announcements = AnnouncementService::to())
        co_await announcements->checkUnreadAnnouncements();
}

QCoro::Task<std::optional<LeaderboardUserDto>> MineDataCoordinator::loadUserRanking()
{
    if (!m_session.isLoggedIn())
        co_return std::nullopt;
    mineDataCoordinatorLog(QStringLiteral("开始加载用户排名信息"));
    const std::optional<LeaderboardResponseDto> page = co_await leaderboard().getLeaderboard(1, 20, false);
    std::optional<LeaderboardUserDto> row = page ? ownRow(*page) : std::nullopt;
    co_return row;
}

QCoro::Task<std::optional<LeaderboardUserDto>> MineDataCoordinator::loadAnnouncementsAndRanking(MineLoadOptions options)
{
    // Both start before either is awaited, so they run side by side.
    std::optional<QCoro::Task<>> announcements;
    if (options.loadAnnouncements)
        announcements = checkUnreadAnnouncements();
    std::optional<QCoro::Task<std::optional<LeaderboardUserDto>>> ranking;
    if (options.loadRanking)
        ranking = loadUserRanking();
    // From here on only locals are touched, so no test that the object still exists is needed.
    if (announcements)
        co_await *announcements;
    std::optional<LeaderboardUserDto> row;
    if (ranking)
        row = co_await *ranking;
    co_return row;
}

QCoro::Task<> MineDataCoordinator::loadBackgroundData(MineLoadOptions options, quint64 epoch)
{
    mineDataCoordinatorLog(QStringLiteral("开始后台加载非关键数据"));
    QPointer self = this;
    const std::optional<LeaderboardUserDto> row = co_await loadAnnouncementsAndRanking(options);
    if (!self)
        co_return;
    mineDataCoordinatorLog(QStringLiteral("后台数据加载完成"));
    // No row, no signal: an empty ranking is not announced.
    if (row)
        Q_EMIT backgroundRankingLoaded(*row, epoch);
}
