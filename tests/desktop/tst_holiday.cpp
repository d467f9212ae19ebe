/*
 * Checks the holiday greetings in two stages: first which greeting a date and a learning start
 * give, then how the banner shows it in a real window. The first class calls the static
 * holidayFor() with plain dates and needs neither window nor store. The second sets virtual time,
 * builds a navigation fixture and starts the service, which decides from the stored date, the
 * shown mark and the switch whether a greeting is due. Closing the banner writes the date and the
 * mark back, and a restarted service reads them again. Time moves through the fake clock, so
 * delays are checked to the millisecond.
 */
#include "base/sp_service.h"
#include "desktop_fixture.h"
#include "fake_clock.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "modules/home/home_controller.h"
#include "shell/holiday_banner_utils.h"
#include "shell/holiday_egg_service.h"
#include "navigation_fixture.h"
#include "test_support.h"

#include <QTest>

#include <memory>

namespace {
// Exactly 24 hours, used both to set a learning start back and to move the clock to the next day.
constexpr qint64 holidayDayMs = 86'400'000;

// Ten in the morning local time, far enough from midnight that the short clock steps of these
// tests stay within the day.
QDateTime at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(10, 0));
}

} // namespace

// Which day greets with what: the festivals of the year table, the fixed
// dates, the special dates and the learning milestones, in their order.
class TestHolidayDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Several rows fit more than one rule on purpose; the expected name then tells which rule
    // comes first. Moving a rule in the service shows up in those rows.
    void greetingOfTheDay_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("daysLearning"); // -1: no start date
        QTest::addColumn<QString>("name");     // empty: no greeting
        QTest::addColumn<QString>("greeting"); // empty: not checked
        QTest::addColumn<QString>("color");
        QTest::addColumn<int>("seconds");

        // Festivals of the lunar calendar, by year.
        QTest::addRow("2025 春节") << at(2025, 1, 29) << -1 << u"春节"_qs
                                 << u"🧧 春节快乐！新年新气象，俄语学习更上一层楼！"_qs << u"#ff0000"_qs << 5;
        QTest::addRow("2026 春节") << at(2026, 2, 17) << -1 << u"春节"_qs << QString() << u"#ff0000"_qs << 5;
        QTest::addRow("2027 春节") << at(2027, 2, 6) << -1 << u"春节"_qs << QString() << u"#ff0000"_qs << 5;
        QTest::addRow("2030 春节") << at(2030, 2, 2) << -1 << u"春节"_qs << QString() << u"#ff0000"_qs << 5;
        QTest::addRow("2025 端午节") << at(2025, 5, 31) << -1 << u"端午节"_qs << QString() << u"#8b4513"_qs << 4;
        // The year table is asked before the fixed dates: the same day in 2025 gives the greeting
        // of the fixed 5-20 below.
        QTest::addRow("2026 端午节 over the fixed 5-20") << at(2026, 5, 20) << -1 << u"端午节"_qs
                                                       << u"🐉 端午节快乐！吃粽子，学俄语，传统文化与现代学习并重！"_qs
                                                       << u"#8b4513"_qs << 4;
        QTest::addRow("2028 七夕节") << at(2028, 8, 2) << -1 << u"七夕节"_qs << QString() << u"#ff69b4"_qs << 4;
        QTest::addRow("2029 中秋节") << at(2029, 9, 22) << -1 << u"中秋节"_qs << QString() << u"#ffd700"_qs << 4;
        QTest::addRow("2025 重阳节") << at(2025, 10, 30) << -1 << u"重阳节"_qs
                                   << u"🍂 重阳节快乐！登高望远，俄语学习步步高！"_qs << u"#d2691e"_qs << 4;
        QTest::addRow("2030 重阳节") << at(2030, 10, 5) << -1 << u"重阳节"_qs << QString() << u"#d2691e"_qs << 4;
        // A festival's date in another year greets nobody, not even on a special date.
        QTest::addRow("2027-2-17, 春节 of 2026") << at(2027, 2, 17) << -1 << QString() << QString() << QString() << 0;
        // This is the 2025 date of 春节 in another year. A Friday this late in the month would
        // otherwise get the month-end greeting, as Friday the 28th does below.
        QTest::addRow("2027-1-29, a Friday the 29th") << at(2027, 1, 29) << -1 << QString() << QString() << QString()
                                                      << 0;
        QTest::addRow("2031-1-29, after the table") << at(2031, 1, 29) << -1 << QString() << QString() << QString()
                                                    << 0;
        // 重阳节's dates are not kept out: 2026-10-30 is a Friday the 30th.
        QTest::addRow("2026-10-30") << at(2026, 10, 30) << -1 << u"月末冲刺"_qs << QString() << u"#8a2be2"_qs << 3;

        // Fixed dates.
        QTest::addRow("新年") << at(2025, 1, 1) << -1 << u"新年快乐"_qs
                            << u"🎉 新年快乐！愿你在新的一年里俄语学习更上一层楼！"_qs << u"#ff6b6b"_qs << 5;
        QTest::addRow("5-20 in 2025") << at(2025, 5, 20) << -1 << u"情人节"_qs
                                      << u"💻 网络情人节快乐！在数字时代学习俄语！"_qs << u"#00ced1"_qs << 3;
        // A fixed date wins over the weekend.
        QTest::addRow("妇女节 on a Saturday") << at(2025, 3, 8) << -1 << u"妇女节"_qs << QString() << u"#ffb6c1"_qs << 4;
        // 100 days of learning would be a milestone, but the fixed date wins over it.
        QTest::addRow("教师节") << at(2025, 9, 10) << 100 << u"教师节"_qs << u"👨🏫 教师节快乐！感谢所有俄语老师！"_qs
                              << u"#9370db"_qs << 4;
        QTest::addRow("光棍节") << at(2025, 11, 11) << -1 << u"光棍节"_qs << QString() << u"#ff69b4"_qs << 3;
        QTest::addRow("圣诞节") << at(2025, 12, 25) << -1 << u"圣诞节"_qs << QString() << u"#228b22"_qs << 4;

        // Special dates, the first rule that applies.
        QTest::addRow("Sunday") << at(2025, 3, 9) << 7 << u"周末快乐"_qs << u"🌅 周末快乐！放松心情，轻松学俄语！"_qs
                                << u"#ffa500"_qs << 3;
        QTest::addRow("Friday the 28th") << at(2025, 3, 28) << -1 << u"月末冲刺"_qs
                                         << u"🏃‍♂️ 月末冲刺！坚持就是胜利，俄语学习加油！"_qs << u"#8a2be2"_qs << 3;
        // The 3rd of March is a symmetric day too; the start of the month is tried earlier.
        QTest::addRow("Monday the 3rd") << at(2025, 3, 3) << -1 << u"月初新开始"_qs << QString() << u"#20b2aa"_qs << 3;
        QTest::addRow("4-4") << at(2025, 4, 4) << -1 << u"对称日"_qs
                             << u" 对称日快乐！数字的对称美，就像俄语学习的平衡！"_qs << u"#9370db"_qs << 3;
        QTest::addRow("2027-3-17, a Wednesday") << at(2027, 3, 17) << -1 << u"幸运日"_qs << QString() << u"#32cd32"_qs
                                                << 3;
        QTest::addRow("June") << at(2025, 6, 11) << -1 << u"夏日学习"_qs << QString() << u"#ffd700"_qs << 3;
        QTest::addRow("December") << at(2025, 12, 9) << -1 << u"年末冲刺"_qs << QString() << u"#8a2be2"_qs << 3;
        // The base case for the milestone rows: with no start date this day greets with nothing,
        // so what the "a year" row finds on the same date comes from the milestone alone.
        QTest::addRow("an ordinary Wednesday") << at(2025, 11, 12) << -1 << QString() << QString() << QString() << 0;

        // Learning milestones, between the start of the month and the symmetric day.
        QTest::addRow("a week") << at(2025, 11, 5) << 7 << u"一周里程碑"_qs << QString() << u"#00ced1"_qs << 4;
        QTest::addRow("half a month") << at(2025, 11, 5) << 15 << u"半月里程碑"_qs << QString() << u"#00ced1"_qs << 4;
        QTest::addRow("a month") << at(2025, 11, 5) << 30 << u"一月里程碑"_qs << QString() << u"#ffd700"_qs << 5;
        // In June the summer greeting would apply, so this row also puts milestones ahead of it.
        QTest::addRow("100 days, a Tuesday the 10th") << at(2025, 6, 10) << 100 << u"百日里程碑"_qs
                                                      << u"💯 百日坚持！你已经学习俄语100天了！"_qs << u"#32cd32"_qs << 5;
        QTest::addRow("100 days before the symmetric day") << at(2025, 10, 10) << 100 << u"百日里程碑"_qs << QString()
                                                           << u"#32cd32"_qs << 5;
        QTest::addRow("a year") << at(2025, 11, 12) << 365 << u"一年里程碑"_qs << QString() << u"#9370db"_qs << 6;
        // A milestone holds for its exact day count only; one day past the week there is nothing.
        QTest::addRow("8 days") << at(2025, 11, 12) << 8 << QString() << QString() << QString() << 0;
        // The month-end rule is tried before the milestones, so the 7 days go unmentioned.
        QTest::addRow("a milestone on the 28th") << at(2025, 11, 28) << 7 << u"月末冲刺"_qs << QString()
                                                 << u"#8a2be2"_qs << 3;
    }

    void greetingOfTheDay()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, daysLearning);
        QFETCH(QString, name);
        QFETCH(QString, greeting);
        QFETCH(QString, color);
        QFETCH(int, seconds);
        std::optional<QDateTime> start;
        // For 7 days the start lies 604,800,000 ms back. The product is 64-bit because
        // holidayDayMs is; 365 days in milliseconds would not fit an int.
        if (daysLearning >= 0)
            start = now.addMSecs(-daysLearning * holidayDayMs);
        const std::optional<HolidayInfo> holiday = HolidayEggService::holidayFor(now, start);
        // No greeting is compared as an empty name, so rows with and without one share this check.
        QCOMPARE(holiday ? holiday->name : QString(), name);
        // The remaining columns describe a greeting and have no meaning on a day without one.
        if (!holiday)
            return;
        if (!greeting.isEmpty())
            QCOMPARE(holiday->greeting, greeting);
        QCOMPARE(holiday->color.name(), color);
        QCOMPARE(holiday->color.alpha(), 255);
        QCOMPARE(holiday->durationMs, seconds * 1000);
    }

    // Whole days count: a start 6 days and 23 hours back is no week yet.
    void milestoneDaysAreTruncated()
    {
        const QDateTime now = at(2025, 11, 5);
        QVERIFY(!HolidayEggService::holidayFor(now, now.addMSecs(-7 * holidayDayMs + 3'600'000)));
        // 7 days and 23 hours back still count as 7, so the milestone lasts until the eighth day
        // is full.
        QCOMPARE(
            HolidayEggService::holidayFor(now, now.addMSecs(-8 * holidayDayMs + 3'600'000))->name, u"一周里程碑"_qs);
    }

    void textForms()
    {
        // Month and day carry no leading zeros. The stored last-shown date has this form, so a
        // change here would make dates stored earlier stop matching.
        QCOMPARE(HolidayEggService::dateKey(QDate(2025, 1, 5)), u"2025-1-5"_qs);
        // 2025-6-1 is a Sunday, yet the fixed date gives the greeting. The result is dereferenced
        // at once, so the date chosen must have one.
        const HolidayInfo info = *HolidayEggService::holidayFor(at(2025, 6, 1), std::nullopt);
        QCOMPARE(info.toString(), u"HolidayInfo(name: 儿童节, greeting: 🎈 儿童节快乐！保持童心，快乐学俄语！, emoji: 🎈)"_qs);
    }
};

