#pragma once

#include "base/services/update_config_model.h"
#include "framework/controller.h"
#include "framework/registry.h"

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <optional>

// The update check. The configuration is fetched, decoded and logged; this
// platform never prompts. A plain request: none of the application server's
// headers, no envelope.
class UpdateService : public Controller, public AppWide<UpdateService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    explicit UpdateService(QObject *parent = nullptr);
    // `configAddress` empty: the web site setting + "/gx.json" at each fetch.
    UpdateService(QString configAddress, std::chrono::milliseconds timeout, QObject *parent = nullptr);

    QString getCurrentVersion() const;
    // Nothing on any failure (logged).
    QCoro::Task<std::optional<UpdateConfigModel>> fetchUpdateConfig();
    QCoro::Task<> checkAndHandleUpdate();
    // Whether a prompt was shown: always false here.
    QCoro::Task<bool> silentCheckUpdate();

    static constexpr std::chrono::milliseconds defaultTimeout{10'000};

private:
    QString configAddress() const;

    QString m_configAddress;
    std::chrono::milliseconds m_timeout;
};
