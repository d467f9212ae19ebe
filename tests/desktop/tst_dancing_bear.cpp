/*
 * Clicks its way to the easter egg from the home route, or calls DancingBearEasterEgg::show()
 * directly, and reads the phrases back as properties of the dialog item. Time moves by calls to
 * the fake clock, so tap gaps and phrase changes can be checked to the millisecond. init() builds
 * the clock, the window fixture, the page services and the feeds before it starts the route, and
 * cleanup() takes them down with the clock last.
 */
#include "desktop_fixture.h"
#include "fake_clock.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "modules/feeds/dancing_bear_easter_egg.h"
#include "navigation_fixture.h"
#include "test_support.h"

#include <QTest>

#include <memory>

// Five quick taps on the feeds tab's logo open the dancing bear, whose
// phrases change every 2 s.
class TestDancingBear : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<QuietFeeds> m_feeds;

    // Looks the items up again on each call, so QTRY_COMPARE(dialogs().size(), ...) sees dialogs
    // that open while it waits.
    QList<QQuickItem *> dialogs() const { return m_fixture->items(u"dancingBearDialog"_qs); }

    // A property the dialog doesn't have gives an invalid variant and so an empty string, which
    // fails the comparison with a phrase.
    static QString textOf(QQuickItem *dialog, const char *language)
    {
        return dialog->property(language).toString();
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_clock = std::make_unique<FakeClock>();
        m_fixture = std::make_unique<NavigationFixture>();
        registerPageServices();
        m_feeds = std::make_unique<QuietFeeds>();
        QVERIFY(m_fixture->startAt(u"/home"_qs));
    }
    void cleanup()
    {
        // Reset by hand because the test object outlives a single test: the assignments in init()
        // would otherwise build the new objects while the old ones still existed.
        m_fixture.reset();
        m_feeds.reset();
        m_clock.reset();
    }

    void logoTaps_data()
    {
        QTest::addColumn<QList<int>>("gapsMs"); // before each tap after the first
        QTest::addColumn<bool>("opened");
        QTest::addRow("five quick taps") << QList<int>{300, 300, 300, 300} << true;
        // A gap of exactly 2000 ms still counts. The run lasts 8 s, so the limit is on the gap
        // between two taps and not on the whole series.
        QTest::addRow("2 s apart") << QList<int>{2000, 2000, 2000, 2000} << true;
        QTest::addRow("four taps") << QList<int>{300, 300, 300} << false;
        // Five taps in total, but the gap of 2001 ms breaks the run: three before it, two after.
        QTest::addRow("a pause too long") << QList<int>{300, 300, 2001, 300} << false;
        // The tap that ends the pause is the first of a new run: 1, then four gaps of 300 ms bring
        // it to 5.
        QTest::addRow("five after the pause") << QList<int>{300, 2001, 300, 300, 300, 300} << true;
    }

    void logoTaps()
    {
        QFETCH(QList<int>, gapsMs);
        QFETCH(bool, opened);
        QQuickItem *logo = m_fixture->item(u"appBarLogo"_qs);
        QVERIFY(logo);
        m_fixture->click(logo);
        for (int gap : gapsMs) {
            m_clock->advance(gap);
            m_fixture->click(logo);
        }
        QTRY_COMPARE(dialogs().size(), opened ? 1 : 0);
        if (!opened)
            return;
        QCOMPARE(Navigation::instance().popupCount(), 1);
        m_fixture->click(m_fixture->item(u"dancingBearClose"_qs));
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
    }

    // The first phrase at once, the next every 2 s, the first again after the sixth.
    void phrases()
    {
        DancingBearEasterEgg::show();
        QTRY_COMPARE(dialogs().size(), 1);
        QQuickItem *dialog = dialogs().constFirst();
        // Only the rounded card shows: the frame's square panel would stick out at its corners.
        QVERIFY(dialog->parentItem());
        const auto *panel = dialog->parentItem()->property("background").value<QQuickItem *>();
        QVERIFY(!panel || !panel->isVisible());
        QCOMPARE(textOf(dialog, "russian"), u"Привет! Я танцующий медведь! 🐻"_qs);
        QCOMPARE(textOf(dialog, "chinese"), u"你好！我是跳舞的狗熊！"_qs);
        // One millisecond short of the change the text must still be the old one; the next step of
        // 1 ms completes the 2000.
        m_clock->advance(1999);
        QCOMPARE(textOf(dialog, "chinese"), u"你好！我是跳舞的狗熊！"_qs);
        m_clock->advance(1);
        QCOMPARE(textOf(dialog, "russian"), u"Давай потанцуем вместе! 💃"_qs);
        QCOMPARE(textOf(dialog, "chinese"), u"让我们一起跳舞吧！"_qs);
        // Four more changes lead from the second phrase to the sixth, and the 2000 ms after them
        // wrap round to the first, 12 s after the opening.
        m_clock->advance(4 * 2000);
        QCOMPARE(textOf(dialog, "chinese"), u"再见！愉快地学习吧！"_qs);
        m_clock->advance(2000);
        QCOMPARE(textOf(dialog, "chinese"), u"你好！我是跳舞的狗熊！"_qs);
    }

    // Opened twice, two dialogs stack, each with its own loop; a tap on the
    // backdrop closes the top one.
    void openedTwice()
    {
        DancingBearEasterEgg::show();
        QTRY_COMPARE(dialogs().size(), 1);
        m_clock->advance(2000);
        DancingBearEasterEgg::show();
        QTRY_COMPARE(dialogs().size(), 2);
        QCOMPARE(Navigation::instance().popupCount(), 2);
        QCOMPARE(textOf(dialogs().at(0), "chinese"), u"让我们一起跳舞吧！"_qs);
        QCOMPARE(textOf(dialogs().at(1), "chinese"), u"你好！我是跳舞的狗熊！"_qs);
        // A QPointer turns null if its item is deleted, so the check after the tap proves that the
        // older dialog survived the closing of the newer one.
        QPointer<QQuickItem> first = dialogs().at(0);
        m_fixture->clickAt(QPointF(5, 5));
        QTRY_COMPARE(Navigation::instance().popupCount(), 1);
        // The older dialog is now 4 s old and on its third phrase: its loop ran on while the other
        // covered it.
        m_clock->advance(2000);
        QVERIFY(first);
        QCOMPARE(textOf(first, "chinese"), u"每天学习俄语！"_qs);
    }
};

QY_REGISTER_TEST(TestDancingBear);
#include "tst_dancing_bear.moc"
