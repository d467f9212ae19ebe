/*
 * Loads, saves and replaces the walkman settings as JSON in the key-value store. The copy in
 * memory is what callers read, and a load changes it only after the stored text has parsed in
 * full.
 */
#include "walkman_config_manager.h"

#include "base/sp_service.h"
#include "base/stored_json.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

namespace {
const QString walkmanConfigTag = QStringLiteral("WalkmanConfigManager");
}

void WalkmanConfigManager::loadConfig()
{
    SpService *store = SpService::to();
    // A missing store counts as an empty one, so both end in the quiet return below.
    const DecodedJson stored = store ? readStoredJson(*store, storeKey) : DecodedJson{Json(), DecodedJson::Empty};
    if (stored.fault == DecodedJson::Empty || stored.overBounds())
        return;
    const Result<WalkmanConfig> read = stored ? WalkmanConfig::fromJson(stored.value)
                                              : Result<WalkmanConfig>::failure(QStringLiteral("不是 JSON"));
    if (!read) {
        LogUtils::printLog(walkmanConfigTag, u"加载配置失败: " + read.error());
        return;
    }
    m_config = read.value();
    LogUtils::printLog(walkmanConfigTag, u"加载配置成功: " + jsonText(m_config.toJson()));
    Q_EMIT configChanged();
}

bool WalkmanConfigManager::saveConfig()
{
    SpService *store = SpService::to();
    if (!store || !store->setString(storeKey, jsonText(m_config.toJson()))) {
        LogUtils::printLog(walkmanConfigTag, QStringLiteral("保存配置失败: 存储不可用"));
        return false;
    }
    LogUtils::printLog(walkmanConfigTag, QStringLiteral("保存配置成功"));
    return true;
}

void WalkmanConfigManager::updateConfig(const WalkmanConfig &config)
{
    // Must be compared before the assignment: afterwards both sides are equal and configChanged
    // would not fire.
    const bool changed = config != m_config;
    m_config = config;
    saveConfig();
    ToastUtils::showSuccess(QStringLiteral("设置已保存"));
    if (changed)
        Q_EMIT configChanged();
}
