#include "base/sp_service.h"
#include "desktop_fixture.h"
#include "framework/registry.h"
#include "platform/local_notifications.h"
#include "platform/notification_permission.h"
#include "shell/study_reminder_service.h"
#include "test_support.h"

#include <QTest>

#include <memory>

namespace {
constexpr qint64 minuteMs = 60'000;
const QString reminderTitle = QStringLiteral("🦢 雀言坊学习提醒");

LocalNotifications *notifications()
{
    return LocalNotifications::instance();
}

} // namespace

// The daily reminder at the chosen minute of the user's own clock (the
// tests run on Europe/Berlin time, which has summer time), and the test
// reminder, through the desktop's notification service.
class TestStudyReminder : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopFixture> m_fixture;

    FakeNotificationService &desktop() { return m_fixture->desktop.notifications; }

    StudyReminderService *start(const QDateTime &now, int hour = 20, int minute = 0, bool enabled = false)
    {
        m_fixture = std::make_unique<DesktopFixture>(now);
        SpService *store = m_fixture->store();
        store->setBool(StudyReminderService::storedEnabled.key(), enabled);
        store->setInt(StudyReminderService::storedHour.key(), hour);
        store->setInt(StudyReminderService::storedMinute.key(), minute);
        return Registry::instance().put<StudyReminderService>(new StudyReminderService);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!FakeDesktop::hasBus())
            QSKIP("needs a private session bus (run under dbus-run-session)");
        QCOMPARE(QDateTime(QDate(2025, 3, 30), QTime(12, 0)).offsetFromUtc(), 7200); // Europe/Berlin, summer
    }
    void cleanup() { m_fixture.reset(); }

    void scheduling_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QDateTime>("first");
        QTest::addRow("a second before") << local(2025, 3, 9, 19, 59, 59) << 20 << 0 << local(2025, 3, 9, 20);
        QTest::addRow("on the minute") << local(2025, 3, 9, 20, 0, 0) << 20 << 0 << local(2025, 3, 9, 20);
        QTest::addRow("a second after") << local(2025, 3, 9, 20, 0, 1) << 20 << 0 << local(2025, 3, 10, 20);
        QTest::addRow("before midnight for a time after it") << local(2025, 3, 9, 23, 30) << 0 << 15
                                                              << local(2025, 3, 10, 0, 15);
        QTest::addRow("after midnight") << local(2025, 3, 10, 0, 5) << 0 << 15 << local(2025, 3, 10, 0, 15);
        QTest::addRow("the last minute of the year") << local(2025, 12, 31, 23, 59, 30) << 23 << 59
                                                     << local(2026, 1, 1, 23, 59);
        QTest::addRow("summer time starts overnight") << local(2025, 3, 29, 21) << 20 << 0 << local(2025, 3, 30, 20);
        // 02:30 does not exist on that day: the clock jumps from 02:00 to 03:00.
        QTest::addRow("a time the clock skips") << local(2025, 3, 30, 1) << 2 << 30 << local(2025, 3, 30, 3);
    }

    void scheduling()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QDateTime, first);
        StudyReminderService *service = start(now, hour, minute);
        QVERIFY(!notifications()->nextShowing(StudyReminderService::dailyId).isValid());
        QVERIFY(finished(service->setReminderEnabled(true)));
        QCOMPARE(notifications()->nextShowing(StudyReminderService::dailyId), first);
        QCOMPARE(m_fixture->store()->getBool(StudyReminderService::storedEnabled.key()), true);

        // Not a moment early, then on time.
        const qint64 wait = first.toMSecsSinceEpoch() - now.toMSecsSinceEpoch();
        if (wait > 0) {
            m_fixture->clock.advance(wait - 1);
            QTest::qWait(20);
            QVERIFY(desktop().shown.isEmpty());
        }
        m_fixture->clock.advance(wait > 0 ? 1 : 0);
        QTRY_COMPARE(desktop().shown.size(), 1);
        const FakeNotificationService::Shown shown = desktop().shown.constFirst();
        QCOMPARE(shown.atMs, first.toMSecsSinceEpoch());
        QCOMPARE(shown.summary, reminderTitle);
        QCOMPARE(shown.body, StudyReminderService::messageFor(now.date()));
    }

    // Each day at the same time of day on the user's clock, also across the
    // change to summer time (that day is 23 hours long).
    void repeatsDaily()
    {
        StudyReminderService *service = start(local(2025, 3, 28, 12), 20, 0, true);
        QTRY_VERIFY(notifications()->nextShowing(StudyReminderService::dailyId).isValid());
        QCOMPARE(service->reminderEnabled(), true);
        const QList<QDateTime> expected{local(2025, 3, 28, 20), local(2025, 3, 29, 20), local(2025, 3, 30, 20),
                                        local(2025, 3, 31, 20)};
        for (qsizetype i = 0; i < expected.size(); ++i) {
            m_fixture->clock.advance(expected.at(i).toMSecsSinceEpoch() - m_fixture->clock.nowMs());
            QTRY_COMPARE(desktop().shown.size(), i + 1);
            // The next day's showing replaces this one only once the program knows its number.
            DesktopFixture::waitForAnswers();
            QCOMPARE(QDateTime::fromMSecsSinceEpoch(desktop().shown.at(i).atMs), expected.at(i));
            QCOMPARE(notifications()->nextShowing(StudyReminderService::dailyId), expected.at(i).addDays(1));
        }
        // The body was fixed when it was scheduled, and the day's reminder replaces the one before.
        QCOMPARE(desktop().shown.at(3).body, StudyReminderService::messageFor(QDate(2025, 3, 28)));
        QCOMPARE(desktop().shown.at(3).replaces, desktop().shown.at(0).id);
    }

    // A machine asleep at the time shows the reminder when it wakes, once.
    void lateAfterSleep()
    {
        start(local(2025, 3, 9, 12), 20, 0, true);
        QTRY_VERIFY(notifications()->nextShowing(StudyReminderService::dailyId).isValid());
        // The wall clock jumps past the time while no timer ran.
        m_fixture->clock.set(local(2025, 3, 11, 9).toMSecsSinceEpoch());
        m_fixture->clock.advance(LocalNotifications::checkIntervalMs);
        QTRY_COMPARE(desktop().shown.size(), 1);
        QCOMPARE(notifications()->nextShowing(StudyReminderService::dailyId), local(2025, 3, 11, 20));
    }

    void testReminder()
    {
        StudyReminderService *service = start(local(2025, 3, 9, 12), 20, 0, true);
        QTRY_VERIFY(notifications()->nextShowing(StudyReminderService::dailyId).isValid());
        QVERIFY(finished(service->sendTestReminder()));
        QTRY_COMPARE(desktop().shown.size(), 1);
        QCOMPARE(desktop().shown.constFirst().summary, reminderTitle);
        // 20250309 leaves 9 when divided by 25: the tenth message.
        QCOMPARE(desktop().shown.constFirst().body, u"🎪 您的俄语单词正在举办\"复习派对\"，快来参加吧！"_qs);
        QCOMPARE(notifications()->nextShowing(StudyReminderService::dailyId), local(2025, 3, 9, 20));

        // Switching off cancels the daily one and closes it, but leaves the test reminder.
        m_fixture->clock.advance(8 * 3'600'000LL);
        QTRY_COMPARE(desktop().shown.size(), 2);
        // Closing it needs the number the desktop gave it.
        DesktopFixture::waitForAnswers();
        const uint daily = desktop().shown.at(1).id;
        QVERIFY(finished(service->setReminderEnabled(false)));
        QVERIFY(!notifications()->nextShowing(StudyReminderService::dailyId).isValid());
        QTRY_COMPARE(desktop().closed, QList<uint>{daily});
        m_fixture->clock.advance(2 * 24 * 3'600'000LL);
        QTest::qWait(20);
        QCOMPARE(desktop().shown.size(), 2);
    }

    void invalidTime_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addRow("24:0") << 24 << 0;
        QTest::addRow("7:60") << 7 << 60;
        QTest::addRow("-1:30") << -1 << 30;
        QTest::addRow("8:-1") << 8 << -1;
    }

    void invalidTime()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        StudyReminderService *service = start(local(2025, 3, 9, 12), 21, 15, true);
        QTRY_VERIFY(notifications()->nextShowing(StudyReminderService::dailyId).isValid());
        QVERIFY(finished(service->setReminderTime(hour, minute)));
        QCOMPARE(service->reminderHour(), 21);
        QCOMPARE(service->reminderMinute(), 15);
        QCOMPARE(m_fixture->store()->getInt(StudyReminderService::storedHour.key()), 21);
        QCOMPARE(notifications()->nextShowing(StudyReminderService::dailyId), local(2025, 3, 9, 21, 15));
    }

    // While off, a new time is only stored; switching on schedules it.
    void timeChangedWhileOff()
    {
        StudyReminderService *service = start(local(2025, 3, 9, 12));
        QCOMPARE(service->reminderHour(), 20);
        QVERIFY(finished(service->setReminderTime(7, 30)));
        QVERIFY(!notifications()->nextShowing(StudyReminderService::dailyId).isValid());
        QCOMPARE(m_fixture->store()->getInt(StudyReminderService::storedHour.key()), 7);
        QCOMPARE(m_fixture->store()->getInt(StudyReminderService::storedMinute.key()), 30);
        QVERIFY(finished(service->setReminderEnabled(true)));
        QCOMPARE(notifications()->nextShowing(StudyReminderService::dailyId), local(2025, 3, 10, 7, 30));
        // While on, a new time moves the schedule.
        QVERIFY(finished(service->setReminderTime(18, 5)));
        QCOMPARE(notifications()->nextShowing(StudyReminderService::dailyId), local(2025, 3, 9, 18, 5));
    }

    // A fresh install: off at 20:00; stored times out of range keep the defaults.
    void storedSettings_data()
    {
        QTest::addColumn<qint64>("hour"); // -2: not stored
        QTest::addColumn<qint64>("minute");
        QTest::addColumn<int>("loadedHour");
        QTest::addColumn<int>("loadedMinute");
        QTest::addRow("fresh install") << qint64(-2) << qint64(-2) << 20 << 0;
        QTest::addRow("stored") << qint64(6) << qint64(45) << 6 << 45;
        QTest::addRow("out of range") << qint64(99) << qint64(0) << 20 << 0;
    }

    void storedSettings()
    {
        QFETCH(qint64, hour);
        QFETCH(qint64, minute);
        QFETCH(int, loadedHour);
        QFETCH(int, loadedMinute);
        m_fixture = std::make_unique<DesktopFixture>(local(2025, 3, 9, 12));
        if (hour != -2) {
            m_fixture->store()->setInt(StudyReminderService::storedHour.key(), hour);
            m_fixture->store()->setInt(StudyReminderService::storedMinute.key(), minute);
        }
        auto *service = Registry::instance().put<StudyReminderService>(new StudyReminderService);
        QCOMPARE(service->reminderEnabled(), false);
        QCOMPARE(service->reminderHour(), loadedHour);
        QCOMPARE(service->reminderMinute(), loadedMinute);
    }

    // Without a notification service nothing is scheduled, and the schedule
    // that stood is neither cancelled nor moved.
    void withoutNotificationService()
    {
        m_fixture = std::make_unique<DesktopFixture>(local(2025, 3, 9, 12), false);
        auto *service = Registry::instance().put<StudyReminderService>(new StudyReminderService);
        QVERIFY(finished(service->setReminderEnabled(true)));
        QVERIFY(!notifications()->nextShowing(StudyReminderService::dailyId).isValid());
        QVERIFY(finished(service->sendTestReminder()));
        QTest::qWait(50);
        QVERIFY(desktop().shown.isEmpty());
    }
};

QY_REGISTER_TEST(TestStudyReminder);
#include "tst_study_reminder.moc"
