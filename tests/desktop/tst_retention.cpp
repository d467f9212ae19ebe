/*
 * Checks how a stored last active time becomes a churn stage, and how a stage becomes a desktop
 * notification. Test time comes from the fixture's clock, so an absence is made by storing a time
 * behind it or by advancing it. The tracker and the retention service meet through the registry
 * and the fixture's store. The retention tests therefore prepare the store, register both objects,
 * run a check and then look at what the fake notification service received and what history was
 * stored.
 */
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "desktop_fixture.h"
#include "framework/registry.h"
#include "platform/notification_permission.h"
#include "shell/user_activity_tracker.h"
#include "shell/user_retention_service.h"
#include "test_support.h"

#include <QTest>

#include <memory>

namespace {
constexpr qint64 hourMs = 3'600'000;
// The 64-bit type matters: 30 days are already 2,592,000,000 ms, more than a 32-bit int holds.
constexpr qint64 dayMs = 24 * hourMs;
using PermissionStatus = NotificationPermission::Status;

NotificationPermission::StatusSource fixedStatus(PermissionStatus status)
{
    // The captured status is read through the lambda object. This works because a QCoro task
    // starts running at once and there is no suspension before the co_return. With a co_await in
    // front, the lambda object would have to outlive the wait.
    return [status]() -> QCoro::Task<Result<PermissionStatus>> { co_return status; };
}

std::unique_ptr<UserManager> userNamed(const QString &nickname)
{
    auto users = std::make_unique<UserManager>(nullptr, nullptr);
    UserInfoBean user;
    user.userId = QStringLiteral("u1");
    user.nickname = nickname;
    users->updateLoginUserInfo(user);
    return users;
}
} // namespace

// How long the user stayed away, from the stored last active time.
class TestActivityTracker : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopFixture> m_fixture;

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<DesktopFixture>(local(2025, 3, 9)); }
    // Destroys the fixture before the next init() builds one. Without this, the assignment in
    // init() would construct the new fixture while the old one still existed.
    void cleanup() { m_fixture.reset(); }

    void stageByAbsence_data()
    {
        QTest::addColumn<qint64>("awayMs"); // -1: never active
        QTest::addColumn<qint64>("days");
        QTest::addColumn<ChurnStage>("stage");
        QTest::addRow("first start") << qint64(-1) << qint64(0) << ChurnStage::active;
        // Days are whole days rounded down: 71 hours give 2, which is still below the first
        // threshold. The later rows test each threshold from both sides, 1 ms short of it and
        // exactly on it.
        QTest::addRow("2 days 23 h") << 3 * dayMs - hourMs << qint64(2) << ChurnStage::active;
        QTest::addRow("3 days") << 3 * dayMs << qint64(3) << ChurnStage::days3;
        QTest::addRow("6 days") << 7 * dayMs - 1 << qint64(6) << ChurnStage::days3;
        QTest::addRow("7 days") << 7 * dayMs << qint64(7) << ChurnStage::days7;
        QTest::addRow("13 days") << 14 * dayMs - 1 << qint64(13) << ChurnStage::days7;
        QTest::addRow("14 days") << 14 * dayMs << qint64(14) << ChurnStage::days14;
        QTest::addRow("29 days") << 30 * dayMs - 1 << qint64(29) << ChurnStage::days14;
        QTest::addRow("30 days") << 30 * dayMs << qint64(30) << ChurnStage::days30;
        QTest::addRow("59 days") << 60 * dayMs - 1 << qint64(59) << ChurnStage::days30;
        QTest::addRow("60 days") << 60 * dayMs << qint64(60) << ChurnStage::longInactive;
        QTest::addRow("a year") << 365 * dayMs << qint64(365) << ChurnStage::longInactive;
        // A clock set back behind the last activity is no absence.
        QTest::addRow("clock set back") << -2 * dayMs << qint64(-2) << ChurnStage::active;
    }

    void stageByAbsence()
    {
        QFETCH(qint64, awayMs);
        QFETCH(qint64, days);
        QFETCH(ChurnStage, stage);
        // The value -1 is reserved for leaving the key unset, so no row can use it as a real
        // offset. Other negative values store a time ahead of the clock: -2 days gives now plus 2
        // days.
        if (awayMs != -1)
            m_fixture->store()->setInt(UserActivityTracker::storedLastActive.key(), m_fixture->clock.nowMs() - awayMs);
        auto *tracker = Registry::instance().put<UserActivityTracker>(new UserActivityTracker);
        QCOMPARE(tracker->getDaysSinceLastActive(), days);
        QCOMPARE(tracker->getChurnStage(), stage);
    }

    void recordAndClear()
    {
        SpService *store = m_fixture->store();
        store->setInt(UserActivityTracker::storedLastActive.key(), 0); // 0 reads as none
        // Created only after the store is filled, so that the stored value is there whenever the
        // tracker first reads it.
        auto *tracker = Registry::instance().put<UserActivityTracker>(new UserActivityTracker);
        QVERIFY(!tracker->lastActiveTime());

        tracker->recordActivity();
        // An exact match is possible because the fixture's clock is not advanced between recording
        // and comparing.
        QCOMPARE(tracker->lastActiveTime()->toMSecsSinceEpoch(), m_fixture->clock.nowMs());
        QCOMPARE(store->getInt(UserActivityTracker::storedLastAppOpen.key()), m_fixture->clock.nowMs());
        m_fixture->clock.advance(8 * dayMs);
        // The same tracker object is asked again after the clock moved, so the stage has to follow
        // the current time rather than the time of recording. 8 days fall between the thresholds
        // of 7 and 14.
        QCOMPARE(tracker->getChurnStage(), ChurnStage::days7);

        tracker->clearActivityData();
        QVERIFY(!tracker->lastActiveTime() && !tracker->lastAppOpenTime());
        QVERIFY(!store->contains(UserActivityTracker::storedLastActive.key()));
        QVERIFY(!store->contains(UserActivityTracker::storedLastAppOpen.key()));
        // With the activity cleared, the tracker answers as on a first start, although the clock
        // stands 8 days later.
        QCOMPARE(tracker->getChurnStage(), ChurnStage::active);
    }
};

