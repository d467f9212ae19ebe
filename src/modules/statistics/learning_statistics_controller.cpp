/*
 * Feeds a page with two tabs, learning figures and leaderboard, loading one at the start and the
 * other when it is opened. An answer is stored in m_statistics or m_leaderboard, a signal follows,
 * and the getters derive their values from these two on each call. Sign-in, sign-out, changed user
 * data and completed learning trigger reloads or clears. As the state can change while a request
 * is out, the loads check after their co_await that the controller is alive and the answer still
 * wanted. New milestones are looked for after a good load of the figures.
 */
#include "learning_statistics_controller.h"

#include "base/services/haptic_feedback_service.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "domain/learning/learning_completion.h"
#include "domain/statistics/leaderboard_service.h"
#include "domain/statistics/learning_milestone_service.h"
#include "domain/statistics/learning_statistics_service.h"
#include "domain/statistics/milestone_checker.h"
#include "domain/statistics/share_poster_service.h"
#include "framework/navigation.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "domain/statistics/check_in_share.h"
#include "domain/statistics/leaderboard_views.h"
#include "widgets/toast_utils.h"

#include <algorithm>

namespace {
const QString learningStatisticsControllerTag = QStringLiteral("LearningStatisticsController");
const QString todayStatisticsCardTag = QStringLiteral("_TodayStatisticsCard");
const QString milestoneCardTag = QStringLiteral("MilestoneCard");

void statisticsControllerLog(const QString &message)
{
    LogUtils::printLog(learningStatisticsControllerTag, message);
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Takes red, green, blue and alpha in that order; a list of another length gives an invalid QColor
// instead of reading past its end.
QColor colourOf(const QList<int> &rgba)
{
    return rgba.size() == 4 ? QColor(rgba[0], rgba[1], rgba[2], rgba[3]) : QColor();
}

} // namespace

LearningStatisticsController::LearningStatisticsController(std::optional<int> initialTab, Services services)
    : m_services(services), m_initialTab(initialTab)
{
    // More comes when a row near the end is built (checkPreload), not when
    // the view reaches the last one.
    m_listRows.setFetchOnScroll(false);
    // The milestone groups are computed from the statistics, so whatever changes or clears the
    // figures must also announce the milestones as changed.
    connect(
        this, &LearningStatisticsController::statisticsChanged, this, &LearningStatisticsController::milestonesChanged);
}

std::optional<int> LearningStatisticsController::initialTabOf(const QVariant &arguments)
{
    const QVariant value = arguments.toMap().value(QStringLiteral("initialTab"));
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        break;
    default:
        return std::nullopt; // absent, null, or not a number
    }
    // Compared as a double before the cast, so that a fraction is refused: 0.5 matches neither
    // tab, whereas int(0.5) would turn into 0.
    const double tab = value.toDouble();
    if (tab == statisticsTab || tab == leaderboardTab)
        return int(tab);
    return std::nullopt;
}

LearningStatisticsService &LearningStatisticsController::statisticsService() const
{
    return m_services.statistics ? *m_services.statistics : LearningStatisticsService::instance();
}

LeaderboardService &LearningStatisticsController::leaderboardService() const
{
    return m_services.leaderboard ? *m_services.leaderboard : LeaderboardService::instance();
}

AuthService *LearningStatisticsController::auth() const
{
    return m_services.auth ? m_services.auth : AuthService::to();
}

UserManager *LearningStatisticsController::users() const
{
    if (m_services.users)
        return m_services.users;
    // The shared manager is asked for only when SpService is registered. Until then there is no
    // user, and the callers have to cope with null.
    return SpService::to() ? UserManager::instance() : nullptr;
}

bool LearningStatisticsController::isLoggedIn() const
{
    const AuthService *service = auth();
    return service && service->isLoggedInValue();
}

