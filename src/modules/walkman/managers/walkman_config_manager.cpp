/*
 * Keeps the settings in memory as the working copy and moves them to and from the store as one
 * record. Loading replaces that copy only when the store yields a readable value, while an update
 * replaces it first and then writes it out.
 */
#include "walkman_config_manager.h"

#include "base/sp_service.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

namespace {
const QString walkmanConfigTag = QStringLiteral("WalkmanConfigManager");
}

void WalkmanConfigManager::loadConfig()
{
    const std::optional<WalkmanConfig> read = stored.read(SpService::to());
    if (!read)
        return;
    m_config = *read;
    LogUtils::printLog(walkmanConfigTag, u"加载配置成功: " + jsonText(m_config.toJson()));
    Q_EMIT configChanged();
}

bool WalkmanConfigManager::saveConfig()
{
    if (!stored.write(SpService::to(), m_config)) {
        LogUtils::printLog(walkmanConfigTag, QStringLiteral("保存配置失败: 存储不可用"));
        return false;
    }
    LogUtils::printLog(walkmanConfigTag, QStringLiteral("保存配置成功"));
    return true;
}

void WalkmanConfigManager::updateConfig(const WalkmanConfig &config)
{
    // Compared before the assignment, which would make both sides equal and leave configChanged
    // unsent.
    const bool changed = config != m_config;
    m_config = config;
    saveConfig();
    ToastUtils::showSuccess(QStringLiteral("设置已保存"));
    if (changed)
        Q_EMIT configChanged();
}
