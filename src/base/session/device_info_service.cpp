#include "device_info_service.h"

#include "base/global.h"
#include "framework/registry.h"

Json DeviceInfo::toJson() const
{
    return Json{{"deviceModel", toStdString(deviceModel)},
                {"appVersion", toStdString(appVersion)},
                {"platform", toStdString(platform)}};
}


DeviceInfo DeviceInfoService::getDeviceInfo()
{
    if (!m_info)
        m_info = DeviceInfo{QStringLiteral("macOS Device"), Global::versionName, QStringLiteral("macOS")};
    return *m_info;
}
