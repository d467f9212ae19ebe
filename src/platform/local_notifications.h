#pragma once

#include "framework/result.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTime>

class ClockTimer;

// Local notifications on the desktop, shown by the notification service of
// the session bus (org.freedesktop.Notifications) under the program's desktop
// entry. The desktop keeps no schedule for a program, so daily notifications
// are timed here, on the user's time zone, while the program runs; whoever
// schedules arms them again at the next start.
class LocalNotifications : public QObject
{
    Q_OBJECT

public:
    static LocalNotifications *instance();

    // Ready once the session bus is reached; a failure without one.
    Status initialize();
    bool isInitialized() const { return m_initialized; }

    // Shows at once, in place of what `id` showed before. Fails without a bus
    // or when the notification service does not take it.
    QCoro::Task<Status> show(int id, QString title, QString body);
    // Shows at `first`, then every day at that time of day on the user's
    // clock (so a change to or from summer time keeps the hour); replaces an
    // earlier schedule of `id`.
    void scheduleDaily(int id, const QString &title, const QString &body, const QDateTime &first);
    // Forgets the schedule of `id` and closes what it shows.
    void cancel(int id);
    // When `id` is shown next; invalid without a schedule.
    QDateTime nextShowing(int id) const;

    // `at` on `day` by the user's clock; a time that the clock skips that day
    // (the start of summer time) becomes the first minute after the gap.
    static QDateTime onLocalClock(QDate day, QTime at);

    // A schedule looks at the wall clock at least this often, so a suspended
    // machine or a changed clock shows it when due, not a sleep later.
    static constexpr qint64 checkIntervalMs = 60'000;
    static constexpr int busTimeoutMs = 5000;

private:
    struct Schedule
    {
        QString title;
        QString body;
        QTime timeOfDay;
        QDateTime due;
        QPointer<ClockTimer> timer;
    };

    explicit LocalNotifications(QObject *parent = nullptr);
    void check(int id);
    void arm(Schedule &schedule);
    void close(int id);

    QHash<int, Schedule> m_schedules;
    // Our ids → the notification service's, to replace and close them.
    QHash<int, uint> m_shown;
    // Grows with every cancel of an id: a showing that was under way then is closed when it lands.
    QHash<int, quint64> m_epochs;
    bool m_initialized = false;
};
