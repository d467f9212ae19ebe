#pragma once

#include "framework/result.h"

#include <QCoroTask>
#include <QString>

#include <functional>

// The notification permission of the desktop. The desktop has no permission
// prompt: notifications are "granted" while a notification service
// (org.freedesktop.Notifications) is on the session bus or can be started by
// it, and "denied" otherwise. Reading asks the bus without blocking.
class NotificationPermission
{
public:
    enum class Status { granted, denied, permanentlyDenied, restricted };
    using StatusSource = std::function<QCoro::Task<Result<Status>>()>;

    static QCoro::Task<Result<Status>> status();
    // Nothing to ask on the desktop: the answer is the status as it is now.
    static QCoro::Task<Result<Status>> request();

    // Where the status comes from; an empty source restores the session bus.
    // Returns the source it replaces.
    static StatusSource setStatusSource(StatusSource source);
    static QCoro::Task<Result<Status>> fromSessionBus();

    static constexpr int busTimeoutMs = 2000;
};
