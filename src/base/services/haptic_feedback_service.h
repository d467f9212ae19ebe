#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

// Haptic taps the user can switch off. A desktop has no haptic motor, so an
// impact is only announced (`impact`), never felt.
class HapticFeedbackService : public Controller, public AppWide<HapticFeedbackService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, isHapticEnabled, setIsHapticEnabled, true)

public:
    using Controller::Controller;

    Q_INVOKABLE void lightImpact();
    Q_INVOKABLE void mediumImpact();
    Q_INVOKABLE void toggleHaptic();

    static constexpr const char *storageKey = "haptic_feedback_enabled";

Q_SIGNALS:
    void impact(const QString &strength);

protected:
    void onInit() override;
};
