#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// The desktop's side of the private session bus, on a connection of its own
// as separate processes would be: the notification service, the screen
// saver, and a launcher that listens for badge counts. Each call is recorded.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown
    {
        uint id;
        uint replaces;
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QVariantMap hints;
        qint64 atMs; // on the program's clock
    };
    QList<Shown> shown;
    QList<uint> closed;

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    uint m_next = 1;
};

class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QSet<uint> held;
    int inhibits = 0;

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason);
    void UnInhibit(uint cookie) { held.remove(cookie); }

private:
    uint m_next = 1;
};

class FakeLauncher : public QObject
{
    Q_OBJECT

public:
    struct Badge
    {
        QString uri;
        qint64 count;
        bool visible;
    };
    QList<Badge> badges;

public Q_SLOTS:
    void onUpdate(const QString &uri, const QVariantMap &properties);
};

class FakeDesktop
{
public:
    // `services`: whether the notification service and the screen saver own
    // their names (a desktop without them is still a bus).
    explicit FakeDesktop(bool services = true);
    ~FakeDesktop();

    static QDBusConnection bus();
    static bool hasBus();

    FakeNotificationService notifications;
    FakeScreenSaver screenSaver;
    FakeLauncher launcher;
};
