#include "device_info_service.h"

#include "framework/registry.h"
#include "base/global.h"

Json DeviceInfo::toJson() const
{
    return Json{{"deviceModel", toStdString(deviceModel)},
                {"appVersion", toStdString(appVersion)},
                {"platform", toStdString(platform)}};
}

DeviceInfoService *DeviceInfoService::to()
{
    return Registry::instance().find<DeviceInfoService>();
}

DeviceInfo DeviceInfoService::getDeviceInfo()
{
    if (!m_info)
        m_info = DeviceInfo{QStringLiteral("macOS Device"), Global::versionName, QStringLiteral("macOS")};
    return *m_info;
}
