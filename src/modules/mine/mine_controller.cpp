/*
 * Fills the Me tab through the coordinator and keeps it in step with the session. onInit sets up
 * the watches on announcements, sign-in and the user record; onReady starts the first load and
 * then watches for finished learning. Watchers and tab switches go through loadDataSafe, which
 * admits one load at a time, while refreshData calls loadData directly. loadData awaits the
 * coordinator, drops results of a session that has changed and hands the rest to applyResult.
 * Other events run during that wait, so tickets and epochs taken before it are compared
 * afterwards.
 */
#include "mine_controller.h"

#include "base/configured_links.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "domain/announcements/announcement_service.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "domain/statistics/check_in_share.h"
#include "shell/app_badge_service.h"
#include "shell/user_activity_tracker.h"
#include "shell/user_retention_service.h"
#include "webview/web_view_pages.h"
#include "widgets/app_review_utils.h"
#include "widgets/toast_utils.h"

#include <QMetaObject>

namespace {
const QString mineControllerTag = QStringLiteral("MineController");
const QString mineLoadFailedText = QStringLiteral("加载数据失败，请稍后重试");
const QString minePageTag = QStringLiteral("MinePage");

void mineControllerLog(const QString &message)
{
    LogUtils::printLog(mineControllerTag, message);
}

// The options of each occasion.
MineLoadOptions firstLoadOptions()
{
    // Silent means that a failed first load is only logged, with no toast, and the flag is passed
    // on to the badge update as well.
    return {.loadAnnouncements = false, .silent = true};
}
MineLoadOptions refreshOptions()
{
    return {.backgroundLoad = true};
}
// Sign-in with a user id, another user's record, finished learning.
MineLoadOptions fullLoadOptions()
{
    return {};
}
MineLoadOptions loginWithoutUserIdOptions()
{
    return {.loadStatistics = false, .loadAnnouncements = false, .loadRanking = false, .backgroundLoad = true};
}
MineLoadOptions logoutOptions()
{
    return {.loadProfile = false, .loadAnnouncements = false, .loadRanking = false};
}
MineLoadOptions tabOptions(bool announcements, bool ranking)
{
    return {.loadProfile = false,
        .loadFeatureServices = false,
        .loadAnnouncements = announcements,
        .loadRanking = ranking,
        .backgroundLoad = true};
}
} // namespace

MineController::MineController(QObject *parent) : MineController(Options {}, parent)
{ }

// The default argument in the header and this fallback let a test or caller replace the
// coordinator, the session and the statistics source separately.
MineController::MineController(Options options, QObject *parent)
    : BaseController(parent),
      m_coordinator(options.coordinator ? options.coordinator : new MineDataCoordinator),
      m_session(options.session),
      m_statistics(options.statistics)
{
    // Parenting ties the coordinator's life to the controller's, whether it was passed in or made
    // here, so a caller must not delete it or share it with another owner.
    m_coordinator->setParent(this);
    // The unread total adds up counts held in the profile, so a new or cleared profile has to
    // announce the total too.
    connect(this, &MineController::userProfileChanged, this, &MineController::totalUnreadCountChanged);
    connect(&m_featureServices, &QAbstractItemModel::modelReset, this, &MineController::featureServicesChanged);
    connect(m_coordinator, &MineDataCoordinator::backgroundRankingLoaded, this,
        [this](const LeaderboardUserDto &row, quint64 epoch) {
            // This row arrives by signal, outside the checks in loadData, so it carries the epoch
            // it was asked under and is ignored once the session has moved on.
            if (m_session.isCurrent(epoch))
                setUserRanking(row);
        });
}

QVariant MineController::userProfileValue() const
{
    // An empty optional becomes an invalid QVariant, so QML must test for a missing profile before
    // reading its fields.
    return m_userProfile ? QVariant::fromValue(*m_userProfile) : QVariant();
}

QVariant MineController::userRankingValue() const
{
    return m_userRanking ? QVariant::fromValue(*m_userRanking) : QVariant();
}

QVariant MineController::rankChangeValue() const
{
    // No row, no change: signed out the card shows neither.
    const std::optional<RankChange> change = m_userRanking ? rankChange() : std::nullopt;
    return change ? QVariant(change->change) : QVariant();
}

void MineController::setUserProfile(std::optional<UserProfile> profile)
{
    // An equal profile emits nothing, which spares the bindings, and the unread total chained to
    // the signal, a needless update after a reload.
    if (m_userProfile == profile)
        return;
    m_userProfile = std::move(profile);
    Q_EMIT userProfileChanged();
}

void MineController::setUserRanking(std::optional<LeaderboardUserDto> row)
{
    if (m_userRanking == row)
        return;
    m_userRanking = std::move(row);
    Q_EMIT userRankingChanged();
}

