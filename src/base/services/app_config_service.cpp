/*
 * Fetches the application configuration, stores it and passes its user part to the session.
 * requestAppConfig turns away overlapping or too early calls, awaits the answer, then hands a
 * successful record to ConfigManager, which writes it through withoutToken. The session update
 * takes the original record, token included.
 */
#include "app_config_service.h"

#include "base/apis/app_config_api.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "logging/log_utils.h"

namespace {
const QString appConfigServiceTag = QStringLiteral("AppConfigService");
}

ConfigManager &ConfigManager::instance()
{
    static ConfigManager manager;
    return manager;
}

namespace {
Json withoutToken(const ConfigBean &config)
{
    Json stored = config.toJson();
    // The token belongs to the keyring, not to the plain store.
    if (stored.contains("userDto") && stored["userDto"].is_object())
        stored["userDto"]["sessionToken"] = nullptr;
    return stored;
}
} // namespace

const StoredRecord<ConfigBean> ConfigManager::stored{"appConfig", &withoutToken};

void ConfigManager::updateConfig(const ConfigBean &config)
{
    stored.write(SpService::to(), config);
}

AppConfigService::AppConfigService(HttpUtils *http, UserManager *users, QObject *parent)
    : Controller(parent), m_http(http), m_users(users), m_sharedUsers(users == nullptr)
{
}


QCoro::Task<> AppConfigService::requestAppConfig()
{
    if (m_isRequesting) {
        LogUtils::printLog(appConfigServiceTag, QStringLiteral("已有请求在进行中，跳过重复请求"));
        co_return;
    }
    const qint64 now = Clock::current().nowMs();
    // With no earlier request the test is skipped. After one at 0 ms, a call at 299,999 is turned
    // away and one at 300,000 goes out.
    if (m_lastRequestMs && now - *m_lastRequestMs < intervalMs) {
        LogUtils::printLog(appConfigServiceTag,
            u"距离上次请求仅" + QString::number((now - *m_lastRequestMs) / 1000) + u"秒，使用缓存数据");
        co_return;
    }
    m_isRequesting = true;
    m_lastRequestMs = now;
    if (!m_http) {
        LogUtils::printLog(appConfigServiceTag, QStringLiteral("请求AppConfig异常: 网络客户端不可用"));
        m_isRequesting = false;
        co_return;
    }

    // The service may be destroyed during the wait, so no member may be touched before this
    // pointer is checked.
    QPointer self = this;
    const ApiResult<ConfigBean> response = co_await AppConfigApi(m_http).queryAppConfig();
    if (!self)
        co_return;
    // A success without a payload also gives null and is logged as a failure.
    if (const ConfigBean *config = response.isSuccess() ? response.data() : nullptr) {
        ConfigManager::instance().updateConfig(*config);
        // m_sharedUsers tells "no manager given" from "the given one is gone"; the latter skips
        // the update.
        UserManager *users = m_sharedUsers ? UserManager::instance() : m_users.data();
        if (config->userDto && users)
            users->updateUserInfoFromUserDto(config->userDto);
    } else {
        LogUtils::printLog(appConfigServiceTag, u"appConfig请求失败: code=" + response.codeText());
    }
    m_isRequesting = false;
}
