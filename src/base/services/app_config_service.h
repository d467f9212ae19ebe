#pragma once

#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/registry.h"

#include <QPointer>

#include <QCoroTask>

#include <optional>

class HttpUtils;
class UserManager;
struct ConfigBean;

// Keeps the last configuration record the server sent.
class ConfigManager
{
public:
    static ConfigManager &instance();
    // Stores the record as "appConfig" (written only; nothing reads it back).
    void updateConfig(const ConfigBean &config);

    static const StoredRecord<ConfigBean> stored;
};

// The application configuration: fetched at most once per five minutes and
// never twice at the same time; its user part refreshes the session.
class AppConfigService : public Controller, public AppWide<AppConfigService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    explicit AppConfigService(HttpUtils *http, UserManager *users = nullptr, QObject *parent = nullptr);

    // Never fails towards the caller; callers need not wait.
    QCoro::Task<> requestAppConfig();

    bool isRequesting() const { return m_isRequesting; }

    // Counted from the start of the last request, successful or not.
    static constexpr qint64 intervalMs = 300'000;

private:
    QPointer<HttpUtils> m_http;
    QPointer<UserManager> m_users;
    bool m_sharedUsers;
    bool m_isRequesting = false;
    std::optional<qint64> m_lastRequestMs;
};
