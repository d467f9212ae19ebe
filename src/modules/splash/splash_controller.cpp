#include "splash_controller.h"

#include "framework/clock.h"

#include "base/program_settings.h"
#include "base/sp_service.h"
#include "design/theme_service.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "modules/splash/image_precache.h"
#include "modules/splash/splash_preloader.h"
#include "shell/marketing_poster_service.h"
#include "shell/startup_optimizer.h"
#include "widgets/asset_urls.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace {
bool alive(const QPointer<SplashController> &self)
{
    return self && !self->isClosed();
}

QCoro::Task<> fetchMarketingPoster()
{
    MarketingPosterService *posters = MarketingPosterService::to();
    if (!posters) {
        SplashLog::failure(QStringLiteral("营销海报预加载失败: 服务未注册"));
        co_return;
    }
    co_await posters->fetchLatestPoster();
    SplashLog::info(QStringLiteral("营销海报预加载完成"));
}
} // namespace

SplashController::SplashController(QObject *parent) : SplashController(SplashServices{}, parent) {}

SplashController::SplashController(SplashServices services, QObject *parent)
    : Controller(parent), m_services(services.resolved())
{
}

QString SplashController::nextRoute()
{
    return ProgramSettings::termsAgreed.read(SpService::to()) ? QStringLiteral("/home") : QStringLiteral("/terms-agreement");
}

void SplashController::onInit()
{
    Controller::onInit();
    initializeApp();
}

QCoro::Task<> SplashController::initializeApp()
{
    QPointer self = this;
    m_stepDueMs = Clock::current().nowMs();
    if (!co_await animateLogo())
        co_return;
    // The next page compiles while the splash has the screen.
    Navigation::instance().precompile(nextRoute());
    if (!co_await updateProgress(0.1))
        co_return;
    co_await preloadBackgroundImage();
    if (!alive(self))
        co_return;
    // The decoding is not part of the schedule: the steps go on from now.
    m_stepDueMs = Clock::current().nowMs();
    if (!co_await updateProgress(0.4))
        co_return;
    lightweightGlobalInit();
    if (!co_await updateProgress(0.7) || !co_await updateProgress(1.0))
        co_return;
    // The home shell is built in the pause, while the splash stands still,
    // and shows at once when the pause ends. The terms page is not: its
    // countdown starts with its controller.
    if (const QString next = nextRoute(); next == u"/home")
        Navigation::instance().prepare(next);
    co_await pace(pauseBeforeLeaving);
    if (!alive(self))
        co_return;
    // Navigating removes this controller: keep what the preloading needs.
    const SplashServices services = m_services;
    navigateToHome();
    SplashPreloader::start(services);
}

QCoro::Task<bool> SplashController::animateLogo()
{
    QPointer self = this;
    for (int i = 0; i < logoSteps; ++i) {
        const double t = double(i) / (logoSteps - 1);
        setLogoScale(0.5 + 0.5 * t);
        setLogoOpacity(t);
        co_await pace(logoStepWait);
        if (!alive(self))
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> SplashController::updateProgress(double target)
{
    QPointer self = this;
    const double start = progress();
    for (int i = 1; i <= progressSteps; ++i) {
        setProgress(start + (target - start) / progressSteps * i);
        co_await pace(progressStepWait);
        if (!alive(self))
            co_return false;
    }
    co_return true;
}

// A step that wakes late shortens the next wait, so the sequence keeps its
// length however busy the first frames keep the event loop.
QCoro::Task<> SplashController::pace(std::chrono::milliseconds step)
{
    m_stepDueMs += step.count();
    const qint64 wait = std::max<qint64>(0, m_stepDueMs - Clock::current().nowMs());
    co_await Timers::sleep(wait);
}

QCoro::Task<> SplashController::preloadBackgroundImage()
{
    const ThemeService *theme = ThemeService::to();
    const QUrl image = AssetUrls::currentBackgroundImage();
    if (!theme || image.isEmpty() || !Navigation::instance().hasWindow())
        co_return;
    const QString path = theme->customBackgroundImagePath();
    const Status decoded = co_await ImagePrecache::decode(image);
    if (decoded)
        SplashLog::info(u"背景图片预加载完成: " + path);
    else
        SplashLog::failure(u"背景图片预加载失败: " + decoded.error());
}

void SplashController::lightweightGlobalInit()
{
    // Not tied to the splash: it finishes after the splash is gone.
    Timers::nextTurn(&StartupOptimizer::instance(), [] { optimizeStartup(); });
}

QCoro::Task<> SplashController::optimizeStartup()
{
    StartupOptimizer &optimizer = StartupOptimizer::instance();
    co_await optimizer.optimizeStartup();
    co_await optimizer.waitForPreloadCompletion();
    preloadMarketingPoster();
}

void SplashController::preloadMarketingPoster()
{
    if (!MarketingPosterService::to()) {
        MarketingPosterService::ensure();
        SplashLog::info(QStringLiteral("营销海报服务初始化成功"));
    }
    Timers::nextTurn(qApp, [] { fetchMarketingPoster(); });
}

void SplashController::navigateToHome()
{
    safeDeleteSplashController();
    Navigation::instance().open(nextRoute(), {}, Navigation::Operation::ReplaceAll);
}

void SplashController::safeDeleteSplashController()
{
    Registry &registry = Registry::instance();
    if (!registry.isRegistered<SplashController>())
        return;
    if (registry.remove<SplashController>({}, true))
        SplashLog::info(QStringLiteral("Controller 已安全删除"));
    else
        SplashLog::failure(QStringLiteral("删除 Controller 时发生异常（可忽略）: 注册项未能移除"));
}
