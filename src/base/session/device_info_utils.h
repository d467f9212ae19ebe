#pragma once

#include "platform/device_info.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The machine as the request headers and feedback describe it.
struct DeviceInfoData
{
    QString deviceName;
    QString systemVersion;
    QString deviceModel;
};

// Asks the platform once and keeps the answer (or the fallback) for the
// rest of the process.
class DeviceInfoUtils
{
public:
    using Source = std::function<std::optional<PlatformDeviceInfo>()>;

    explicit DeviceInfoUtils(Source source = &PlatformDeviceInfo::query);
    static DeviceInfoUtils &instance();

    DeviceInfoData getDeviceInfo();
    // "deviceName", "deviceModel", "systemVersion", each percent-encoded as a URI component.
    QHash<QString, QString> getDeviceInfoHeaders();

    // UTF-8 bytes; letters, digits and - _ . ! ~ * ' ( ) stay, the rest becomes %XX.
    static QString encodeUriComponent(const QString &text);

private:
    Source m_source;
    std::optional<DeviceInfoData> m_kept;
};