void LearningStatisticsController::onInit()
{
    BaseController::onInit();
    if (m_initialTab)
        setCurrentTabIndex(*m_initialTab);
    // One tab loads at the start; the other when it is wanted.
    if (m_initialTab == leaderboardTab)
        loadLeaderboard();
    else
        loadStatistics();

    if (AuthService *service = auth()) {
        // A sign-in reloads the figures whichever tab is open, but the leaderboard only when it is
        // on show, and then with forceRefresh. A sign-out clears both, open or not.
        watch(service, &AuthService::isLoggedInChanged, [this, service] {
            if (service->isLoggedIn()) {
                statisticsControllerLog(QStringLiteral("用户登录，重新加载学习统计数据"));
                loadStatistics();
                if (currentTabIndex() == leaderboardTab)
                    loadLeaderboard(true);
            } else {
                // The session still names the leaving user here, so the
                // clears remove that user's days and cache.
                statisticsControllerLog(QStringLiteral("用户退出登录，清理学习统计数据"));
                clearStatistics();
                clearLeaderboard();
            }
        });
    }
    if (UserManager *manager = users()) {
        // Unlike a sign-in, a change of the user's data reloads the open leaderboard without
        // forceRefresh.
        watch(manager, &UserManager::userInfoChanged, [this] {
            statisticsControllerLog(QStringLiteral("用户信息变化，重新加载学习统计数据"));
            loadStatistics();
            if (currentTabIndex() == leaderboardTab)
                loadLeaderboard();
        });
    }
    listenToLearningEvents();
}

void LearningStatisticsController::listenToLearningEvents()
{
    // The flag is looked up after a delay instead of during onInit(). If it is not registered at
    // that moment, nothing is watched and finished learning triggers no reload here.
    addTimer(learningWatchDelayMs, true, [this] {
        auto *flag = Registry::instance().find<ObservableBool>(QLatin1String(LearningCompletion::flagTag));
        if (!flag) {
            statisticsControllerLog(QStringLiteral("learning_completed 事件未注册，跳过监听"));
            return;
        }
        // Only a change to true counts; the flag going back to false is logged and otherwise
        // ignored. The reload itself waits for reloadAfterLearningMs.
        watch(flag, &ObservableBool::raised, [this](bool value) {
            statisticsControllerLog(u"学习完成事件状态变化: " + flagText(value));
            if (!value)
                return;
            statisticsControllerLog(QStringLiteral("收到学习完成事件，延迟刷新学习统计数据"));
            addTimer(reloadAfterLearningMs, true, [this] { loadStatistics(); });
        });
        statisticsControllerLog(QStringLiteral("学习完成事件监听已设置"));
    });
}

QCoro::Task<> LearningStatisticsController::loadStatistics()
{
    // Each load takes a new ticket, which outdates the one before. If load A is still waiting when
    // load B starts, A's answer is dropped even when it arrives last, so older figures cannot
    // overwrite newer ones.
    const NewestWins::Ticket load = m_statisticsLoad.next();
    setIsLoading(true);
    setHasError(false);
    setErrorMessage(QString());
    QPointer self = this;
    LearningStatisticsService &service = statisticsService();
    const std::optional<LearningStatisticsDto> answer = co_await service.getLearningStatistics();
    // An outdated load leaves without touching isLoading: the flag now belongs to the newer load,
    // or clearStatistics() has already reset it.
    if (!alive(self) || !m_statisticsLoad.isCurrent(load))
        co_return;
    if (answer) {
        applyStatistics(*answer);
        statisticsControllerLog(
            u"学习统计数据加载成功: totalLearnedWords=" + QString::number(answer->totalLearnedWords));
    } else {
        // The figures of the last good load stay; the error view covers them.
        setHasError(true);
        setErrorMessage(QStringLiteral("加载学习统计数据失败，请稍后重试"));
        statisticsControllerLog(QStringLiteral("学习统计数据加载失败"));
    }
    setIsLoading(false);
}

