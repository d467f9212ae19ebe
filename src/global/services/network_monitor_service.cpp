#include "network_monitor_service.h"

#include "framework/registry.h"

NetworkMonitorService *NetworkMonitorService::to()
{
    if (auto *registered = Registry::instance().find<NetworkMonitorService>())
        return registered;
    // Created once; start-up hands it to the registry, which owns it from then on.
    static QPointer<NetworkMonitorService> single;
    if (!single)
        single = new NetworkMonitorService;
    return single;
}
