/*
 * Checks the home shell at two levels: first a controller built by hand, then the window opened at
 * "/home". Controller cases put the services they need into the shared registry, act on the
 * controller, and read its tab index, quit callback, toasts or badge outcome. Window cases fetch
 * the registered controller and look up items by object name, so renaming an item in the shell
 * breaks them. Time-dependent cases run on a fake clock, while loading, resizing and fading are
 * waited for with the event loop running.
 */
#include "app/app_pages.h"
#include "base/services/haptic_feedback_service.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "design/font_size_service.h"
#include "design/system_color_scheme.h"
#include "design/theme_service.h"
#include "fake_clock.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "modules/home/home_controller.h"
#include "modules/mine/mine_controller.h"
#include "modules/vocabulary/utils/vocabulary_guide.h"
#include "shell/app_badge_service.h"
#include "shell/app_lifecycle_service.h"
#include "navigation_fixture.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
// Compared whole with each toast's message, so it has to follow the controller's wording exactly.
// After a change there doubleBackPress would count 0 hints, while the Escape case, which expects
// 0, would not notice.
const QString exitHint = QStringLiteral("再按一次退出应用");

// Toasts repeat only after 5 s: every case starts a minute after the last.
qint64 laterStart()
{
    // Shared by all callers in the process, so time only rises from case to case. The first call
    // returns 1'700'000'600'000, each later one 600 s more; the longest row below uses 61.5 s
    // (60'000 + 1500 ms), so no case starts before the end of the last.
    static qint64 start = 1'700'000'000'000;
    return start += 600'000;
}

// Counts only the exit hint among the captured toasts; others are ignored. The spy must exist
// before the presses, since it records nothing earlier.
int hintsIn(const QSignalSpy &toasts)
{
    int hints = 0;
    // The signal's first argument is a map. A toast without a "message" entry reads as empty text
    // and adds 0.
    for (const QList<QVariant> &toast : toasts)
        hints += toast.at(0).toMap().value(QStringLiteral("message")).toString() == exitHint ? 1 : 0;
    return hints;
}

// A user session of its own, signed in as `userId` (empty: signed out).
std::unique_ptr<UserManager> sessionOf(const QString &userId)
{
    // Built without its two collaborators: being signed in rests solely on the user info handed
    // over below. The caller owns the session and passes a raw pointer on through optionsFor.
    auto users = std::make_unique<UserManager>(nullptr, nullptr);
    if (!userId.isEmpty()) {
        UserInfoBean user;
        user.userId = userId;
        users->updateLoginUserInfo(user);
    }
    return users;
}

// A desktop that prefers light, without asking the portal.
class LightDesktop : public SystemColorScheme
{
public:
    // A fixed answer keeps the pages' colours the same on a desktop set to dark.
    bool isDark() const override { return false; }
};

// Sets the session and leaves the other options at their defaults. The pointer is borrowed, as the
// callers hold the session in a unique_ptr.
HomeController::Options optionsFor(UserManager *users)
{
    HomeController::Options options;
    options.users = users;
    return options;
}
} // namespace

