/*
 * Runs the home shell: switching tabs, leaving by a second back press, and the badge when the app
 * goes to the background. Both ways of choosing a tab check the range and end in one property,
 * whose change signal tells the new tab. A back press either stores its time and shows a hint or,
 * soon enough after the last hint, quits. The "paused" state starts a coroutine that clears the
 * badge when nobody is signed in and otherwise awaits the Me tab's refresh.
 */
#include "home_controller.h"

#include "base/services/haptic_feedback_service.h"
#include "base/session/user_manager.h"
#include "framework/clock.h"
#include "framework/feature.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "shell/app_badge_service.h"
#include "widgets/toast_utils.h"

#include <QCoreApplication>
#include <QQuickWindow>

namespace {
const QString homeControllerTag = QStringLiteral("HomeController");

void closeApplication()
{
    if (QQuickWindow *window = Navigation::instance().window())
        window->close();
    QCoreApplication::quit();
}
} // namespace

HomeController::HomeController(QObject *parent) : HomeController(Options{}, parent) {}

// m_users and m_sharedUsers read the member m_options, not the moved-from parameter, so m_options
// must be declared before both.
HomeController::HomeController(Options options, QObject *parent)
    : BaseController(parent), m_options(std::move(options)), m_users(m_options.users), m_sharedUsers(!m_options.users)
{
    // The tab that becomes current hears of it through its descriptor.
    connect(this, &HomeController::currentIndexChanged, this, [this] {
        // The lookup can give null and a tab can have no `selected` hook; both are tested before
        // the call.
        if (const HomeTab *tab = HomeTab::at(currentIndex()); tab && tab->selected)
            tab->selected();
    });
}

QDateTime HomeController::lastBackPressTime() const
{
    return m_lastBackPressMs ? QDateTime::fromMSecsSinceEpoch(*m_lastBackPressMs) : QDateTime();
}

void HomeController::changeTabIndex(int index)
{
    if (!inRange(index))
        return;
    // The haptic impact below follows any valid choice, even of the tab already shown.
    // setCurrentTabIndex() makes the same change without it.
    setCurrentIndexValue(index);
    if (HapticFeedbackService *haptic = HapticFeedbackService::to())
        haptic->mediumImpact();
}

void HomeController::setCurrentTabIndex(int index)
{
    if (inRange(index))
        setCurrentIndexValue(index);
}

void HomeController::handleBackPress()
{
    // With the hint at 10000, a press at 10000 + exitWindowMs still quits, and one a millisecond
    // later only shows the hint again. A press at 9000 fails the second test and also counts as a
    // first one.
    const qint64 now = Clock::current().nowMs();
    // A clock set back behind the hint counts as a first press, not as a quick second one.
    const bool armed = m_lastBackPressMs && now >= *m_lastBackPressMs && now - *m_lastBackPressMs <= exitWindowMs;
    if (!armed) {
        m_lastBackPressMs = now;
        Q_EMIT lastBackPressTimeChanged();
        // Every first press says what the next one does, however soon it follows the last hint.
        ToastUtils::showInfoEveryTime(QStringLiteral("再按一次退出应用"));
        return;
    }
    if (m_options.quit)
        m_options.quit();
    else
        closeApplication();
}

// States other than these two are ignored. The badge task is not awaited, so this returns while it
// may still be running.
void HomeController::didChangeAppLifecycleState(const QString &state)
{
    if (state == u"resumed")
        LogUtils::printLog(homeControllerTag, QStringLiteral("应用恢复到前台"));
    else if (state == u"paused")
        updateBadgeInBackground();
}

QCoro::Task<HomeController::BadgeUpdate> HomeController::updateBadgeInBackground()
{
    LogUtils::printLog(homeControllerTag, QStringLiteral("应用进入后台，准备更新角标"));
    // When the options named a user manager, the shared instance never stands in for it, even if
    // m_users gives null.
    UserManager *users = m_sharedUsers ? UserManager::instance() : m_users.data();
    const QString userId = users ? users->userInfo().userId.value_or(QString()) : QString();
    Registry &registry = Registry::instance();
    // Covers a missing user manager as well as a user without an id.
    if (userId.isEmpty()) {
        LogUtils::printLog(homeControllerTag, QStringLiteral("用户未登录，清除角标"));
        AppBadgeService *badge = AppBadgeService::to();
        if (!badge)
            co_return BadgeUpdate::Skipped;
        co_await badge->clearBadge();
        co_return BadgeUpdate::Cleared;
    }
    // The Me tab reloads the profile, and the badge count with it.
    const HomeTab *me = HomeTab::at(meTabIndex);
    if (!me || !me->refresh)
        co_return BadgeUpdate::Skipped;
    // The tab may decline by giving no task. The local keeps a given task alive until the wait
    // below is over.
    std::optional<QCoro::Task<>> refresh = me->refresh();
    if (!refresh)
        co_return BadgeUpdate::Skipped;
    LogUtils::printLog(homeControllerTag, QStringLiteral("刷新用户资料以更新角标"));
    co_await *refresh;
    // Says that the refresh ran to its end, not what it did to the badge.
    co_return BadgeUpdate::ProfileRefreshed;
}
