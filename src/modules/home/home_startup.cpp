// The start-up steps of the home shell: each looks its services up when it
// runs and skips what is not registered, so one missing service never stops
// the others.
#include "home_controller.h"

#include "base/services/app_config_service.h"
#include "base/services/update_service.h"
#include "framework/home_tabs.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "platform/screen_utils.h"
#include "shell/app_lifecycle_service.h"
#include "shell/deep_link_service.h"
#include "shell/holiday_banner_utils.h"
#include "shell/holiday_egg_service.h"
#include "shell/marketing_poster_dialog_utils.h"
#include "shell/marketing_poster_service.h"

#include "framework/clock.h"
#include <QQuickWindow>

#include <chrono>

namespace {
const QString homeStartupTag = QStringLiteral("HomeController");

// The first two waits are counted from onInit, the deep link's and the greeting's from onReady,
// and the poster's display wait from the moment a poster is known to be due.
constexpr int bottomBarDelayMs = 10;
constexpr int posterCheckDelayMs = 1000;
constexpr int posterShowDelayMs = 300;
constexpr int clearDeepLinkDelayMs = 500;
constexpr int holidayDelayMs = 1500;

// Where dialogs and banners are placed: the root window's content.
QQuickItem *overlayItem()
{
    // Null until there is a root window, so callers test the result before placing anything on it.
    QQuickWindow *window = Navigation::instance().window();
    return window ? window->contentItem() : nullptr;
}
} // namespace

// Sets up what later steps rely on. A tab asked for through HomeTabs goes through changeTabIndex,
// so it gets the same range check and haptic tap as a tab chosen on the page.
void HomeController::onInit()
{
    BaseController::onInit();
    watch(HomeTabs::instance(), &HomeTabs::selectRequested, [this](int index) { changeTabIndex(index); });
    observeLifecycle();
    if (AppConfigService *config = AppConfigService::to())
        config->requestAppConfig();
    ScreenUtils::instance()->initScreenSize();
    // The returned task is dropped and runs on by itself, which is why checkMarketingPoster has to
    // watch over the controller's lifetime.
    addTimer(posterCheckDelayMs, true, [this] { checkMarketingPoster(); });
    addTimer(bottomBarDelayMs, true, [this] { setShowBottomBar(true); });
}

void HomeController::onReady()
{
    BaseController::onReady();
    handlePendingDeepLink();
    startHolidayGreeting();
    if (UpdateService *update = UpdateService::to())
        update->checkAndHandleUpdate();
}

void HomeController::observeLifecycle()
{
    AppLifecycleService *lifecycle = AppLifecycleService::to();
    if (!lifecycle)
        return;
    lifecycle->attachWindow(Navigation::instance().window());
    // With `this` as the receiver, Qt ends the connection when the controller is destroyed.
    connect(lifecycle, &AppLifecycleService::lifecycleStateChanged, this,
            &HomeController::didChangeAppLifecycleState);
}

void HomeController::handlePendingDeepLink()
{
    DeepLinkService *links = DeepLinkService::to();
    if (!links || links->pendingLink().isEmpty())
        return;
    LogUtils::printLog(homeStartupTag, u"处理待处理的深度链接: " + links->pendingLink());
    // The service opened the link when it arrived; the shell only forgets it.
    QPointer<DeepLinkService> service = links;
    // The service may be destroyed during the 500 ms wait; the QPointer then reads null, where a
    // raw pointer would dangle.
    addTimer(clearDeepLinkDelayMs, true, [service] {
        if (service)
            service->clearPendingLink();
    });
}

void HomeController::startHolidayGreeting()
{
    // Creates the service ahead of the timer; showHolidayGreeting looks it up again when it runs
    // and does not keep a pointer over the wait.
    HolidayEggService::ensure();
    addTimer(holidayDelayMs, true, [this] { showHolidayGreeting(); });
}

void HomeController::showHolidayGreeting()
{
    HolidayEggService *egg = HolidayEggService::to();
    if (!egg || !egg->shouldShowEgg())
        return;
    // The holiday is optional even when the egg is due, so the log line handles an absent one
    // before the test below ends the step.
    const std::optional<HolidayInfo> &holiday = egg->currentHoliday();
    LogUtils::printLog(homeStartupTag, u"准备显示节日彩蛋: " + (holiday ? holiday->name : QStringLiteral("无")));
    if (!holiday)
        return;
    if (QQuickItem *overlay = overlayItem())
        HolidayBannerUtils::showHolidayBanner(overlay);
}

// Runs update check, poster lookup, short pause and dialog in turn. Each wait that is followed by
// more work is also followed by a check that the controller still exists and is open, with `self`
// tested first because isClosed() needs a live object.
QCoro::Task<> HomeController::checkMarketingPoster()
{
    QPointer self = this;
    if (UpdateService *update = UpdateService::to()) {
        const bool prompted = co_await update->silentCheckUpdate();
        if (!self || self->isClosed())
            co_return;
        // An update prompt has the screen.
        if (prompted)
            co_return;
    }

    MarketingPosterService *posters = MarketingPosterService::to();
    if (!posters)
        co_return;
    // Guards the service over the fetch. After shouldShowPoster() it is not used again, so the
    // pause below needs no second test of it.
    QPointer<MarketingPosterService> service = posters;
    std::optional<MarketingPosterModel> poster = posters->currentPoster();
    // A poster the service already holds is used as it is; only without one is the latest fetched.
    // The fetch may also bring none, which the next test handles.
    if (!poster) {
        poster = co_await posters->fetchLatestPoster();
        if (!self || self->isClosed() || !service)
            co_return;
    }
    if (!poster || !service->shouldShowPoster())
        co_return;

    co_await Timers::sleep(posterShowDelayMs);
    if (!self || self->isClosed())
        co_return;
    // Tested after the pause, not before it, because the window can go away while waiting.
    if (!Navigation::instance().hasWindow() || !overlayItem()) {
        LogUtils::printLog(homeStartupTag, QStringLiteral("iOS上下文未就绪，跳过显示营销海报"));
        co_return;
    }
    // `poster` lives in this coroutine's frame, so it stays valid until the dialog's task has
    // finished.
    co_await MarketingPosterDialogUtils::showPosterDialog(*poster);
}