// The shell's controller on its own: tab choice, the double-press exit and
// what going to the background does.
class TestHomeController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The home tabs as the features give them (the Me tab's refresh among them).
    void initTestCase() { AppPages::pages(); }
    // Qt Test runs this after every data row, not just after every function.
    // tabChoiceWithoutHaptics relies on it: a haptic service left by a tabChoice row would defeat
    // that case.
    void cleanup() { TestSupport::resetRegistry(); }

    // Indexes 0 to 4 are accepted. The tap follows a valid request rather than a real change: 2 to
    // 2 still taps once, while 1 to 5 keeps tab 1 and stays silent.
    void tabChoice_data()
    {
        QTest::addColumn<bool>("withHaptic"); // setCurrentTabIndex never taps
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("tapped");
        QTest::addRow("change to 3") << true << 0 << 3 << 3 << true;
        QTest::addRow("change to the selected tab") << true << 2 << 2 << 2 << true;
        QTest::addRow("change to the last tab") << true << 0 << 4 << 4 << true;
        QTest::addRow("change to 5") << true << 1 << 5 << 1 << false;
        QTest::addRow("change to -1") << true << 1 << -1 << 1 << false;
        QTest::addRow("set to 4") << false << 0 << 4 << 4 << false;
        QTest::addRow("set to 5") << false << 2 << 5 << 2 << false;
        QTest::addRow("set to -1") << false << 2 << -1 << 2 << false;
    }

    void tabChoice()
    {
        QFETCH(bool, withHaptic);
        QFETCH(int, start);
        QFETCH(int, index);
        QFETCH(int, expected);
        QFETCH(bool, tapped);
        // In the registry before the controller acts, so the controller can reach it; the tap is
        // then observed as the service's impact signal.
        auto *haptic = Registry::instance().put<HapticFeedbackService>(new HapticFeedbackService);
        QSignalSpy taps(haptic, &HapticFeedbackService::impact);
        HomeController home;
        // The silent setter prepares the start tab, so the spy is still empty at the call under
        // test. With changeTabIndex here, the row going from 2 to 2 would count two taps instead
        // of one.
        home.setCurrentTabIndex(start);
        QCOMPARE(home.currentIndex(), start);

        if (withHaptic)
            home.changeTabIndex(index);
        else
            home.setCurrentTabIndex(index);
        QCOMPARE(home.currentIndex(), expected);
        QCOMPARE(taps.size(), tapped ? 1 : 0);
        if (tapped)
            QCOMPARE(taps.at(0).at(0).toString(), u"medium"_qs);
    }

    // No haptic service is registered here, and the tab must change all the same: the tap is an
    // extra, not a condition.
    void tabChoiceWithoutHaptics()
    {
        HomeController home;
        home.changeTabIndex(3);
        QCOMPARE(home.currentIndex(), 3);
    }

    // The second press leaves when it comes 0 to 2000 ms after the first, both ends included. A
    // negative gap, from a clock set back, counts as a new first press and not as a quick second
    // one.
    void doubleBackPress_data()
    {
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<bool>("leaves");
        QTest::addRow("at once") << qint64(0) << true;
        QTest::addRow("1.999 s") << qint64(1999) << true;
        QTest::addRow("exactly 2 s") << qint64(2000) << true;
        QTest::addRow("2.001 s") << qint64(2001) << false;
        QTest::addRow("3 s") << qint64(3000) << false;
        QTest::addRow("a minute") << qint64(60'000) << false;
        QTest::addRow("clock set back") << qint64(-1000) << false;
    }

    void doubleBackPress()
    {
        QFETCH(qint64, gapMs);
        QFETCH(bool, leaves);
        // Installed before the controller and both presses, so they all read the same controlled
        // time.
        FakeClock clock(laterStart());
        int quits = 0;
        HomeController::Options options;
        // Stands in for quitting, which would end the test run; the counter also shows a press
        // that quits twice.
        options.quit = [&quits] { ++quits; };
        HomeController home(options);
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QVERIFY(!home.lastBackPressTime().isValid());

        home.handleBackPress();
        // Read after the press, yet equal to the press's own time, because the clock is not
        // advanced in between.
        const QDateTime hintAt = clock.now();
        QCOMPARE(quits, 0);
        QCOMPARE(hintsIn(toasts), 1);
        QCOMPARE(toasts.at(0).at(0).toMap().value(QStringLiteral("kind")).toString(), u"info"_qs);
        QCOMPARE(home.lastBackPressTime(), hintAt);

        // The row of -1000 moves the clock backwards here, putting the second press before the
        // stored time.
        clock.advance(gapMs);
        home.handleBackPress();
        QCOMPARE(quits, leaves ? 1 : 0);
        if (leaves) {
            // The exiting press leaves the stored time alone.
            QCOMPARE(home.lastBackPressTime(), hintAt);
            // The rows that leave are finished here; what follows holds only for a second press
            // that came outside the limit.
            return;
        }
        // A first press again: its hint shows, repeat or not, and it arms anew.
        QCOMPARE(hintsIn(toasts), 2);
        QCOMPARE(home.lastBackPressTime(), clock.now());
        // Shows that the limit is counted from the second press. In the 2001 ms row the third
        // press comes 3501 ms after the first but 1500 ms after the second, and it quits.
        clock.advance(1500);
        home.handleBackPress();
        QCOMPARE(quits, 1);
    }

    // The session picks the branch, and each branch needs its own service. Signed out needs the
    // badge service and ignores the Me tab; signed in needs the Me controller, so the last row is
    // skipped even with a badge service registered.
    void badgeOnBackground_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("badgeService");
        QTest::addColumn<bool>("meTab");
        QTest::addColumn<HomeController::BadgeUpdate>("expected");
        using U = HomeController::BadgeUpdate;
        QTest::addRow("signed out clears") << QString() << true << true << U::Cleared;
        QTest::addRow("signed out, no badge service") << QString() << false << true << U::Skipped;
        QTest::addRow("signed in refreshes the profile") << u"u42"_qs << true << true << U::ProfileRefreshed;
        QTest::addRow("signed in, no Me tab") << u"u42"_qs << true << false << U::Skipped;
    }

    void badgeOnBackground()
    {
        QFETCH(QString, userId);
        QFETCH(bool, badgeService);
        QFETCH(bool, meTab);
        QFETCH(HomeController::BadgeUpdate, expected);
        Registry &registry = Registry::instance();
        if (badgeService)
            registry.put<AppBadgeService>(new AppBadgeService);
        MineController *mine = meTab ? registry.put<MineController>(new MineController) : nullptr;
        // Its own first load is over before the shell's requests are counted.
        if (mine)
            QTRY_VERIFY(mine->isReady() && !mine->isLoading());
        // A spy needs a live object to watch, so it is created only in the rows that have a Me
        // tab; the last check is left out for the others.
        std::optional<QSignalSpy> refreshes;
        if (mine)
            refreshes.emplace(mine, &MineController::isLoadingChanged);
        // Declared before the controller, so it is destroyed after it: the controller's borrowed
        // session pointer stays valid to the end of the row.
        const std::unique_ptr<UserManager> users = sessionOf(userId);
        HomeController home(optionsFor(users.get()));

        // The update is a coroutine whose outcome arrives later in a shared holder. The first star
        // below reaches the optional, the second its value, which may be read only after the wait
        // has seen it filled.
        const auto outcome = resultOf(home.updateBadgeInBackground());
        QTRY_VERIFY(outcome->has_value());
        QCOMPARE(**outcome, expected);
        // A refresh shows as a change of the loading flag. The spy must therefore be empty in
        // every outcome but ProfileRefreshed, including the row that clears the badge.
        if (refreshes)
            QCOMPARE(refreshes->isEmpty(), expected != HomeController::BadgeUpdate::ProfileRefreshed);
    }

    // Only going to the background touches the badge; the shell hears of it
    // from the lifecycle service.
    void lifecycleStates_data()
    {
        // Of the five states only "paused" counts as the background; "hidden" and "inactive" do
        // not, although they also describe an app that is not in front.
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("refreshed");
        QTest::addRow("paused") << u"paused"_qs << true;
        QTest::addRow("inactive") << u"inactive"_qs << false;
        QTest::addRow("hidden") << u"hidden"_qs << false;
        QTest::addRow("detached") << u"detached"_qs << false;
        QTest::addRow("resumed") << u"resumed"_qs << false;
    }

    void lifecycleStates()
    {
        QFETCH(QString, state);
        QFETCH(bool, refreshed);
        Registry &registry = Registry::instance();
        // Registered before the HomeController, whose options carry only the session: the
        // controller has to find this service by itself to hear of state changes.
        auto *lifecycle = registry.put<AppLifecycleService>(new AppLifecycleService);
        // Start from a state that differs from every row's.
        lifecycle->didChangeAppLifecycleState(state == u"inactive" ? u"hidden"_qs : u"inactive"_qs);
        auto *mine = registry.put<MineController>(new MineController);
        QTRY_VERIFY(mine->isReady() && !mine->isLoading());
        // Started once the Me controller has finished its own first load, whose change of the
        // loading flag would otherwise count as a refresh and fail the four quiet rows.
        QSignalSpy refreshes(mine, &MineController::isLoadingChanged);
        const std::unique_ptr<UserManager> users = sessionOf(u"u7"_qs);
        registry.put<HomeController>(new HomeController(optionsFor(users.get())));

        lifecycle->didChangeAppLifecycleState(state);
        QCOMPARE(lifecycle->state(), state);
        // The absence of a refresh cannot be waited for, so every row gets 10 ms of event loop in
        // which a wrong one could show itself.
        QTest::qWait(10);
        QCOMPARE(!refreshes.isEmpty(), refreshed);
    }
};