// The banner at the top of the window, once a day.
class TestHolidayBanner : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    // Depends on the clock: startOn() creates it second, and cleanup() drops it before the clock.
    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<QuietFeeds> m_feeds;

    // Leaves out banners that still exist but are hidden. To check that the items themselves are
    // gone, closing() asks the fixture directly.
    QList<QQuickItem *> banners() const
    {
        QList<QQuickItem *> shown;
        for (QQuickItem *banner : m_fixture->items(u"holidayBanner"_qs))
            if (banner->isVisible())
                shown.append(banner);
        return shown;
    }

    void startOn(const QDateTime &now)
    {
        // The clock comes first, so that what the fixture and the services read of the time is
        // already the test's day.
        m_clock = std::make_unique<FakeClock>(now.toMSecsSinceEpoch());
        m_fixture = std::make_unique<NavigationFixture>();
        registerPageServices();
    }

    // A start of the program: the service decides the day anew.
    HolidayEggService *restartService()
    {
        // The old service must be deleted before the new one starts. The store belongs to the
        // fixture and stays, which is what makes this a restart and not a first run.
        Registry::instance().remove<HolidayEggService>({}, true);
        TestSupport::flushDeferredDeletes();
        return Registry::instance().put<HolidayEggService>(new HolidayEggService);
    }

    // Puts the banner straight on the window, without the home shell and its delay. If the service
    // has no greeting due, no banner appears.
    void showBanner() { HolidayBannerUtils::showHolidayBanner(m_fixture->window()->contentItem()); }