void LearningStatisticsController::applyStatistics(const LearningStatisticsDto &statistics)
{
    m_statistics = statistics;
    m_achievements = LearningStatisticsService::buildAchievements(statistics);
    Q_EMIT statisticsChanged();
    // The figures are captured by value, so the check judges the load that started it, even if
    // m_statistics has been replaced or reset by then.
    addTimer(milestoneCheckDelayMs, true, [this, statistics] { checkMilestonesAfterLoad(statistics); });
}

void LearningStatisticsController::checkMilestonesAfterLoad(const LearningStatisticsDto &statistics)
{
    LearningMilestoneService *milestones = LearningMilestoneService::to();
    if (!milestones) {
        statisticsControllerLog(QStringLiteral("LearningMilestoneService 未注册，跳过里程碑检测"));
        return;
    }
    // Counted here but marked announced only when the dialogs open: a page
    // closed during the wait leaves them to the next check.
    const QList<MilestoneStatus> statuses = milestones->getMilestoneStatuses(statistics);
    // Fresh means reached but not yet unlocked: with three milestones reached and two of them
    // unlocked, the count is 1.
    const qsizetype fresh = std::count_if(statuses.begin(), statuses.end(),
        [](const MilestoneStatus &status) { return status.isReached && !status.isUnlocked; });
    if (fresh == 0) {
        statisticsControllerLog(QStringLiteral("未检测到新里程碑"));
        return;
    }
    statisticsControllerLog(u"检测到 " + QString::number(fresh) + u" 个新里程碑，准备显示弹窗");
    addTimer(milestoneDialogDelayMs, true, [statistics] {
        // Looked up again, and the milestones detected again, because both may have changed during
        // the wait. An empty result opens no dialog.
        LearningMilestoneService *service = LearningMilestoneService::to();
        if (!service)
            return;
        const QList<LearningMilestone> found = service->detectNewMilestones(statistics);
        if (!found.isEmpty())
            MilestoneChecker::showMilestoneSequence(found, statistics);
    });
}

QCoro::Task<> LearningStatisticsController::loadLeaderboard(bool forceRefresh)
{
    // Emptied before the request, so the podium and the pinned row of the previous board are not
    // shown while the new one is on its way.
    setLeaderboard(std::nullopt);
    m_rowsPage = 1;
    // The loader stays in place for the later pages too, so they are fetched with the same
    // forceRefresh as the first one until loadLeaderboard() runs again.
    m_listRows.setLoader([this, forceRefresh](int page) { return loadLeaderboardPage(page, forceRefresh); });
    co_await m_listRows.reload(); // drops the pages still on their way
}

