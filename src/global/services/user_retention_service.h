#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QCoroTask>

// Re-engagement notifications for users who stayed away.
class UserRetentionService : public Controller, public AppWide<UserRetentionService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_PROPERTY(bool, notificationsEnabled, setNotificationsEnabled, true)

public:
    using Controller::Controller;

    // Nothing is sent until the notifications exist; never fails.
    QCoro::Task<> checkAndSendRetentionNotification() { co_return; }
};