// The shell as the user meets it: the real root window opened at "/home".
class TestHomePage : public QObject
{
    Q_OBJECT

private:
    // Built in init and dropped in cleanup, so each row has its own window; items found through it
    // must not be kept beyond the row.
    std::unique_ptr<NavigationFixture> m_fixture;

    // Looked up on each call rather than stored. init checks that it is registered, which lets the
    // cases use the result without a check of their own.
    HomeController *controller() const { return Registry::instance().find<HomeController>(); }
    QQuickItem *item(const QString &name) const { return m_fixture->item(name); }
    static constexpr int loaderLoading = 2; // Loader.Loading

    // The tab's page, or the placeholder standing in for it.
    static QObject *contentOf(QQuickItem *slot)
    {
        // An unset property, or one that holds no object, gives null here and leads on to the
        // placeholder. That search may fail too, so callers check the result.
        if (auto *page = slot->property("tabPage").value<QObject *>())
            return page;
        return slot->findChild<QQuickItem *>(QStringLiteral("homeTabPlaceholder"));
    }

    // Resizing a window is a request that takes effect later, so this waits until the page itself
    // has the new width. It returns false on a timeout or without a page; the height is requested
    // but not waited for.
    bool resizeTo(int width, int height = 700)
    {
        QQuickWindow *window = m_fixture->window();
        window->resize(width, height);
        QQuickItem *page = m_fixture->page();
        return QTest::qWaitFor(
            [&] { return page && qFuzzyCompare(page->width(), qreal(width)); }, TestSupport::patienceMs);
    }

private Q_SLOTS:
    void init()
    {
        // Comes first, so that warnings given while the services and the window are being set up
        // fail the case as well.
        failOnAnyWarning();
        // The pages draw with the design services, as start-up registers them.
        Registry::instance().put<ThemeService>(new ThemeService(new LightDesktop));
        Registry::instance().put<FontSizeService>(new FontSizeService);
        m_fixture = std::make_unique<NavigationFixture>();
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        QVERIFY(controller());
        QCOMPARE(m_fixture->page()->objectName(), u"homePage"_qs);
    }
    void cleanup() { m_fixture.reset(); }

