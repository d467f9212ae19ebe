/*
 * Starts the program's services in three bands, told apart by their slot. init() installs the
 * session hooks and the client's session, then awaits the core services one by one; only when all
 * of them succeed does it queue the non-critical ones for the next turn of the event loop. The
 * root services are started by a separate call, registerRootServices().
 */
#include "base/global.h"

#include "framework/clock.h"

#include "app/app_features.h"
#include "base/http_utils.h"
#include "base/session/user_client_session.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "platform/package_info.h"

#include <exception>

namespace {
const QString initTag = QStringLiteral("initServices");

// Slots below FirstNonCritical are core, those from there up to but not including FirstRoot are
// non-critical, and the rest belong to the root.
bool isCore(const AppService &service)
{
    return service.slot < StartupSlot::FirstNonCritical;
}
bool isNonCritical(const AppService &service)
{
    return service.slot >= StartupSlot::FirstNonCritical && service.slot < StartupSlot::FirstRoot;
}
} // namespace

QCoro::Task<> Global::init()
{
    AppFeatures::installSessionHooks();
    // The shared client's headers come from the program's session.
    HttpUtils::instance()->setSession(std::make_shared<UserClientSession>());
    // A core failure is logged and ends init() here, so the non-critical services are not queued.
    const Status core = co_await initCoreServices();
    if (!core) {
        LogUtils::printLog(initTag, u"服务初始化失败: " + core.error());
        co_return;
    }
    initNonCriticalServices();
}

QCoro::Task<Status> Global::initCoreServices()
{
    for (const AppService &service : AppFeatures::servicesInOrder()) {
        if (!isCore(service))
            continue;
        // Each start is awaited before the next begins, so a service can rely on those in earlier
        // places; the first failure is returned and leaves the later ones unstarted.
        const Status started = co_await service.start();
        if (!started)
            co_return started;
    }
    co_return Status::success();
}

void Global::initNonCriticalServices()
{
    // Off the start-up path: runs on the next turn of the event loop.
    Timers::nextTurn(&Registry::instance(), &Global::registerNonCriticalServices);
}

void Global::registerNonCriticalServices()
{
    try {
        for (const AppService &service : AppFeatures::servicesInOrder()) {
            if (!isNonCritical(service))
                continue;
            // These registrations finish at once; whatever they start runs on by itself.
            const QCoro::Task<Status> task = service.start();
            Q_UNUSED(task)
        }
        initPerformanceMonitoring();
    } catch (const std::exception &e) {
        LogUtils::printLog(initTag, u"关键服务初始化失败: " + QString::fromUtf8(e.what()));
    }
}

void Global::registerRootServices()
{
    // Starts in the same order as the other bands, but awaits nothing.
    for (const AppService &service : AppFeatures::servicesInOrder()) {
        if (service.slot >= StartupSlot::FirstRoot) {
            const QCoro::Task<Status> task = service.start();
            Q_UNUSED(task)
        }
    }
}

void Global::initPackageInfo()
{
    const PackageInfo info = PackageInfo::current();
    packageName = info.packageName;
    versionName = info.version;
    buildNumber = info.buildNumber;
}

void Global::initPerformanceMonitoring()
{
    LogUtils::printLog(QStringLiteral("Global"), QStringLiteral("性能监控已禁用（Release模式）"));
}
