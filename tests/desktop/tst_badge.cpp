/*
 * Drives the badge service against a fake launcher on a private session bus and checks the count,
 * the visibility and the number of updates that arrive there. A new fixture is built before each
 * test function, and the service is created on top of it, keeping its on/off switch in the
 * fixture's store. Calls on the service are coroutines run to their end with finished(). The bus
 * may deliver later than that, so arrivals are awaited with QTRY_COMPARE, and the absence of one
 * is checked only after waitForAnswers().
 */
#include "base/sp_service.h"
#include "desktop_fixture.h"
#include "framework/registry.h"
#include "platform/notification_permission.h"
#include "shell/app_badge_service.h"
#include "test_support.h"

#include <QTest>

#include <memory>

namespace {
using PermissionStatus = NotificationPermission::Status;

} // namespace

// The count of words due on the launcher icon, as the launcher hears it on the bus.
class TestBadge : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopFixture> m_fixture;
    // Raised by the source that permissionIs() installs; init() sets it back, so each data row
    // counts from 0.
    int m_statusReads = 0;

    // A reference into the fixture, so it must not be held past cleanup().
    QList<FakeLauncher::Badge> &badges() { return m_fixture->desktop.launcher.badges; }

    // The permission as the desktop answers it, counting each reading.
    void permissionIs(PermissionStatus status)
    {
        // Calling this again changes the answer for a service that is already running, which
        // switchedOffAndOn() relies on.
        NotificationPermission::setStatusSource([this, status]() -> QCoro::Task<Result<PermissionStatus>> {
            ++m_statusReads;
            co_return status;
        });
    }

    AppBadgeService *badgeService()
    {
        // Call it only after init(), so that the service starts on this test's store and clock.
        return Registry::instance().put<AppBadgeService>(new AppBadgeService);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips the test functions of the whole class.
        if (!FakeDesktop::hasBus())
            QSKIP("needs a private session bus (run under dbus-run-session)");
    }
    void init()
    {
        m_fixture = std::make_unique<DesktopFixture>(local(2025, 3, 9));
        m_statusReads = 0;
    }
    // Qt Test runs this after a failed test function too, so a failure leaves no fixture behind
    // for the next one.
    void cleanup() { m_fixture.reset(); }

    void shownCount_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("shown");
        QTest::addColumn<bool>("visible");
        QTest::addRow("12") << qint64(12) << qint64(12) << true;
        QTest::addRow("99") << qint64(99) << qint64(99) << true;
        QTest::addRow("100 is capped") << qint64(100) << qint64(99) << true;
        QTest::addRow("150 is capped") << qint64(150) << qint64(99) << true;
        QTest::addRow("0 clears") << qint64(0) << qint64(0) << false;
        // The launcher gets 0 and hidden, while reviewWordsCount() still answers -3: the limits
        // apply to what is sent, not to what is kept.
        QTest::addRow("below 0 clears") << qint64(-3) << qint64(0) << false;
    }

    void shownCount()
    {
        QFETCH(qint64, count);
        QFETCH(qint64, shown);
        QFETCH(bool, visible);
        AppBadgeService *service = badgeService();
        QVERIFY(finished(service->setReviewWordsCount(count, true, {{u"词书"_qs, count}})));
        QTRY_COMPARE(badges().size(), 1);
        QCOMPARE(badges().constFirst().uri, u"application://queyan.desktop"_qs);
        QCOMPARE(badges().constFirst().count, shown);
        QCOMPARE(badges().constFirst().visible, visible);
        // The full number is kept.
        QCOMPARE(service->reviewWordsCount(), count);
    }

    // Off removes the badge whatever else holds; counts set meanwhile are
    // dropped; on shows the last accepted count again.
    void switchedOffAndOn()
    {
        permissionIs(PermissionStatus::granted);
        AppBadgeService *service = badgeService();
        QVERIFY(finished(service->updateBadge(30)));
        QTRY_COMPARE(badges().size(), 1);

        // Refused before the switch-off, to show that removing the badge does not depend on the
        // permission.
        permissionIs(PermissionStatus::denied);
        QVERIFY(finished(service->setBadgeEnabled(false)));
        QTRY_COMPARE(badges().size(), 2);
        QCOMPARE(badges().at(1).count, 0);
        QCOMPARE(badges().at(1).visible, false);
        QCOMPARE(service->reviewWordsCount(), 0);
        // The default passed is true, so a value that was never stored fails here as well.
        QCOMPARE(m_fixture->store()->getBool(AppBadgeService::storedEnabled.key(), true), false);

        // Granted again, so that only the switch can be the reason why the next three calls send
        // nothing.
        permissionIs(PermissionStatus::granted);
        QVERIFY(finished(service->updateBadge(40)));
        QVERIFY(finished(service->setReviewWordsCount(12)));
        QVERIFY(finished(service->clearBadge()));
        // The launcher has had every update sent so far.
        DesktopFixture::waitForAnswers();
        QCOMPARE(badges().size(), 2);
        QCOMPARE(service->reviewWordsCount(), 0);

        // Stays off across a restart.
        Registry::instance().remove<AppBadgeService>({}, true);
        // The removed service has to be really gone before its successor starts from the stored
        // switch.
        TestSupport::flushDeferredDeletes();
        service = badgeService();
        QCOMPARE(service->badgeEnabled(), false);
        QVERIFY(finished(service->setBadgeEnabled(true)));
        QTRY_COMPARE(badges().size(), 3);
        // The switch-off had set the count from 30 to 0 and the 40 and 12 were dropped, so 0 is
        // what comes back.
        QCOMPARE(badges().at(2).count, 0);
    }

    void switchedOnShowsTheEarlierCount()
    {
        AppBadgeService *service = badgeService();
        QVERIFY(finished(service->updateBadge(7)));
        QVERIFY(finished(service->setBadgeEnabled(false)));
        QVERIFY(finished(service->setReviewWordsCount(12)));
        QVERIFY(finished(service->updateBadge(5)));
        QCOMPARE(service->reviewWordsCount(), 0);
        // The two updates are the 7 and its removal; the 12 and the 5 add none.
        QTRY_COMPARE(badges().size(), 2);
        // The count the switch-off left (none) is what shows again, not the 12 given meanwhile.
        QVERIFY(finished(service->setBadgeEnabled(true)));
        QTRY_COMPARE(badges().size(), 3);
        QCOMPARE(badges().at(2).count, 0);
    }

    // Asked once per process: a refusal is not asked again, later calls only read.
    void permissionAskedOnce_data()
    {
        QTest::addColumn<PermissionStatus>("status");
        QTest::addColumn<int>("firstReads");
        QTest::addColumn<bool>("granted");
        QTest::addRow("granted") << PermissionStatus::granted << 1 << true;
        // The first call reads, asks because of the refusal and reads again; the calls after it
        // read once.
        QTest::addRow("denied: asked") << PermissionStatus::denied << 2 << false;
        QTest::addRow("restricted") << PermissionStatus::restricted << 1 << false;
        QTest::addRow("permanently denied") << PermissionStatus::permanentlyDenied << 1 << false;
    }

    void permissionAskedOnce()
    {
        QFETCH(PermissionStatus, status);
        QFETCH(int, firstReads);
        QFETCH(bool, granted);
        permissionIs(status);
        AppBadgeService *service = badgeService();
        for (int call = 0; call < 3; ++call) {
            std::optional<bool> answer;
            QCoro::connect(service->ensureNotificationPermission(), qApp, [&answer](bool value) { answer = value; });
            QTRY_VERIFY(answer.has_value());
            QCOMPARE(*answer, granted);
            // For the denied row the totals run 2, 3, 4, for the others 1, 2, 3.
            QCOMPARE(m_statusReads, firstReads + call);
        }
        QVERIFY(finished(service->updateBadge(3)));
        // The launcher has had every update sent so far.
        DesktopFixture::waitForAnswers();
        // An update without permission still finishes, but nothing reaches the launcher.
        QCOMPARE(badges().size(), granted ? 1 : 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below.
QY_REGISTER_TEST(TestBadge);
#include "tst_badge.moc"
