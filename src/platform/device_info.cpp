#include "device_info.h"

#include <QFile>
#include <QSysInfo>

namespace {
QString firmwareText(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}
} // namespace

std::optional<PlatformDeviceInfo> PlatformDeviceInfo::query()
{
    PlatformDeviceInfo info;
    info.computerName = QSysInfo::machineHostName();
    if (info.computerName.isEmpty())
        return std::nullopt;
    // The firmware's product name is the closest a PC has to a model identifier.
    info.modelIdentifier = firmwareText("/sys/class/dmi/id/product_name");
    if (info.modelIdentifier.isEmpty())
        info.modelIdentifier = QSysInfo::currentCpuArchitecture();
    info.releaseText = QSysInfo::prettyProductName();
    return info;
}