QCoro::Task<Result<ListPage<LeaderboardUserDto>>> LearningStatisticsController::loadLeaderboardPage(
    int page, bool forceRefresh)
{
    using Page = ListPage<LeaderboardUserDto>;
    // Only the first page reports errors to the view: not signed in, or no answer. Later pages
    // just end the paging.
    if (page == 1 && !isLoggedIn()) {
        statisticsControllerLog(QStringLiteral("用户未登录，无法加载排行榜"));
        co_return Result<Page>::failure(QStringLiteral("请先登录后查看排行榜"));
    }
    if (page == 1)
        statisticsControllerLog(u"开始加载排行榜数据 (forceRefresh=" + flagText(forceRefresh) + u')');
    else
        statisticsControllerLog(u"开始加载更多排行榜数据: page=" + QString::number(page));
    QPointer self = this;
    LeaderboardService &service = leaderboardService();
    const int size = m_pageSize;
    const std::optional<LeaderboardResponseDto> answer = co_await service.getLeaderboard(page, size, forceRefresh);
    // The controller may be gone after the wait, so nothing of it may be touched here; the failure
    // carries no text because there is no view left to show it.
    if (!alive(self))
        co_return Result<Page>::failure(QString());

    Page loaded;
    if (page == 1) {
        if (!answer) {
            statisticsControllerLog(QStringLiteral("排行榜数据加载失败"));
            co_return Result<Page>::failure(QStringLiteral("加载排行榜数据失败，请稍后重试"));
        }
        statisticsControllerLog(u"排行榜数据加载成功: topUsers=" + QString::number(answer->topUsers.size())
            + u", totalUsers=" + QString::number(answer->totalUsers) + u", hasMore=" + flagText(answer->hasMore));
        loaded.items = LeaderboardRules::listRows(answer->topUsers);
        loaded.hasMore = answer->hasMore;
        // Nothing is stored yet: the board is copied into `taken`, and m_leaderboard changes only
        // when that function is run.
        loaded.taken = [this, board = *answer] { setLeaderboard(board); };
        co_return loaded;
    }
    // A failed page ends the paging as an empty one does, without an error.
    if (!answer || answer->topUsers.isEmpty() || !m_leaderboard) {
        statisticsControllerLog(QStringLiteral("没有更多数据了"));
        co_return loaded;
    }
    // Read after the wait, not before it, so the page is merged into the board as it stands now.
    // Growth is judged by size: if 3 of 20 users in an answer are already among the 40 held, the
    // board goes to 57 and has grown by 17.
    const qsizetype before = m_leaderboard->topUsers.size();
    LeaderboardResponseDto merged = m_leaderboard->mergeWith(*answer);
    const qsizetype after = merged.topUsers.size();
    const bool grew = after > before;
    if (grew) {
        // Paging goes on only while the server has more and the merged board is below
        // leaderboardLimit. A page that adds nobody leaves hasMore at its default, which stops the
        // loading instead of asking for the same users again.
        loaded.hasMore = answer->hasMore && after < leaderboardLimit;
        statisticsControllerLog(u"加载更多成功: 新增" + QString::number(after - before) + u"条, 总计"
            + QString::number(after) + u"条, hasMore=" + flagText(loaded.hasMore));
    } else {
        statisticsControllerLog(
            u"数据去重后无新增，停止加载: 当前" + QString::number(after) + u"条 (排行榜仅显示前100名)");
    }
    // The rows shown stay when the merged rows continue them; merging that
    // ranks a row among them sets the list again, in rank order.
    QList<LeaderboardUserDto> rows = LeaderboardRules::listRows(merged.topUsers);
    const QList<LeaderboardUserDto> &shown = m_listRows.items();
    // The size is compared first because std::equal reads as many entries of `rows` as `shown`
    // has. With A B C shown, merged rows A B C D E extend them and only D E are appended; A D B C
    // E does not, and the whole list is set again.
    const bool extends = rows.size() >= shown.size() && std::equal(shown.begin(), shown.end(), rows.begin());
    if (extends)
        loaded.items = rows.mid(shown.size());
    // The rows and the board are moved into the function, so neither may be used below this point;
    // the rows to append were copied out before.
    loaded.taken = [this, page, grew, extends, rows = std::move(rows), board = std::move(merged)] {
        if (grew)
            m_rowsPage = page;
        // In this case loaded.items is empty, so no row is added twice. The list is set before the
        // board, so that whoever hears leaderboardChanged finds the new rows in place.
        if (!extends)
            m_listRows.setItems(rows);
        setLeaderboard(board);
    };
    co_return loaded;
}

void LearningStatisticsController::setLeaderboard(std::optional<LeaderboardResponseDto> board)
{
    m_leaderboard = std::move(board);
    Q_EMIT leaderboardChanged();
}

QCoro::Task<> LearningStatisticsController::loadMoreLeaderboard()
{
    if (!m_leaderboard || !m_listRows.hasMore())
        co_return;
    co_await m_listRows.loadNextPage();
}

void LearningStatisticsController::checkPreload(int position)
{
    // Rows near the end are built in quick succession and each may call this; the loading check
    // keeps them from asking for the next page again while it is on its way.
    if (!m_leaderboard || !m_listRows.hasMore() || m_listRows.loading())
        return;
    // If preloadRows were 10, a board of 50 users would load more from position 40 on. With fewer
    // users than preloadRows the threshold is negative, so the first row built is enough.
    const qsizetype threshold = m_leaderboard->topUsers.size() - preloadRows;
    if (position < threshold)
        return;
    statisticsControllerLog(
        u"触发预加载: currentIndex=" + QString::number(position) + u", threshold=" + QString::number(threshold));
    loadMoreLeaderboard();
}

