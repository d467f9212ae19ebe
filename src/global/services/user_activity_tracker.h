#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

#include <QCoroTask>

// Records when the user was last active.
class UserActivityTracker : public Controller, public AppWide<UserActivityTracker>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

    // Now becomes the last active and the last app-open time; stored when the
    // key-value store is registered. Never fails.
    QCoro::Task<> recordActivity();

    static constexpr const char *lastActiveKey = "last_active_time";
    static constexpr const char *lastAppOpenKey = "last_app_open_time";
};
