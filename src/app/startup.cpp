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
} // namespace

QCoro::Task<> Startup::init()
{
    AppFeatures::installSessionHooks();
    // The shared client's headers come from the program's session.
    HttpUtils::instance()->setSession(std::make_shared<UserClientSession>());
    const Status core = co_await initCoreServices();
    if (!core) {
        LogUtils::printLog(initTag, u"服务初始化失败: " + core.error());
        co_return;
    }
    initNonCriticalServices();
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
