#pragma once

#include "framework/result.h"
#include "platform/notification_permission.h"

#include <QCoroTask>
#include <QString>

class LocalNotifications;

// What the services that post notifications share.
namespace NotificationAccess {

struct Answer
{
    // The status after the request, when one was made.
    NotificationPermission::Status status = NotificationPermission::Status::denied;
    bool requested = false;
    bool granted() const { return status == NotificationPermission::Status::granted; }
};

// Reads the permission's status and, when it is denied, asks for it.
QCoro::Task<Result<Answer>> requestIfDenied();

} // namespace NotificationAccess

// The notification platform as one service holds it: taken at the first use,
// ready after the first initialisation that works; a failed one is tried
// again at the next use.
class NotificationChannel
{
public:
    explicit NotificationChannel(QString tag) : m_tag(std::move(tag)) {}

    // Initialises when not ready yet; logs the outcome under the owner's tag.
    bool ensureReady();
    bool isReady() const { return m_ready; }
    // Null until the first use.
    LocalNotifications *platform() const { return m_platform; }

private:
    QString m_tag;
    LocalNotifications *m_platform = nullptr;
    bool m_ready = false;
};