QString MineController::signedInUserId() const
{
    return m_session.userInfo().userId.value_or(QString());
}

void MineController::onInit()
{
    BaseController::onInit();
    // Each of the three sources may be absent, in which case its watch is left out and the tab
    // works without those updates.
    if (AnnouncementService *announcements = AnnouncementService::to())
        watch(announcements, &AnnouncementService::unreadCountChanged, [this] { Q_EMIT totalUnreadCountChanged(); });
    if (AuthService *auth = m_session.auth())
        watch(auth, &AuthService::isLoggedInChanged, [this] { onLoginStateChanged(); });
    if (UserManager *users = m_session.users())
        watch(users, &UserManager::userInfoChanged, [this] { onUserInfoChanged(); });
}

void MineController::onReady()
{
    BaseController::onReady();
    // Taken before the first load starts, so the announcement pause in onTabSelected counts from
    // the beginning of that load and not from its end.
    m_readyMs = Clock::current().nowMs();
    // The task is not awaited: it runs up to its first suspension, which already raises the guard,
    // and then the rest of onReady goes on.
    loadInitialDataSafe();
    watchLearningCompleted();
    m_watchesTab = true;
    mineControllerLog(QStringLiteral("Tab切换监听已设置"));
}

void MineController::watchLearningCompleted()
{
    // The event is looked up by name and only once, so it must be registered before onReady runs;
    // otherwise finished learning triggers no reload here.
    auto *completed = Registry::instance().find<ObservableBool>(QStringLiteral("learning_completed"));
    if (!completed) {
        mineControllerLog(QStringLiteral("learning_completed 事件未注册，跳过监听"));
        return;
    }
    watch(completed, &ObservableBool::raised, [this] {
        mineControllerLog(QStringLiteral("收到学习完成事件，刷新用户资料"));
        loadDataSafe(fullLoadOptions());
    });
    mineControllerLog(QStringLiteral("学习完成事件监听已设置"));
}

void MineController::onLoginStateChanged()
{
    const bool loggedIn = m_session.isLoggedIn();
    mineControllerLog(u"登录状态变化: " + (loggedIn ? u"true"_qs : u"false"_qs));
    Q_EMIT isLoggedInChanged();
    if (!loggedIn) {
        // Clearing comes first because it lowers the guard; in the other order a load still
        // running would make loadDataSafe drop the signed-out load.
        clearUserData();
        loadDataSafe(logoutOptions());
        return;
    }
    // The user's record usually follows the token within this wait.
    Timers::after(loginDelayMs, this, [this] {
        const QString id = signedInUserId();
        if (id.isEmpty()) {
            loadDataSafe(loginWithoutUserIdOptions());
            return;
        }
        // Stored before the load so that a later userInfoChanged with the same id is not taken for
        // a new user and does not ask for a second full load.
        m_currentUserId = id;
        loadDataSafe(fullLoadOptions());
    });
}

void MineController::onUserInfoChanged()
{
    const UserInfoBean user = m_session.userInfo();
    const QString id = user.userId.value_or(QString());
    // Only a different id starts a load; a changed nickname under the same id does not.
    if (m_session.isLoggedIn() && !id.isEmpty() && id != m_currentUserId) {
        mineControllerLog(u"用户信息变化: " + user.nickname.value_or(QString()) + u" (userId: " + id + u")");
        m_currentUserId = id;
        loadDataSafe(fullLoadOptions());
    } else if (id.isEmpty()) {
        // Forgetting the id makes the next non-empty one count as new, even if the same user comes
        // back.
        m_currentUserId.reset();
    }
}

void MineController::onTabSelected()
{
    if (!m_watchesTab || !m_session.isLoggedIn())
        return;
    mineControllerLog(QStringLiteral("切换到我的页面"));
    // With the page ready at 10000 ms, a switch at 12500 is 2500 ms later and skips announcements;
    // one at 13000 is exactly 3000 ms later and loads them.
    const bool recent = m_readyMs && Clock::current().nowMs() - *m_readyMs < announcementPauseMs;
    // The ranking is requested only while no row is held; a row already shown is left to the
    // refresh and the full loads.
    loadDataSafe(tabOptions(!recent, !m_userRanking));
}

QCoro::Task<> MineController::loadDataSafe(MineLoadOptions options)
{
    if (m_isLoadingData) {
        mineControllerLog(QStringLiteral("数据正在加载中，跳过重复请求"));
        co_return;
    }
    // No suspension lies between the test and this line, so two callers on the same thread cannot
    // both get past the guard.
    m_isLoadingData = true;
    // If a sign-out clears the guard during the wait, a newer load may already hold it; the
    // outdated ticket keeps this one from releasing a guard that is no longer its own.
    const NewestWins::Ticket clears = m_clears.current();
    QPointer self = this;
    co_await loadData(options);
    if (self && m_clears.isCurrent(clears))
        m_isLoadingData = false;
}

