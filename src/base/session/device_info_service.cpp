#include "device_info_service.h"

#include "framework/registry.h"
#include "platform/package_info.h"

Json DeviceInfo::toJson() const
{
    return Json{{"deviceModel", toStdString(deviceModel)},
                {"appVersion", toStdString(appVersion)},
                {"platform", toStdString(platform)}};
}


DeviceInfo DeviceInfoService::getDeviceInfo()
{
    if (!m_info)
        m_info = DeviceInfo{QStringLiteral("macOS Device"), PackageInfo::app().version, QStringLiteral("macOS")};
    return *m_info;
}