    void tabsStayBuilt()
    {
        // The name `slots` compiles only with Qt's lower-case keyword macros switched off, which
        // is why the sections here are written Q_SLOTS.
        QList<QQuickItem *> slots;
        QList<QObject *> contents;
        // The shown tab is built with the shell; the others only when first
        // shown, even once the shell has been on screen for a while.
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window()));
        // Leaves time for any building in the background: a tab loaded ahead of its first showing
        // would have an active loader in the loop below.
        QTest::qWait(50);
        for (int i = 0; i < 5; ++i) {
            QQuickItem *slot = item(u"homeTab"_qs + QString::number(i));
            QVERIFY(slot);
            slots << slot;
            const auto *loader = slot->findChild<QObject *>(QStringLiteral("homeTabLoader"));
            QVERIFY(loader);
            QCOMPARE(loader->property("active").toBool(), i == controller()->currentIndex());
        }
        for (int i = 0; i < 5; ++i) {
            controller()->changeTabIndex(i);
            const auto *loader = slots.at(i)->findChild<QObject *>(QStringLiteral("homeTabLoader"));
            QVERIFY(loader->property("active").toBool());
            // Accepts every state but loading, failure included, because contentOf may return
            // either a page or a placeholder.
            QTRY_VERIFY(loader->property("status").toInt() != loaderLoading);
            QObject *content = contentOf(slots.at(i));
            QVERIFY(content);
            // A stamp that a rebuilt object would lack: tab 2 would read 0 instead of 20. Tab 0's
            // stamp equals what a missing property reads as, so there the pointer comparison below
            // carries the proof.
            content->setProperty("probe", i * 10);
            contents << content;
        }
        // Dictionary, then reading, then back to the dictionary.
        for (int index : {3, 1, 3}) {
            controller()->changeTabIndex(index);
            for (int i = 0; i < 5; ++i) {
                QQuickItem *slot = item(u"homeTab"_qs + QString::number(i));
                QCOMPARE(slot, slots.at(i));
                QCOMPARE(contentOf(slot), contents.at(i));
                QCOMPARE(contents.at(i)->property("probe").toInt(), i * 10);
                QCOMPARE(slot->isVisible(), i == index);
            }
        }
    }

    // The rows sit on both sides of each limit: 800 is the first width with a side bar, 1200 the
    // first with an extended one. The side width is not read in the "bottom" row.
    void layoutByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("bar"); // "bottom", "compact" or "extended"
        QTest::addColumn<qreal>("sideWidth");
        QTest::addRow("799") << 799 << "bottom" << 0.0;
        QTest::addRow("800") << 800 << "compact" << 88.0;
        QTest::addRow("1199") << 1199 << "compact" << 88.0;
        QTest::addRow("1200") << 1200 << "extended" << 240.0;
    }

    void layoutByWidth()
    {
        QFETCH(int, width);
        QFETCH(QString, bar);
        QFETCH(qreal, sideWidth);
        QVERIFY(resizeTo(width));
        QQuickItem *side = item(u"homeSideBar"_qs);
        QQuickItem *bottom = item(u"homeBottomBar"_qs);
        QQuickItem *body = item(u"homeBody"_qs);
        QVERIFY(side && bottom && body);
        QCOMPARE(bottom->isVisible(), bar == u"bottom");
        QCOMPARE(side->isVisible(), bar != u"bottom");
        QCOMPARE(side->property("extended").toBool(), bar == u"extended");
        // The body starts where the side bar ends, or at the left edge.
        QTRY_COMPARE(body->x(), side->isVisible() ? side->width() : 0.0);
        if (bar == u"bottom") {
            QTRY_COMPARE(bottom->opacity(), 1.0); // faded in once the controller says so
            QVERIFY(controller()->showBottomBar());
        } else {
            // The panel has the width; its margins lie outside it.
            QQuickItem *panel = item(u"homeSidePanel"_qs);
            QVERIFY(panel);
            // The width is animated, so it is waited for; the outer bar is compared only after
            // that. Compact gives 88 + 24 = 112 and extended 240 + 24 = 264.
            QTRY_COMPARE(panel->width(), sideWidth);
            QCOMPARE(side->width(), sideWidth + 2 * 12);
            QQuickItem *label = item(u"homeSideLabel"_qs);
            QVERIFY(label);
            QCOMPARE(label->isVisible(), bar == u"extended");
        }
    }

    // The last character of an item's name is its tab index: "homeSideItem4" must select tab 4.
    // The test reads the expected index from the name, so names have to keep a single digit at the
    // end.
    void barItemsSelectTabs_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("itemName");
        QTest::addRow("bottom bar") << 700 << "homeBottomItem2";
        QTest::addRow("compact side bar") << 900 << "homeSideItem4";
        QTest::addRow("extended side bar") << 1300 << "homeSideItem1";
    }

    void barItemsSelectTabs()
    {
        QFETCH(int, width);
        QFETCH(QString, itemName);
        QVERIFY(resizeTo(width));
        QTRY_VERIFY(controller()->showBottomBar());
        QQuickItem *button = item(itemName);
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        QTest::qWait(400); // let the bars finish sliding and widening
        m_fixture->click(button);
        QTRY_COMPARE(controller()->currentIndex(), itemName.right(1).toInt());
        QVERIFY(item(u"homeTab"_qs + itemName.right(1))->isVisible());
    }

    // One background for the whole screen: the feeds tab draws none of its own.
    void oneBackground_data()
    {
        // One width on each side of the 800 limit, since the shell lays itself out differently
        // there.
        QTest::addColumn<int>("width");
        QTest::addRow("bottom bar") << 700;
        QTest::addRow("side bar") << 1280;
    }

    void oneBackground()
    {
        QFETCH(int, width);
        QVERIFY(resizeTo(width));
        // Without the feeds page the count below could come out right merely because the shell
        // draws alone.
        QVERIFY(item(u"feedsPage"_qs));
        for (const QString &layer : {u"backgroundGradient"_qs, u"backgroundDecorations"_qs}) {
            // Gathers every item with the layer's name, hidden ones too, so visibility has to be
            // counted separately. Two visible ones would mean that a page paints over the shell's
            // layer.
            const QList<QQuickItem *> drawn = m_fixture->items(layer);
            const qsizetype shown = std::count_if(drawn.cbegin(), drawn.cend(),
                                                  [](QQuickItem *each) { return each->isVisible(); });
            QCOMPARE(shown, 1);
        }
    }

    // The keys scroll the tab on show from the start; Tab reaches the side
    // bar, then the feeds tab's controls; Enter and Space choose.
    void keyboard()
    {
        // Wide enough for the extended side bar and low enough for the feed to overflow; the
        // scrolling keys need content taller than the view.
        QVERIFY(resizeTo(1280, 460));
        auto *scroll = item(u"feedsScroll"_qs);
        const auto position = [scroll] { return scroll->property("contentY").toReal(); };
        // The feed gets its height as it is laid out. Pressing End before it overflows would move
        // nothing.
        QTRY_VERIFY(scroll->property("contentHeight").toReal() > scroll->height());
        QTest::keyClick(m_fixture->window(), Qt::Key_End);
        // At the end, offset plus view height equals the content height: 900 of content in a view
        // of 400 would stop at 500.
        QCOMPARE(position() + scroll->height(), scroll->property("contentHeight").toReal());
        QTest::keyClick(m_fixture->window(), Qt::Key_Home);
        QCOMPARE(position(), 0.0);
        QTest::keyClick(m_fixture->window(), Qt::Key_PageDown);
        QVERIFY(position() > 0);
        QTest::keyClick(m_fixture->window(), Qt::Key_Home);

        // The word-book tab's first-use guide would hold the keyboard.
        m_fixture->store()->setBool(VocabularyGuide::storedCompleted.key(), true);
        QTest::keyClick(m_fixture->window(), Qt::Key_Tab);
        QCOMPARE(m_fixture->window()->activeFocusItem()->objectName(), u"homeSideItem0"_qs);
        QTest::keyClick(m_fixture->window(), Qt::Key_Tab);
        QTest::keyClick(m_fixture->window(), Qt::Key_Tab);
        QCOMPARE(m_fixture->window()->activeFocusItem()->objectName(), u"homeSideItem2"_qs);
        QTest::keyClick(m_fixture->window(), Qt::Key_Return);
        QCOMPARE(controller()->currentIndex(), 2);
        // Two steps back from item 2 reach item 0. Choosing it returns to the feeds tab, whose
        // controls the next Tab presses have to reach.
        QTest::keyClick(m_fixture->window(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(m_fixture->window(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(m_fixture->window(), Qt::Key_Space);
        QCOMPARE(controller()->currentIndex(), 0);

        // Past the five items: the feeds tab's app bar, then its cards.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(m_fixture->window(), Qt::Key_Tab);
        // From item 0, four Tabs pass items 1 to 4 and the fifth leaves the side bar.
        QQuickItem *feeds = item(u"feedsPage"_qs);
        QVERIFY(feeds->isAncestorOf(m_fixture->window()->activeFocusItem()));
        // A control below the fold scrolls into view when Tab reaches it.
        QQuickItem *lastCard = nullptr;
        // Stops at the first control whose focus moves the view. The limit of 40 turns a focus
        // chain that never scrolls into a failed check instead of an endless loop.
        for (int i = 0; i < 40 && position() == 0.0; ++i) {
            QTest::keyClick(m_fixture->window(), Qt::Key_Tab);
            lastCard = m_fixture->window()->activeFocusItem();
        }
        QVERIFY(position() > 0);
        QVERIFY(feeds->isAncestorOf(lastCard));
        // The control's rectangle in the view's coordinates: a bottom edge beyond the view's
        // height would leave it partly cut off.
        const QRectF shown = lastCard->mapRectToItem(scroll, QRectF(0, 0, lastCard->width(), lastCard->height()));
        QVERIFY(shown.bottom() <= scroll->height());
    }

    // On a desktop Esc is pressed freely to close things: on the shell it does
    // nothing (the window's close quits), however often it comes.
    void escapeOnTheShellKeepsTheProgram()
    {
        // The clock stands still during all the presses. Had they reached handleBackPress, the
        // first would show the hint and the next, 0 ms later, would quit.
        FakeClock clock(laterStart());
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
            Navigation::instance().requestBack(); // the mouse's back button
        }
        QCOMPARE(hintsIn(toasts), 0);
        QCOMPARE(Navigation::instance().currentRoute(), u"/home"_qs);
        // Still unset, so no press even armed the exit; the missing toast alone would not show
        // that.
        QVERIFY(!controller()->lastBackPressTime().isValid());
        QVERIFY(m_fixture->window()->isVisible());
    }
};

// The classes use Q_OBJECT inside a .cpp file, so their moc output is included below, after the
// definitions it refers to.
QY_REGISTER_TEST(TestHomeController);
QY_REGISTER_TEST(TestHomePage);
#include "tst_home_shell.moc"