QCoro::Task<> MineController::loadInitialDataSafe()
{
    if (m_isLoadingData) {
        mineControllerLog(QStringLiteral("初始数据加载中，跳过（由监听器触发）"));
        co_return;
    }
    m_isLoadingData = true;
    const NewestWins::Ticket clears = m_clears.current();
    const bool loggedIn = m_session.isLoggedIn();
    const QString id = signedInUserId();
    mineControllerLog(u"加载初始数据 - 登录: " + (loggedIn ? u"true"_qs : u"false"_qs) + u", userId: " + id);
    if (loggedIn && !id.isEmpty())
        m_currentUserId = id;
    QPointer self = this;
    co_await loadData(firstLoadOptions());
    if (!self)
        co_return;
    mineControllerLog(QStringLiteral("初始数据加载完成"));
    if (m_clears.isCurrent(clears))
        m_isLoadingData = false;
}

QCoro::Task<> MineController::refreshData()
{
    mineControllerLog(QStringLiteral("开始下拉刷新"));
    QPointer self = this;
    // May overlap a guarded load, which is why loadData counts running loads instead of switching
    // a plain flag.
    co_await loadData(refreshOptions());
    if (self)
        mineControllerLog(QStringLiteral("下拉刷新完成"));
}

QCoro::Task<> MineController::loadData(MineLoadOptions options)
{
    const NewestWins::Ticket clears = m_clears.current();
    const quint64 epoch = m_session.epoch();
    // A load begun signed out brings the entries alone, which belong to no session.
    const bool signedIn = m_session.isLoggedIn();
    // With a guarded load and a refresh together the count goes 1, 2; the first to end leaves 1
    // and the indicator stays on, the second leaves 0 and turns it off.
    ++m_runningLoads;
    setIsLoading(true);
    // The controller can be destroyed during the wait, so after it no member may be touched until
    // this pointer has been checked.
    QPointer self = this;
    const MineLoadResult result = co_await m_coordinator->loadData(options);
    if (!self)
        co_return;
    // clearUserData has already set the count to 0, so a load from before it must not subtract, or
    // the count would fall to -1 and hide the next load.
    if (m_clears.isCurrent(clears)) {
        --m_runningLoads;
        setIsLoading(m_runningLoads > 0);
    }
    if (signedIn && epoch != m_session.epoch()) {
        mineControllerLog(QStringLiteral("会话已变化，丢弃上一会话的加载结果"));
        co_return;
    }
    applyResult(result, options);
}

void MineController::applyResult(const MineLoadResult &result, const MineLoadOptions &options)
{
    // A failure returns before anything is assigned, so the data from the last good load stays on
    // screen.
    if (!result.success) {
        mineControllerLog(u"数据加载失败: " + result.errorMessage);
        if (!options.silent)
            ToastUtils::showError(mineLoadFailedText);
        return;
    }
    // The entries are replaced when they were asked for, even by an empty list, whereas a missing
    // profile or ranking below leaves the old value in place.
    if (options.loadFeatureServices) {
        m_featureServices.setItems(result.featureServices);
        mineControllerLog(u"功能服务列表已更新: " + QString::number(result.featureServices.size()) + u" 个服务");
    }
    if (result.userProfile) {
        setUserProfile(result.userProfile);
        m_currentUserId = signedInUserId();
        updateAppBadge(result.userProfile->learningStatistics.wordsToReview, options.silent);
    }
    if (result.userRanking)
        setUserRanking(result.userRanking);
    mineControllerLog(QStringLiteral("数据加载完成"));
}

void MineController::updateAppBadge(qint64 count, bool silent)
{
    AppBadgeService *badge = AppBadgeService::to();
    if (!badge)
        return;
    badge->setReviewWordsCount(count, silent);
    mineControllerLog(u"更新应用角标: 待复习单词 " + QString::number(count) + u" 个" + (silent ? u" (静默更新)" : u""));
}

void MineController::clearUserData()
{
    setUserProfile(std::nullopt);
    setUserRanking(std::nullopt);
    m_currentUserId.reset();
    // Outdates the tickets of loads still waiting, which is what makes it sound to reset the guard
    // and the count here while those loads have yet to finish.
    m_clears.drop();
    m_isLoadingData = false;
    m_runningLoads = 0;
    setIsLoading(false);
    if (AppBadgeService *badge = AppBadgeService::to())
        badge->clearBadge();
    if (UserActivityTracker *activity = UserActivityTracker::to())
        activity->clearActivityData();
    if (UserRetentionService *retention = UserRetentionService::to())
        retention->resetNotificationHistory();
    mineControllerLog(QStringLiteral("用户数据已清理（保留功能服务）"));
}

