#pragma once

#include "base/model/json_fields.h"
#include "framework/controller.h"
#include "framework/registry.h"

#include <QString>

#include <optional>

struct DeviceInfoData;

// The device as feedback describes it: the machine's model and the system
// it runs, "Linux (Debian GNU/Linux 12 (bookworm))".
struct DeviceInfo
{
    QString deviceModel;
    QString appVersion;
    QString platform;

    Json toJson() const;
    static DeviceInfo of(const DeviceInfoData &machine, const QString &appVersion);
};

// Device information for feedback; created on first use.
class DeviceInfoService : public Controller, public AppWide<DeviceInfoService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
    DeviceInfo getDeviceInfo();

protected:
    void onInit() override { getDeviceInfo(); }

private:
    std::optional<DeviceInfo> m_info;
};
