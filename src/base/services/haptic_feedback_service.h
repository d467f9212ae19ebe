#pragma once

#include "base/stored_entry.h"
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

    static inline const StoredValue<bool> storedEnabled{"haptic_feedback_enabled", true};

Q_SIGNALS:
    void impact(const QString &strength);

protected:
    void onInit() override;
};