void LearningStatisticsController::switchTab(int index)
{
    // An unknown index is ignored. Opening the leaderboard loads it only when none is held or the
    // last load left an error; otherwise the board from the earlier visit is shown as it is.
    if (index != statisticsTab && index != leaderboardTab)
        return;
    setCurrentTabIndex(index);
    // A load of the next page holds a leaderboard without an error: it stays.
    if (index == leaderboardTab && !m_listRows.loading() && (!m_leaderboard || !m_listRows.error().isEmpty()))
        loadLeaderboard();
}

// Reloads only the open tab; for the leaderboard the refresh is forced.
QCoro::Task<> LearningStatisticsController::refreshData()
{
    if (currentTabIndex() != statisticsTab)
        co_await loadLeaderboard(true);
    else
        co_await loadStatistics();
}

void LearningStatisticsController::clearStatistics()
{
    // Voids the ticket of a load still on its way, so its answer cannot bring back the figures
    // cleared here. That load then returns without resetting isLoading, which is why it is reset
    // below.
    m_statisticsLoad.drop();
    m_statistics.reset();
    m_achievements.clear();
    Q_EMIT statisticsChanged();
    setHasError(false);
    setErrorMessage(QString());
    setIsLoading(false);
    statisticsService().clearLocalStorage();
    statisticsControllerLog(QStringLiteral("学习统计数据已清理"));
}

void LearningStatisticsController::clearLeaderboard()
{
    m_listRows.clear(); // its pages on their way count no more
    setLeaderboard(std::nullopt);
    leaderboardService().clearAllCache();
    statisticsControllerLog(QStringLiteral("排行榜数据已清理"));
}

QCoro::Task<> LearningStatisticsController::shareLearningStatistics()
{
    if (!m_statistics) {
        statisticsControllerLog(QStringLiteral("统计数据为空，无法分享"));
        co_return;
    }
    // Copied because a reload or a sign-out may replace or empty m_statistics while the share is
    // in progress.
    const LearningStatisticsDto statistics = *m_statistics;
    const QString level = learningAchievementLevel();
    // The page may close while the share is open, so after the wait only this pointer, the local
    // values and free functions are used, never a member. A vanished root scope, or a share the
    // user dismissed, ends without a log line.
    const QPointer<QObject> root = Navigation::instance().rootScope();
    const ShareOutcome shared = co_await SharePosterService::shareStatisticsPoster(level,
        statistics.continuousLearningDays, statistics.totalMasteredWords, statistics.totalReviewWords,
        statistics.totalLearningMinutes, statistics.totalLearnedWords);
    if (!root || shared == ShareResult::Dismissed)
        co_return;
    if (shared)
        statisticsControllerLog(QStringLiteral("分享学习统计海报成功"));
    else
        LogUtils::printLog(
            learningStatisticsControllerTag, QStringLiteral("分享学习统计异常: 分享未完成"), {}, LogLevel::Error);
}

void LearningStatisticsController::shareDailyCheckIn(const LearningStatisticsDto &statistics)
{
    CheckInShare::sharePoster(statistics, todayStatisticsCardTag);
}

QString LearningStatisticsController::learningAchievementLevel() const
{
    // Without statistics the level is that of 0 learned words.
    return LearningMilestones::levelText(m_statistics ? m_statistics->totalLearnedWords : 0);
}

int LearningStatisticsController::totalLearningDays() const
{
    if (!m_statistics)
        return 0;
    const QList<LearningDayRecordDto> &days = m_statistics->learningCalendar;
    return int(std::count_if(days.begin(), days.end(), [](const LearningDayRecordDto &day) { return day.hasLearned; }));
}

