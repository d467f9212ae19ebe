/*
 * Describes the machine for feedback by combining the device data with the app version. The
 * service builds the description once, at start-up or on an earlier request, and returns the kept
 * copy afterwards.
 */
#include "device_info_service.h"

#include "base/session/device_info_utils.h"
#include "framework/registry.h"
#include "platform/package_info.h"

#include <QSysInfo>

Json DeviceInfo::toJson() const
{
    return Json{{"deviceModel", toStdString(deviceModel)},
                {"appVersion", toStdString(appVersion)},
                {"platform", toStdString(platform)}};
}

DeviceInfo DeviceInfo::of(const DeviceInfoData &machine, const QString &appVersion)
{
    // The system this runs on; the request headers keep the server's own
    // "platform-system" value.
    static const QString system = QSysInfo::kernelType() == u"linux" ? QStringLiteral("Linux") : QSysInfo::kernelType();
    // "Unknown" is the fallback text of DeviceInfoUtils and counts as missing, like empty text. On
    // Linux with neither value known, the model becomes "Linux Device" and the platform plain
    // "Linux".
    const bool known = !machine.systemVersion.isEmpty() && machine.systemVersion != u"Unknown";
    const QString model = machine.deviceModel.isEmpty() || machine.deviceModel == u"Unknown" ? system + u" Device"
                                                                                              : machine.deviceModel;
    return DeviceInfo{model, appVersion, known ? system + u" (" + machine.systemVersion + u')' : system};
}

DeviceInfo DeviceInfoService::getDeviceInfo()
{
    // onInit() normally fills this; the check also serves a caller that comes earlier.
    if (!m_info)
        m_info = DeviceInfo::of(DeviceInfoUtils::instance().getDeviceInfo(), PackageInfo::app().version);
    return *m_info;
}
