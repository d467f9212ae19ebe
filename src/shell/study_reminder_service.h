#pragma once

#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "shell/notification_access.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QStringList>

// The daily study reminder at the time the user chose, on the user's own
// time zone, and the test reminder that shows at once.
class StudyReminderService : public Controller, public AppWide<StudyReminderService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, reminderEnabled, setReminderEnabledValue, false)
    QY_READONLY_PROPERTY(int, reminderHour, setReminderHourValue, 20)
    QY_READONLY_PROPERTY(int, reminderMinute, setReminderMinuteValue, 0)

public:
    using Controller::Controller;

    // Each never fails; what goes wrong is logged.
    QCoro::Task<> setReminderEnabled(bool enabled);
    // An hour outside 0 to 23 or a minute outside 0 to 59 changes nothing.
    QCoro::Task<> setReminderTime(int hour, int minute);
    // Cancels the daily reminder and, while it is on, schedules it again.
    QCoro::Task<> scheduleReminder();
    QCoro::Task<> sendTestReminder();
    QCoro::Task<bool> ensureNotificationPermission();

    // The moment the reminder is scheduled for when it is set at `now`: today
    // at the chosen time, or tomorrow when that has passed.
    QDateTime firstReminderAfter(const QDateTime &now) const;
    static QString messageFor(QDate day);
    static const QStringList &messages();

    static constexpr int dailyId = 100;
    static constexpr int testId = 999;
    static inline const StoredValue<bool> storedEnabled{"studyReminderEnabled", false};
    static inline const StoredValue<qint64> storedHour{"studyReminderHour", 20};
    static inline const StoredValue<qint64> storedMinute{"studyReminderMinute", 0};

protected:
    void onInit() override;

private:
    QCoro::Task<> initialize();
    // The permission and the platform that both reminders need; false with
    // the matching line logged.
    QCoro::Task<bool> canNotify(QString refused, QString notReady);
    void loadReminderSettings();
    void saveReminderSettings();

    NotificationChannel m_channel{QStringLiteral("StudyReminderService")};
};