// One notification per stage of absence, through the desktop's notification service.
class TestRetention : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopFixture> m_fixture;

    FakeNotificationService &shown() { return m_fixture->desktop.notifications; }

    // Puts the user's last activity the given time before the clock's present moment, so any clock
    // change has to come before this call. The tracker is replaced as well, which makes the next
    // check start from the stored time and not from what an earlier tracker held.
    void awayFor(qint64 ms)
    {
        m_fixture->store()->setInt(UserActivityTracker::storedLastActive.key(), m_fixture->clock.nowMs() - ms);
        Registry::instance().remove<UserActivityTracker>({}, true);
        // Lets the removed tracker's pending deletion run before its successor is registered.
        TestSupport::flushDeferredDeletes();
        Registry::instance().put<UserActivityTracker>(new UserActivityTracker);
    }

    // True says only that the check ran to its end, not that something was shown: nothingIsSent()
    // expects true as well. Tests must look at shown() for the outcome.
    static bool check(UserRetentionService *service) { return finished(service->checkAndSendRetentionNotification()); }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip here leaves out all test functions of this class, while TestActivityTracker,
        // which has no such condition, still runs.
        if (!FakeDesktop::hasBus())
            QSKIP("needs a private session bus (run under dbus-run-session)");
    }
    void init() { m_fixture = std::make_unique<DesktopFixture>(local(2025, 3, 9)); }
    void cleanup() { m_fixture.reset(); }

    void messageByDate_data()
    {
        QTest::addColumn<ChurnStage>("stage");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("message");
        // 20250309 leaves 4 when divided by 5, 20250310 leaves 0.
        QTest::addRow("days7, 9 March 2025") << ChurnStage::days7 << QDate(2025, 3, 9) << QString()
                                             << u"已经一周没见面了，单词们都快忘记你啦～"_qs;
        QTest::addRow("days7, 10 March 2025") << ChurnStage::days7 << QDate(2025, 3, 10) << QString()
                                              << u"7天未学习，快来复习您的单词吧！"_qs;
        // An empty nickname is replaced by a general form of address; the next row has the same
        // stage and day and differs only in the name.
        QTest::addRow("days3 without nickname") << ChurnStage::days3 << QDate(2025, 3, 10) << QString()
                                                << u"同学，想你啦！回来看看你的学习进度吧～"_qs;
        QTest::addRow("days3 with nickname") << ChurnStage::days3 << QDate(2025, 3, 10) << u"小雀"_qs
                                             << u"小雀，想你啦！回来看看你的学习进度吧～"_qs;
        // 20250311 leaves 3 of 4 and 2 of 3.
        QTest::addRow("days14") << ChurnStage::days14 << QDate(2025, 3, 11) << QString() << u"俄语等你来挑战！"_qs;
        QTest::addRow("days30") << ChurnStage::days30 << QDate(2025, 3, 11) << QString()
                                << u"回来看看吧，俄语世界有很多精彩内容"_qs;
        QTest::addRow("longInactive") << ChurnStage::longInactive << QDate(2025, 3, 8) << u"小雀"_qs
                                      << u"小雀，真的好久不见了！我们都很想你"_qs;
        // The generator has a text for this stage too, but a check sends nothing while the user
        // counts as active, as nothingIsSent() shows.
        QTest::addRow("active") << ChurnStage::active << QDate(2025, 3, 8) << QString() << u"快来继续学习俄语吧！"_qs;
    }

    void messageByDate()
    {
        QFETCH(ChurnStage, stage);
        QFETCH(QDate, day);
        QFETCH(QString, nickname);
        QFETCH(QString, message);
        const std::unique_ptr<UserManager> users = userNamed(nickname);
        // Declared after the user manager and so destroyed before it; the service is given only a
        // raw pointer.
        UserRetentionService service(users.get());
        // The day is passed in, so the fixture's own date, 9 March, has no influence on the rows
        // for other days.
        QCOMPARE(service.generateRetentionMessage(stage, day), message);
    }

    // Each new stage gets one notification, the same stage never twice in a
    // row, whatever the time between.
    void oneNotificationPerStage()
    {
        const std::unique_ptr<UserManager> users = userNamed(u"小雀"_qs);
        auto *service = Registry::instance().put<UserRetentionService>(new UserRetentionService(users.get()));
        awayFor(8 * dayMs);
        QVERIFY(check(service));
        QTRY_COMPARE(shown().shown.size(), 1);
        // Kept as a copy, because the list grows further down and a reference into it could become
        // invalid.
        const FakeNotificationService::Shown first = shown().shown.constFirst();
        QCOMPARE(first.summary, u"📚 学习进度提醒"_qs);
        QCOMPARE(first.body, u"已经一周没见面了，单词们都快忘记你啦～"_qs);
        QCOMPARE(first.appName, u"雀言坊"_qs);
        QCOMPARE(first.hints.value(u"desktop-entry"_qs).toString(), u"queyan"_qs);
        QCOMPARE(m_fixture->store()->getInt(UserRetentionService::storedLastStage.key()), qint64(ChurnStage::days7));
        QCOMPARE(m_fixture->store()->getInt(UserRetentionService::storedLastTime.key()), m_fixture->clock.nowMs());

        // Back for a while, then away again within the same stage.
        m_fixture->clock.advance(20 * dayMs);
        awayFor(10 * dayMs);
        QVERIFY(check(service));
        // A polling comparison would pass at once here, since the count is already 1. Waiting
        // first gives an unwanted second notification the time to arrive.
        DesktopFixture::waitForAnswers();
        QCOMPARE(shown().shown.size(), 1);

        // Exactly the lower bound of the next stage, whereas the 10 days before were still within
        // 7 to 13.
        awayFor(14 * dayMs);
        QVERIFY(check(service));
        QTRY_COMPARE(shown().shown.size(), 2);
        QCOMPARE(shown().shown.at(1).summary, u"🎁 专属福利"_qs);
        // One retention notice on the desktop at a time.
        QCOMPARE(shown().shown.at(1).replaces, first.id);

        // The history survives a restart of the program.
        Registry::instance().remove<UserRetentionService>({}, true);
        TestSupport::flushDeferredDeletes();
        service = Registry::instance().put<UserRetentionService>(new UserRetentionService(users.get()));
        QCOMPARE(service->lastNotifiedStage(), std::optional(ChurnStage::days14));
        // The tracker still reports 14 days, so only the stage read back from the store keeps the
        // new service from notifying again.
        QVERIFY(check(service));
        DesktopFixture::waitForAnswers();
        QCOMPARE(shown().shown.size(), 2);

        // A lower stage after coming back counts as new.
        awayFor(3 * dayMs);
        QVERIFY(check(service));
        QTRY_COMPARE(shown().shown.size(), 3);
        QCOMPARE(shown().shown.at(2).summary, u"🦢 雀言坊想你啦"_qs);
    }

    void nothingIsSent_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addRow("switched off") << u"off"_qs;
        QTest::addRow("permission refused") << u"refused"_qs;
        QTest::addRow("no activity tracker") << u"no tracker"_qs;
        QTest::addRow("still active") << u"active"_qs;
    }

    void nothingIsSent()
    {
        QFETCH(QString, why);
        auto *service = Registry::instance().put<UserRetentionService>(new UserRetentionService);
        if (why == u"off") {
            service->setRetentionNotificationEnabled(false);
            // The fallback is true, so a setting that was never written would fail the comparison.
            QCOMPARE(m_fixture->store()->getBool(UserRetentionService::storedEnabled.key(), true), false);
        }
        if (why == u"refused")
            NotificationPermission::setStatusSource(fixedStatus(PermissionStatus::denied));
        // 5 days would normally earn a notification, which leaves the switch or the permission as
        // the only reason for silence in those rows. 2 days stay below the first threshold.
        if (why != u"no tracker")
            awayFor(why == u"active" ? 2 * dayMs : 5 * dayMs);
        QVERIFY(check(service));
        DesktopFixture::waitForAnswers();
        QVERIFY(shown().shown.isEmpty());
        // A notification held back must not enter the history. Otherwise its stage would count as
        // done and stay silent after the obstacle is gone.
        QVERIFY(!service->lastNotifiedStage());
        QVERIFY(!m_fixture->store()->contains(UserRetentionService::storedLastStage.key()));
    }

    void storedHistory_data()
    {
        QTest::addColumn<qint64>("storedStage");
        QTest::addColumn<bool>("notified");
        QTest::addRow("same stage stored") << qint64(ChurnStage::days3) << false;
        QTest::addRow("other stage stored") << qint64(ChurnStage::days7) << true;
        // Numbers that match no stage are treated as an empty history, so the check notifies
        // instead of failing or staying silent.
        QTest::addRow("stage 9 reads as none") << qint64(9) << true;
        QTest::addRow("stage -1 reads as none") << qint64(-1) << true;
    }

    void storedHistory()
    {
        QFETCH(qint64, storedStage);
        QFETCH(bool, notified);
        m_fixture->store()->setInt(UserRetentionService::storedLastStage.key(), storedStage);
        // The last notification lies only one day back, which shows that a different stage is not
        // held up by a recent one.
        m_fixture->store()->setInt(UserRetentionService::storedLastTime.key(), m_fixture->clock.nowMs() - dayMs);
        // Created after both keys are written, because the service has to pick up this history.
        auto *service = Registry::instance().put<UserRetentionService>(new UserRetentionService);
        // 4 days mean stage days3, the one stored in the first row, so that row alone expects no
        // notification.
        awayFor(4 * dayMs);
        QVERIFY(check(service));
        DesktopFixture::waitForAnswers();
        QCOMPARE(shown().shown.size(), notified ? 1 : 0);
    }

    // Signing out forgets the history: the next user starts afresh.
    void resetHistory()
    {
        auto *service = Registry::instance().put<UserRetentionService>(new UserRetentionService);
        awayFor(4 * dayMs);
        QVERIFY(check(service));
        QTRY_COMPARE(shown().shown.size(), 1);
        service->resetNotificationHistory();
        QVERIFY(!service->lastNotifiedStage() && !service->lastNotificationTime());
        QVERIFY(!m_fixture->store()->contains(UserRetentionService::storedLastStage.key()));
        // The absence is unchanged and the stage is again days3; without the reset this check
        // would stay silent.
        QVERIFY(check(service));
        QTRY_COMPARE(shown().shown.size(), 2);
    }
};

QY_REGISTER_TEST(TestActivityTracker);
QY_REGISTER_TEST(TestRetention);
#include "tst_retention.moc"
