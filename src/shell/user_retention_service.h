#pragma once

#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "shell/churn_stage.h"
#include "shell/notification_access.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QPointer>

#include <optional>

class UserManager;

// One re-engagement notification per stage of absence: the check at start
// notifies a stage that differs from the last one notified.
class UserRetentionService : public Controller, public AppWide<UserRetentionService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, retentionNotificationEnabled, setEnabledValue, true)

public:
    // `users` gives the nickname; null: the program's session.
    explicit UserRetentionService(UserManager *users = nullptr, QObject *parent = nullptr);

    const std::optional<QDateTime> &lastNotificationTime() const { return m_lastNotificationTime; }
    const std::optional<ChurnStage> &lastNotifiedStage() const { return m_lastStage; }

    // Notifies the user's stage of absence unless it is the stage notified
    // last, or notifications are off or not permitted. Never fails.
    QCoro::Task<> checkAndSendRetentionNotification();
    // The message of `stage` for the local date `day`.
    QString generateRetentionMessage(ChurnStage stage, QDate day) const;
    QString generateRetentionMessage(ChurnStage stage) const;
    static QString titleOf(ChurnStage stage);
    Q_INVOKABLE void setRetentionNotificationEnabled(bool enabled);
    // Forgets the last notification and its stage and removes their keys.
    QCoro::Task<> resetNotificationHistory();

    static constexpr int notificationId = 200;
    static inline const StoredValue<bool> storedEnabled{"retention_notification_enabled", true};
    static inline const StoredValue<qint64> storedLastTime{"last_retention_notification_time"}; // ms since the epoch
    static inline const StoredValue<qint64> storedLastStage{"last_retention_stage", -1};

protected:
    void onInit() override;

private:
    QCoro::Task<> sendRetentionNotification(ChurnStage stage);
    UserManager *users() const;

    QPointer<UserManager> m_users;
    bool m_sharedUsers;
    NotificationChannel m_channel{QStringLiteral("UserRetentionService")};
    std::optional<QDateTime> m_lastNotificationTime;
    std::optional<ChurnStage> m_lastStage;
};
