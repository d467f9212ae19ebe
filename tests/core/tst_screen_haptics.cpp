/*
 * Covers the sorting of screen widths into size classes, the holding back of rapid width changes,
 * and the haptic switch with its stored choice. The screen tests share one ScreenUtils instance
 * and steer time with a fake clock, so the start time of each must lie beyond the last change of
 * the one before. The haptic test registers an opened store first, since the service reads its
 * setting from there.
 */
#include "base/services/haptic_feedback_service.h"
#include "base/sp_service.h"
#include "fake_clock.h"
#include "framework/registry.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

class TestScreenHaptics : public QObject
{
    Q_OBJECT

    // The screen singleton remembers its last change: every case starts later.
    static qint64 laterStart()
    {
        // Grows by a minute per call, 1,700,000,060,000 being the first value returned. That is
        // far more than the 500 ms hold, so the first width of a case is applied at once.
        static qint64 start = 1'700'000'000'000;
        return start += 60'000;
    }

private Q_SLOTS:
    void sizeClasses_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QString>("expected");
        // The limits belong to the upper class: 600 is already a tablet and 1200 already a
        // desktop.
        QTest::addRow("599") << 599.0 << "phone";
        QTest::addRow("600") << 600.0 << "tablet";
        QTest::addRow("799") << 799.0 << "tablet";
        QTest::addRow("1199") << 1199.0 << "tablet";
        QTest::addRow("1200") << 1200.0 << "desktop";
    }

    void sizeClasses()
    {
        QFETCH(qreal, width);
        QFETCH(QString, expected);
        FakeClock clock(laterStart());
        ScreenUtils *screen = ScreenUtils::instance();
        screen->didChangeMetrics(width);
        QCOMPARE(screen->isPhone(), expected == u"phone");
        QCOMPARE(screen->isTablet(), expected == u"tablet");
        QCOMPARE(screen->isDesktop(), expected == u"desktop");
        QCOMPARE(screen->isLargeScreen(), expected != u"phone");
        QCOMPARE(screen->preferredOrientations().size(), expected == u"phone" ? 2 : 4);
    }

    void burstEndsOnTheLastWidth()
    {
        FakeClock clock(laterStart());
        ScreenUtils *screen = ScreenUtils::instance();
        screen->didChangeMetrics(500);
        QVERIFY(screen->isPhone());
        clock.advance(300);
        // At 300 ms this width is held back, and the one at 400 ms replaces it; 900 is never
        // applied. The next advance brings the clock to 500 ms after the first change.
        screen->didChangeMetrics(900);
        clock.advance(100);
        screen->didChangeMetrics(1300);
        QVERIFY(screen->isPhone()); // not yet: within 500 ms of the last applied change
        clock.advance(100);
        QTRY_VERIFY(screen->isDesktop()); // the trailing update brings the last width
        QCOMPARE(screen->width(), 1300.0);
    }

    void hapticsToggleAndPersist()
    {
        Registry &registry = Registry::instance();
        auto *sp = new SpService(TestSupport::sandboxRoot() + u"/haptic.sqlite");
        QVERIFY(sp->init());
        registry.put<SpService>(sp);
        auto *haptic = registry.put<HapticFeedbackService>(new HapticFeedbackService);
        QVERIFY(haptic->isHapticEnabled());
        QSignalSpy impacts(haptic, &HapticFeedbackService::impact);

        haptic->toggleHaptic(); // off: no impact
        QCOMPARE(impacts.count(), 0);
        haptic->lightImpact();
        haptic->mediumImpact();
        QCOMPARE(impacts.count(), 0);
        QCOMPARE(sp->getBool(QStringLiteral("haptic_feedback_enabled"), true), false);

        // A new start reads the stored choice.
        registry.remove<HapticFeedbackService>();
        auto *again = registry.put<HapticFeedbackService>(new HapticFeedbackService);
        QVERIFY(!again->isHapticEnabled());
        QSignalSpy againImpacts(again, &HapticFeedbackService::impact);
        again->toggleHaptic(); // on: one medium impact
        QCOMPARE(againImpacts.count(), 1);
        QCOMPARE(againImpacts.at(0).at(0).toString(), u"medium"_qs);
    }
};

QY_REGISTER_TEST(TestScreenHaptics);
#include "tst_screen_haptics.moc"
