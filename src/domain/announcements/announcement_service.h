#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QCoroTask>
#include <QStringList>

// Unread announcements; registered when the application root is built.
// Holds its two observable values and nothing more yet.
class AnnouncementService : public Controller, public AppWide<AnnouncementService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(int, unreadCount, setUnreadCount, 0)
    QY_READONLY_PROPERTY(QStringList, unreadAnnouncementIds, setUnreadAnnouncementIds)

public:
    using Controller::Controller;

    // Never fails towards the caller.
    QCoro::Task<> checkUnreadAnnouncements() { co_return; }
};
