#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

#include <QCoroTask>

// The application icon badge. Until the badge is shown, clearing has nothing to
// clear and the notification permission counts as granted.
class AppBadgeService : public Controller, public AppWide<AppBadgeService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

    QCoro::Task<> clearBadge() { co_return; }
    QCoro::Task<bool> ensureNotificationPermission() { co_return true; }
};