int MineController::getTotalUnreadCount() const
{
    // For example, 3 messages, 2 notifications and 4 announcements give 9; without a profile only
    // the 4 announcements count.
    const qint64 own = m_userProfile ? m_userProfile->unreadMessages + m_userProfile->unreadNotifications : 0;
    const AnnouncementService *announcements = AnnouncementService::to();
    return int(own) + (announcements ? announcements->getUnreadCount() : 0);
}

QCoro::Task<> MineController::shareDailyCheckIn()
{
    QPointer self = this;
    LearningStatisticsService &service = m_statistics ? *m_statistics : LearningStatisticsService::instance();
    const std::optional<LearningStatisticsDto> statistics = co_await service.getLearningStatistics();
    if (!self)
        co_return;
    if (!statistics) {
        ToastUtils::showError(QStringLiteral("获取学习数据失败，请稍后重试"));
        co_return;
    }
    // Both figures must be zero to refuse: 0 words with 5 minutes of learning still makes a
    // poster.
    if (statistics->todayLearnedWords == 0 && statistics->todayLearningMinutes == 0) {
        ToastUtils::showInfo(QStringLiteral("今日还没有学习记录，快去学习吧！"));
        co_return;
    }
    co_await CheckInShare::sharePoster(*statistics, minePageTag);
}

void MineController::signOut()
{
    // The tab's data is not cleared here; that happens in onLoginStateChanged, which watches the
    // auth service's sign-in state.
    if (AuthService *auth = m_session.auth())
        auth->signOut();
    ToastUtils::showSuccess(QStringLiteral("您已退出登录"));
}

std::optional<RankChange> MineController::rankChange() const
{
    return m_coordinator->rankChange();
}

void MineController::recordCurrentTabState()
{
    // The shell is a feature of its own: reached by name.
    QObject *home = Registry::instance().find(QStringLiteral("HomeController"));
    if (!home) {
        mineControllerLog(QStringLiteral("无法记录Tab状态: 首页控制器未注册"));
        return;
    }
    // The call is resolved by name at run time, so renaming the method or changing its int
    // parameter still compiles and shows up only as this log line.
    if (!QMetaObject::invokeMethod(home, "setCurrentTabIndex", Q_ARG(int, tabIndex)))
        mineControllerLog(QStringLiteral("无法记录Tab状态: 没有 setCurrentTabIndex"));
}

MineFeatureTarget MineController::featureTarget(const QString &id)
{
    using Kind = MineFeatureTarget::Kind;
    static const QHash<QString, QString> routes {
        {QStringLiteral("study_record"), QStringLiteral("/learning-record")},
        {QStringLiteral("study_settings"), QStringLiteral("/study-settings")},
        {QStringLiteral("favorite_words"), QStringLiteral("/favorites")},
        {QStringLiteral("my_audio"), QStringLiteral("/my-audio")},
        {QStringLiteral("invite_friends"), QStringLiteral("/invite")},
        {QStringLiteral("help_center"), QStringLiteral("/help")},
        {QStringLiteral("about_us"), QStringLiteral("/about")},
        {QStringLiteral("my_wordbook"), QStringLiteral("/my-vocabulary")},
    };
    // The ids must match those of the feature entries exactly; an id found neither here nor below
    // yields the default target, whose kind is none.
    if (const auto route = routes.constFind(id); route != routes.cend())
        return {.kind = Kind::route, .address = *route, .recordsTab = id == u"study_settings"};
    if (id == u"customer_service")
        return {.kind = Kind::webPage, .address = ConfiguredLinks::customerServiceUrl(), .title = u"联系客服"_qs};
    if (id == u"rate_app")
        return {.kind = Kind::review};
    return {};
}

void MineController::handleFeatureServiceTap(const QString &id)
{
    mineControllerLog(u"处理功能服务点击: " + id);
    const MineFeatureTarget target = featureTarget(id);
    if (target.kind == MineFeatureTarget::Kind::none) {
        mineControllerLog(u"未匹配到功能服务: " + id);
        ToastUtils::showInfo(QStringLiteral("功能开发中"));
        return;
    }
    // Done before open, so the shell's tab is already set when the new route comes up.
    if (target.recordsTab)
        recordCurrentTabState();
    open(target);
}

void MineController::open(const MineFeatureTarget &target)
{
    switch (target.kind) {
    case MineFeatureTarget::Kind::route:
        Navigation::instance().toNamed(target.address);
        break;
    case MineFeatureTarget::Kind::page:
        Navigation::instance().push(QUrl(target.address), target.properties);
        break;
    case MineFeatureTarget::Kind::webPage:
        mineControllerLog(QStringLiteral("点击了联系客服按钮"));
        WebViewPages::open(target.address, target.title);
        break;
    case MineFeatureTarget::Kind::review:
        AppReviewUtils::requestReview();
        break;
    case MineFeatureTarget::Kind::none:
        break;
    }
}
