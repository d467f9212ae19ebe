#include "startup.h"

#include "framework/clock.h"

#include "app/app_features.h"
#include "base/http_utils.h"
#include "base/session/user_client_session.h"
#include "framework/registry.h"
#include "logging/log_utils.h"

#include <exception>

namespace {
const QString initTag = QStringLiteral("initServices");

bool isCore(const AppService &service)
{
    return service.slot.phase == StartupPhase::core;
}
bool isNonCritical(const AppService &service)
{
    return service.slot.phase == StartupPhase::nonCritical;
}

// A failed start-up step goes to the log file: a debug line would go nowhere.
void logFailure(const QString &prefix, const QString &error)
{
    LogUtils::printLog(initTag, prefix + error, {}, LogLevel::Warning, true);
}
} // namespace

QCoro::Task<Status> Startup::init()
{
    AppFeatures::installSessionHooks();
    AppFeatures::installCacheHooks();
    // The shared client's headers come from the program's session.
    HttpUtils::instance()->setSession(std::make_shared<UserClientSession>());
    Status core = co_await initCoreServices();
    if (!core) {
        logFailure(QStringLiteral("服务初始化失败: "), core.error());
        co_return core;
    }
    initNonCriticalServices();
    co_return core;
}

QCoro::Task<Status> Startup::initCoreServices()
{
    for (const AppService &service : AppFeatures::servicesInOrder()) {
        if (!isCore(service))
            continue;
        const Status started = co_await service.start();
        if (!started)
            co_return started;
    }
    co_return Status::success();
}

void Startup::initNonCriticalServices()
{
    // Off the start-up path: runs on the next turn of the event loop.
    Timers::nextTurn(&Registry::instance(), &Startup::registerNonCriticalServices);
}

void Startup::registerNonCriticalServices()
{
    QList<AppService> services = AppFeatures::servicesInOrder();
    services.removeIf([](const AppService &service) { return !isNonCritical(service); });
    runNonCriticalServices(std::move(services));
}

QCoro::Task<> Startup::runNonCriticalServices(QList<AppService> services)
{
    // These registrations finish at once; whatever they start runs on by
    // itself. A step that fails ends the registration, as a core one does.
    for (const AppService &service : services) {
        Status started = Status::success();
        try {
            started = co_await service.start();
        } catch (const std::exception &e) {
            started = Status::failure(QString::fromUtf8(e.what()));
        }
        if (!started) {
            logFailure(QStringLiteral("关键服务初始化失败: "), started.error());
            co_return;
        }
    }
    initPerformanceMonitoring();
}

void Startup::registerRootServices()
{
    for (const AppService &service : AppFeatures::servicesInOrder()) {
        if (service.slot.phase == StartupPhase::root) {
            const QCoro::Task<Status> task = service.start();
            Q_UNUSED(task)
        }
    }
}

void Startup::initPerformanceMonitoring()
{
    LogUtils::printLog(QStringLiteral("Global"), QStringLiteral("性能监控已禁用（Release模式）"));
}
