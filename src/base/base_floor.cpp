#include "base_floor.h"

#include "base/http_utils.h"
#include "base/services/app_config_service.h"
#include "base/services/data_service.h"
#include "base/services/haptic_feedback_service.h"
#include "base/services/network_monitor_service.h"
#include "base/services/update_service.h"
#include "base/session/auth_service.h"
#include "base/session/device_info_service.h"
#include "base/sp_service.h"

Feature baseFloor()
{
    Feature floor(QStringLiteral("Queyan.Base"));
    floor.services = {
        // Registered only once the store is open; a store that cannot be
        // opened ends the core registration.
        {StartupSlot::core(10),
         []() -> QCoro::Task<Status> {
             auto *store = new SpService;
             if (const Status opened = store->init(); !opened) {
                 delete store;
                 co_return opened;
             }
             Registry::instance().put<SpService>(store);
             co_return Status::success();
         }},
        AppService::putOrFind<AuthService>(StartupSlot::core(50)),
        AppService::putOrFind<NetworkMonitorService>(StartupSlot::core(150), [] { return NetworkMonitorService::to(); }),
        AppService::lazy<DeviceInfoService>(StartupSlot::core(160)),
        AppService::putOrFind<AppConfigService>(StartupSlot::core(180),
                                                [] { return new AppConfigService(HttpUtils::instance()); }),
        AppService::onDemand<UpdateService>(StartupSlot::core(190)),
        AppService::onDemand<HapticFeedbackService>(StartupSlot::nonCritical(30)),
        AppService::onDemand<DataService>(StartupSlot::root(10)),
    };
    return floor;
}
