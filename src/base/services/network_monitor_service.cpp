/*
 * Tests reachability by resolving a general internet host and then the application server's host,
 * and publishes the outcome as isConnected and isChecking. Unanswered requests and the button both
 * lead to checkNetworkManually, which takes a ticket per test so that an older one cannot
 * overwrite the flags of a newer one.
 */
#include "network_monitor_service.h"

#include "base/api.h"
#include "base/http_utils.h"
#include "framework/registry.h"
#include "logging/log_utils.h"

#include <QUrl>

namespace {
const QString networkMonitorServiceTag = QStringLiteral("NetworkMonitorService");
}

NetworkMonitorService::NetworkMonitorService(HostLookup lookup, QObject *parent)
    : Controller(parent), m_lookup(std::move(lookup))
{
}

NetworkMonitorService *NetworkMonitorService::to()
{
    if (auto *registered = Registry::instance().find<NetworkMonitorService>())
        return registered;
    // Created once; start-up hands it to the registry, which owns it from then on.
    static QPointer<NetworkMonitorService> single;
    // The QPointer turns null once the object is deleted, so a later call creates a new one
    // instead of returning a dangling pointer.
    if (!single)
        single = new NetworkMonitorService(&HostLookups::system);
    return single;
}

void NetworkMonitorService::onInit()
{
    // An earlier call of watch() keeps its client; connecting again here would add a second
    // trigger.
    if (!m_watching)
        watch(HttpUtils::instance());
}

void NetworkMonitorService::onClose()
{
    LogUtils::printLog(networkMonitorServiceTag, QStringLiteral("网络监控已停止"));
}

void NetworkMonitorService::watch(HttpUtils *http)
{
    m_watching = true;
    connect(http, &HttpUtils::requestUnanswered, this, [this] {
        // The test sets isChecking before it first waits, so a burst of failing requests starts
        // one test, not one per request.
        if (!isChecking())
            checkNetworkManually();
    });
}

QCoro::Task<bool> NetworkMonitorService::checkNetworkManually()
{
    LogUtils::printLog(networkMonitorServiceTag, QStringLiteral("手动检查网络状态"));
    QPointer self = this;
    // If test B starts while A is running, A's ticket is outdated: A leaves both flags alone and
    // isChecking stays true until B ends.
    const NewestWins::Ticket generation = m_generation.next();
    setIsChecking(true);
    const bool result = co_await reachabilityTest();
    // Only the latest test sets the flags.
    if (self && m_generation.isCurrent(generation)) {
        setIsConnected(result);
        setIsChecking(false);
    }
    // An overtaken test still hands its own result to its caller.
    co_return result;
}

QCoro::Task<bool> NetworkMonitorService::reachabilityTest()
{
    const HostLookup lookup = m_lookup; // stays valid should this service go meanwhile
    const HostLookupResult internet = co_await lookup(Api::reachabilityHost(), lookupTimeout);
    if (!internet.error.isEmpty())
        LogUtils::printLog(networkMonitorServiceTag, u"百度连接检测失败: " + internet.error);
    // With no internet the server lookup is skipped, which spares the caller a second wait of up
    // to lookupTimeout.
    if (!internet.reachable()) {
        LogUtils::printLog(networkMonitorServiceTag, QStringLiteral("基础网络不可用"));
        co_return false;
    }
    const QString host = QUrl(Api::baseUrl).host();
    if (host.isEmpty()) {
        LogUtils::printLog(networkMonitorServiceTag, u"无效的服务器地址: " + Api::baseUrl);
        LogUtils::printLog(networkMonitorServiceTag, QStringLiteral("服务器API不可达"));
        co_return false;
    }
    const HostLookupResult server = co_await lookup(host, lookupTimeout);
    if (!server.error.isEmpty())
        LogUtils::printLog(networkMonitorServiceTag, u"服务器连接检测失败: " + server.error);
    else if (!server.reachable())
        LogUtils::printLog(networkMonitorServiceTag, QStringLiteral("服务器检测结果: 不可达"));
    // The branches above choose just the detail line; this check decides the result, with or
    // without an error text.
    if (!server.reachable()) {
        LogUtils::printLog(networkMonitorServiceTag, QStringLiteral("服务器API不可达"));
        co_return false;
    }
    co_return true;
}