private Q_SLOTS:
    void init() { failOnAnyWarning(); }
    void cleanup()
    {
        // The window goes first, while the feeds and the virtual time its pages use are still
        // there.
        m_fixture.reset();
        m_feeds.reset();
        m_clock.reset();
    }

    // The home shell shows it 1.5 s after it is ready.
    void homeShowsItOnItsDay()
    {
        startOn(at(2026, 2, 17));
        Registry::instance().put<HolidayEggService>(new HolidayEggService);
        // Has to be in place before "/home" opens, since the feeds tab comes with it.
        m_feeds = std::make_unique<QuietFeeds>();
        QVERIFY(m_fixture->startAt(u"/home"_qs));
        // The delay counts from this moment, so the clock is moved only after the controller is
        // ready.
        QTRY_VERIFY(Registry::instance().find<HomeController>()->isReady());
        // One millisecond short of the 1500, to catch a banner that comes early; the next step
        // makes it exact.
        m_clock->advance(1499);
        QVERIFY(banners().isEmpty());
        m_clock->advance(1);
        QTRY_COMPARE(banners().size(), 1);
        QQuickItem *banner = banners().constFirst();
        QCOMPARE(banner->findChild<QQuickItem *>(u"holidayBannerName"_qs)->property("text").toString(), u"春节"_qs);
        QCOMPARE(banner->findChild<QQuickItem *>(u"holidayBannerGreeting"_qs)->property("text").toString(),
                 u"🧧 春节快乐！新年新气象，俄语学习更上一层楼！"_qs);
        // 16 from the sides, 10 from the top, above the pages.
        QCOMPARE(banner->x(), 16.0);
        QCOMPARE(banner->y(), 10.0);
        QCOMPARE(banner->width(), m_fixture->window()->width() - 32.0);
    }

    void closing_data()
    {
        // Holds the name of the item to click, with two exceptions: empty means waiting for the
        // timer, and "key" means using the keyboard.
        QTest::addColumn<QString>("how");
        QTest::addRow("close button") << u"holidayBannerClose"_qs;
        QTest::addRow("tap on the card") << u"holidayBannerCard"_qs;
        QTest::addRow("its time is up") << QString();
        QTest::addRow("Tab to the close button, Enter") << u"key"_qs;
    }

    // However it closes, the greeting counts as shown for the day; the timer
    // that comes later finds nothing to do.
    void closing()
    {
        QFETCH(QString, how);
        startOn(at(2025, 2, 14)); // 情人节, 4 s
        HolidayEggService *egg = restartService();
        showBanner();
        QCOMPARE(banners().size(), 1);
        if (how.isEmpty()) {
            m_clock->advance(3999);
            QCOMPARE(banners().size(), 1);
            // Showing the banner does not mark the day yet; at 3999 ms of its 4000 the greeting is
            // still due. Only its closing writes the mark.
            QVERIFY(egg->shouldShowEgg());
            m_clock->advance(1);
        } else if (how == u"key") {
            QVERIFY(m_fixture->tabTo(u"holidayBannerClose"_qs));
            m_fixture->key(Qt::Key_Return);
        } else {
            m_fixture->click(m_fixture->item(how));
        }
        // The banner may take a moment to disappear, so this waits for it before the stored values
        // are read.
        QTRY_VERIFY(banners().isEmpty());
        QVERIFY(!egg->shouldShowEgg());
        SpService *store = m_fixture->store();
        QCOMPARE(store->getString(HolidayEggService::storedLastShownDate.key()), u"2025-2-14"_qs);
        QCOMPARE(store->getBool(HolidayEggService::storedShownToday.key()), true);
        // Well past the 4 s. After a click or a key press the banner's own timer would fall due in
        // this span and must not bring up a warning or a second closing.
        m_clock->advance(10'000);
        TestSupport::flushDeferredDeletes();
        // Asks for hidden items too, so a banner that was only made invisible fails here.
        QVERIFY(m_fixture->items(u"holidayBanner"_qs).isEmpty());
    }

    // A toast shown with the banner floats below it, and back at the top of
    // the window once the banner has gone.
    void toastsKeepBelowIt()
    {
        startOn(at(2025, 2, 14));
        restartService();
        showBanner();
        QCOMPARE(banners().size(), 1);
        // Use the pointer only while the banner is open; its box is taken now because it is
        // compared later with the toast's.
        const QQuickItem *banner = banners().constFirst();
        const QRectF bannerBox = banner->mapRectToScene(QRectF(0, 0, banner->width(), banner->height()));
        // Measured anew on each call, since the toast appears and moves while the test waits.
        // Without a toast the box is empty, which the QTRY_VERIFY below uses to wait for one.
        const auto toastBox = [this] {
            const QList<QQuickItem *> toasts = m_fixture->items(u"toastBar"_qs);
            const QQuickItem *toast = toasts.isEmpty() ? nullptr : toasts.constLast();
            return toast ? toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height())) : QRectF();
        };
        NoticeCenter::instance().showToast(u"错误"_qs, u"网络不可用"_qs, u"error"_qs, 3000);
        QTRY_VERIFY(!toastBox().isEmpty());
        QVERIFY2(!toastBox().intersects(bannerBox), "the toast covers the banner");
        // Stricter than the check before it: a toast above or beside the banner would not
        // intersect it, but would fail here.
        QVERIFY(toastBox().top() >= bannerBox.bottom());

        m_fixture->click(m_fixture->item(u"holidayBannerClose"_qs));
        QTRY_VERIFY(banners().isEmpty());
        // The notice center holds the banner's lower edge for the toasts. It must return to 0, or
        // later toasts would keep floating below a banner that is gone.
        QCOMPARE(NoticeCenter::instance().bannerBottom(), 0.0);
        QTRY_COMPARE(m_fixture->item(u"toastColumn"_qs)->y(), 0.0);
    }

    void pushedPagesHaveItOverTheirAppBars_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("width");
        QTest::addRow("announcements") << u"/announcement"_qs << 1280;
        // Wider, the store's side bar takes the app bar's place.
        QTest::addRow("store") << u"/vocabulary/store"_qs << 560;
        QTest::addRow("quest map") << u"/quest-map"_qs << 1280;
    }

    // A page opened over the home while the home's banner shows has it at
    // the top of the window, over its app bar, not down over the page; it
    // stays until its time is up.
    void pushedPagesHaveItOverTheirAppBars()
    {
        QFETCH(QString, route);
        QFETCH(int, width);
        startOn(at(2025, 2, 14)); // 情人节, 4 s
        restartService();
        m_feeds = std::make_unique<QuietFeeds>();
        // Sized before the first page opens, so that the home and the pushed page are both laid
        // out at this width.
        m_fixture->window()->resize(width, 800);
        QVERIFY(m_fixture->startAt(u"/home"_qs));
        QTRY_VERIFY(Registry::instance().find<HomeController>()->isReady());
        // The home shell's 1.5 s delay, passed in one step; the banner is up before the other page
        // is opened.
        m_clock->advance(1500);
        QTRY_COMPARE(banners().size(), 1);
        m_fixture->open(route);
        QVERIFY(NavigationFixture::settle());
        QTRY_COMPARE(Navigation::instance().currentRoute(), route);
        const QQuickItem *bar = m_fixture->item(u"appBarCard"_qs);
        QVERIFY(bar && bar->isVisible());
        const QQuickItem *banner = banners().constFirst();
        // Both boxes are taken in scene coordinates, because the app bar and the banner need not
        // share a parent.
        const QRectF barBox = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        const QRectF bannerBox = banner->mapRectToScene(QRectF(0, 0, banner->width(), banner->height()));
        QCOMPARE(bannerBox.top(), 10.0);
        // Together with the top of 10 this rules out a banner pushed down by the height of the app
        // bar.
        QVERIFY2(bannerBox.top() < barBox.bottom(), "the banner stands below the app bar, over the page");
        // The 4 s of this greeting. Opening a page neither closes the banner nor leaves it there
        // for good.
        m_clock->advance(4000);
        QTRY_VERIFY(banners().isEmpty());
    }

    void onceADay_data()
    {
        // The first three columns are what an earlier run left in the store, and "shown" is what
        // the start on "today" makes of it.
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<bool>("storedShown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QDateTime>("today");
        QTest::addColumn<bool>("shown");
        QTest::addRow("first time") << QString() << false << true << at(2025, 2, 14) << true;
        QTest::addRow("shown today") << u"2025-2-14"_qs << true << true << at(2025, 2, 14) << false;
        // The mark alone does not hold the greeting back: it counts only for the date stored with
        // it. The 15th is a Saturday and so has a greeting of its own.
        QTest::addRow("shown yesterday") << u"2025-2-14"_qs << true << true << at(2025, 2, 15) << true;
        // Nor does the date alone: without the mark the greeting is still due.
        QTest::addRow("today's not marked shown") << u"2025-2-14"_qs << false << true << at(2025, 2, 14) << true;
        QTest::addRow("switched off") << QString() << false << false << at(2025, 2, 14) << false;
        QTest::addRow("no greeting today") << QString() << false << true << at(2025, 11, 12) << false;
    }

    void onceADay()
    {
        QFETCH(QString, storedDate);
        QFETCH(bool, storedShown);
        QFETCH(bool, enabled);
        QFETCH(QDateTime, today);
        QFETCH(bool, shown);
        startOn(today);
        SpService *store = m_fixture->store();
        // Written before the service starts, because it reads its state for the day then.
        store->setString(HolidayEggService::storedLastShownDate.key(), storedDate);
        store->setBool(HolidayEggService::storedShownToday.key(), storedShown);
        store->setBool(HolidayEggService::storedEnabled.key(), enabled);
        HolidayEggService *egg = restartService();
        QCOMPARE(egg->shouldShowEgg(), shown);
        showBanner();
        // The banner must follow the service's answer, so showBanner() is called in the rows that
        // expect nothing as well.
        QCOMPARE(banners().size(), shown ? 1 : 0);
    }

    // Shown on the first start of the day, not on the second; the next day again.
    void acrossStarts()
    {
        startOn(at(2026, 2, 14));
        restartService();
        showBanner();
        // The banner has to be closed here; without that the day would not be marked and the
        // second start would greet again.
        m_fixture->click(m_fixture->item(u"holidayBannerClose"_qs));
        QTRY_VERIFY(banners().isEmpty());
        restartService();
        showBanner();
        QVERIFY(banners().isEmpty());
        // From Saturday the 14th to Sunday the 15th at the same hour. The stored date no longer
        // matches, and the weekend greeting takes the place of the fixed one.
        m_clock->advance(holidayDayMs);
        HolidayEggService *egg = restartService();
        QCOMPARE(egg->currentHoliday()->name, u"周末快乐"_qs);
        showBanner();
        QCOMPARE(banners().size(), 1);
    }
};

// Registered apart from the banner tests, so the date rules are reported on their own.
QY_REGISTER_TEST(TestHolidayDates);
QY_REGISTER_TEST(TestHolidayBanner);
#include "tst_holiday.moc"
