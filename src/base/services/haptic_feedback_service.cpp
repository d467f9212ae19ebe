/*
 * Loads the haptic flag from the store at init and emits impact only while it is on. Toggling
 * changes the flag in memory first, then writes it back.
 */
#include "haptic_feedback_service.h"

#include "base/sp_service.h"
#include "framework/registry.h"
#include "logging/log_utils.h"

namespace {
const QString hapticFeedbackServiceTag = QStringLiteral("HapticFeedbackService");

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace


void HapticFeedbackService::onInit()
{
    SpService *sp = SpService::to();
    // Without a store the flag keeps its declared default, true, so impacts are still emitted.
    if (!sp) {
        LogUtils::printLog(hapticFeedbackServiceTag, QStringLiteral("加载震动设置失败: 存储未就绪"));
        return;
    }
    setIsHapticEnabled(storedEnabled.read(sp));
    LogUtils::printLog(hapticFeedbackServiceTag, u"加载震动设置: " + flagText(isHapticEnabled()));
}

void HapticFeedbackService::lightImpact()
{
    if (isHapticEnabled())
        Q_EMIT impact(QStringLiteral("light"));
}

void HapticFeedbackService::mediumImpact()
{
    if (isHapticEnabled())
        Q_EMIT impact(QStringLiteral("medium"));
}

void HapticFeedbackService::toggleHaptic()
{
    setIsHapticEnabled(!isHapticEnabled());
    // A null store makes write return false; the flipped flag still holds for this run.
    if (storedEnabled.write(SpService::to(), isHapticEnabled()))
        LogUtils::printLog(hapticFeedbackServiceTag, u"保存震动设置: " + flagText(isHapticEnabled()));
    else
        LogUtils::printLog(hapticFeedbackServiceTag, QStringLiteral("保存震动设置失败: 存储不可用"));
    // Switching on is confirmed by one impact; switching off emits none.
    if (isHapticEnabled())
        mediumImpact();
}
