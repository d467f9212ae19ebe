#pragma once

#include "base/stored_entry.h"
#include "domain/announcements/announcement_api.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QCoroTask>
#include <QStringList>

class HttpUtils;

// Which announcements the user has not opened yet: the ids found on the
// first page of published announcements that were created after the
// previous check, kept in the store for the device (every account shares
// them, signing out keeps them). Registered when the application root is built.
class AnnouncementService : public Controller, public AppWide<AnnouncementService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    // In the order they were first found unread, each once.
    QY_READONLY_PROPERTY(QStringList, unreadIds, setUnreadIds)
    QY_READONLY_PROPERTY(int, unreadCount, setUnreadCount, 0)

public:
    // `http` defaults to the shared client.
    explicit AnnouncementService(HttpUtils *http = nullptr, QObject *parent = nullptr);

    static inline const StoredValue<QStringList> storedUnread{"unread_announcements"}; // ids
    static inline const StoredValue<QString> storedCheckTime{"last_announcement_check_time"}; // local ISO 8601
    static constexpr int checkPageSize = 50;
    // How far back the first check on a device looks.
    static constexpr qint64 firstLookBackMicros = 86'400LL * 1'000'000;

    // Adds the announcements created since the last successful check; a
    // failed check changes and writes nothing. Never fails towards the caller.
    QCoro::Task<> checkUnreadAnnouncements();
    // Removes `id` and writes the list; an id that is not unread writes nothing.
    Q_INVOKABLE void markAsRead(const QString &id);
    Q_INVOKABLE bool isUnread(const QString &id) const { return unreadIds().contains(id); }
    Q_INVOKABLE int getUnreadCount() const { return unreadCount(); }

protected:
    void onInit() override;

private:
    void loadUnreadState();
    void replaceUnread(const QStringList &ids);
    // The moment the new ids are measured against: the stored check time, or
    // a day before `nowMicros` when there is none that can be read.
    qint64 referenceMicros(const QString &stored, qint64 nowMicros) const;

    AnnouncementApi m_api;
};
