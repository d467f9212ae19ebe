#pragma once

#include "fake_clock.h"
#include "fake_desktop.h"
#include "patient_waits.h"
#include "platform/notification_permission.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class FeedsController;
class HttpUtils;
class SpService;
class UserManager;

// A fresh key-value store, virtual time from `now` (local) and the fake
// desktop on the private bus; the notification permission as the bus tells
// it. Drop it in cleanup(): the notifications the test scheduled go with it.
class DesktopFixture
{
public:
    explicit DesktopFixture(const QDateTime &now, bool desktopServices = true);
    ~DesktopFixture();

    SpService *store() const { return m_store; }
    // Returns once the desktop's answers to all the program sent so far have
    // reached the program (the fake records a call before its answer is
    // back), and so once the fake has had every call and signal sent before.
    static void waitForAnswers();
    FakeClock clock;
    FakeDesktop desktop;

private:
    QTemporaryDir m_dir;
    SpService *m_store = nullptr;
    NotificationPermission::StatusSource m_previousSource;
};

// Whether `task` finished within the usual wait of QTRY_*.
template<typename T>
bool finished(QCoro::Task<T> &&task)
{
    auto done = std::make_shared<bool>(false);
    QCoro::connect(std::move(task), qApp, [done] { *done = true; });
    return QTest::qWaitFor([done] { return *done; }, TestSupport::patienceMs);
}

// The design services that pages draw with, on a desktop that prefers light.
void registerPageServices();

// A local date and time, for the rows of a table.
inline QDateTime local(int year, int month, int day, int hour = 10, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The feeds tab's controller for a test that opens "/home": its requests go
// out with a session of their own (no keyring to wait for on the private
// bus) and are not retried.
class QuietFeeds
{
public:
    QuietFeeds();
    ~QuietFeeds();

private:
    std::unique_ptr<UserManager> m_users;
    std::unique_ptr<HttpUtils> m_http;
};