double LearningStatisticsController::averageDailyWords() const
{
    const int days = totalLearningDays();
    // Days without learning do not lower the average: 120 words over 8 learned days of a 30-day
    // calendar give 15. Without statistics the day count is 0, so m_statistics is not
    // dereferenced.
    return days == 0 ? 0.0 : double(m_statistics->totalLearnedWords) / days;
}

QString LearningStatisticsController::formatLearningDuration(qint64 minutes) const
{
    return LearningStatisticsService::formatLearningDuration(minutes);
}

QColor LearningStatisticsController::memoryStageColor(qint64 stage) const
{
    return colourOf(LearningStatisticsService::getMemoryStageColor(stage));
}

QColor LearningStatisticsController::timeSlotColor(const QString &timeSlot) const
{
    return colourOf(LearningStatisticsService::getTimeSlotColor(timeSlot));
}

QList<PodiumPlace> LearningStatisticsController::podiumPlaces() const
{
    QList<PodiumPlace> places;
    const QList<LeaderboardUserDto> podium
        = m_leaderboard ? LeaderboardRules::podiumRows(m_leaderboard->topUsers) : QList<LeaderboardUserDto>();
    // A place nobody holds is still appended, as a default PodiumPlace, so the places after it
    // keep their position in the list.
    for (const std::optional<LeaderboardUserDto> &place : LeaderboardRules::podiumPlaces(podium))
        places.append(place ? PodiumPlace{true, *place} : PodiumPlace());
    return places;
}

bool LearningStatisticsController::hasPodium() const
{
    return m_leaderboard && !LeaderboardRules::podiumRows(m_leaderboard->topUsers).isEmpty();
}

std::optional<LeaderboardUserDto> LearningStatisticsController::pinnedRow() const
{
    return m_leaderboard ? LeaderboardRules::pinnedRow(*m_leaderboard, signedInUserId()) : std::nullopt;
}

QVariant LearningStatisticsController::pinnedRowValue() const
{
    const std::optional<LeaderboardUserDto> row = pinnedRow();
    // No row becomes an invalid QVariant, which QML sees as undefined.
    return row ? QVariant::fromValue(*row) : QVariant();
}

QString LearningStatisticsController::signedInUserId() const
{
    UserManager *manager = users();
    return manager ? manager->getUserid() : QString();
}

QList<MilestoneGroup> LearningStatisticsController::milestoneGroups() const
{
    const LearningMilestoneService *milestones = LearningMilestoneService::to();
    // Both the figures and the service are needed to tell which milestones are reached; until both
    // exist the list is empty.
    if (!m_statistics || !milestones)
        return {};
    return LearningMilestones::groupByType(milestones->getMilestoneStatuses(*m_statistics));
}

QCoro::Task<> LearningStatisticsController::shareMilestone(QString id)
{
    // Comes before the checks, so the tap is felt even when nothing can be shared.
    if (HapticFeedbackService *haptic = HapticFeedbackService::to())
        haptic->mediumImpact();
    LearningMilestoneService *milestones = LearningMilestoneService::to();
    const std::optional<LearningMilestone> milestone = LearningMilestones::byId(id);
    if (!m_statistics || !milestones || !milestone)
        co_return;
    const LearningStatisticsDto statistics = *m_statistics;
    const QList<MilestoneStatus> statuses = milestones->getMilestoneStatuses(statistics);
    const auto status = std::find_if(
        statuses.begin(), statuses.end(), [&id](const MilestoneStatus &entry) { return entry.milestone.id == id; });
    // Only an announced milestone shares, and only once.
    if (status == statuses.end() || !status->canShare())
        co_return;
    // The level and the figures are taken before the wait, while the controller is known to exist;
    // afterwards it is reached only through this pointer.
    QPointer self = this;
    const QString level = learningAchievementLevel();
    co_await MilestoneUnlockDialog::shareAndRecord(*milestone, statistics, level, 0, milestoneCardTag);
    // Announced whatever the outcome, so the groups are read again and show whether the milestone
    // can still be shared.
    if (self)
        Q_EMIT self->milestonesChanged();
}
