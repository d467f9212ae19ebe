/*
 * Checks route navigation end to end: results handed back to callers, the lifetime of page
 * components and of pages built ahead, back requests from keys and mouse, focus, and work put off
 * past start-up. A test starts from a new fixture settled on "/home" and then changes the stack
 * through the Navigation singleton or the fixture's open and replaceAll helpers. Transitions and
 * completions come later than the call that causes them, so the tests go through settle() or a
 * QTRY macro before they read the page, the stack or a reply. The FrameScheduler's wait is static,
 * so a test that turns it on has to turn it off again.
 */
#include "base/sp_service.h"
#include "framework/frame_scheduler.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "framework/route_page.h"
#include "navigation_fixture.h"
#include "test_support.h"

#include <QQmlComponent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>


namespace {
// A page that refuses back requests and counts them, with a text field.
const char *guardedPage = R"(
import QtQuick
import QtQuick.Controls
import Queyan.Framework

Page {
    objectName: "guardedPage"
    property int refused: 0
    RoutePage.canPop: false
    RoutePage.onPopRefused: refused++
    TextField {
        objectName: "field"
        x: 20; y: 20; width: 200
    }
}
)";

// Two tap targets the keyboard and the mouse both reach.
const char *twoTargetsPage = R"(
import QtQuick
import QtQuick.Controls
import Queyan.Widgets

Page {
    objectName: "twoTargetsPage"
    TapArea { objectName: "first"; x: 20; y: 20; width: 100; height: 40 }
    TapArea { objectName: "second"; x: 20; y: 100; width: 100; height: 40 }
}
)";

using Reply = Awaited<QVariant>;
} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of a data-driven
// one, so rows do not share a fixture or a page stack.
class TestNavigation : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<NavigationFixture> m_fixture;
    // Lives as long as the test object, so a written QML file stays on disk while a page loaded
    // from it is open; the directory goes when the object does.
    QTemporaryDir m_dir;

    // Writes QML source to disk and returns its local URL. The file name is fixed, so a second
    // call overwrites the first source under the same URL, and one test cannot have two such pages
    // on disk at once. The QFile closes on return, which flushes the text before the caller can
    // load it.
    QUrl writePage(const char *source)
    {
        const QString path = m_dir.filePath(QStringLiteral("GuardedPage.qml"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(source);
        return QUrl::fromLocalFile(path);
    }
    Navigation &nav() { return Navigation::instance(); }

private Q_SLOTS:
    void init()
    {
        // Comes before the fixture is made, so that warnings from building it and from loading
        // "/home" count too.
        failOnAnyWarning();
        m_fixture = std::make_unique<NavigationFixture>();
        // The tests build on this one entry: the stack sizes and previousRoute() values they
        // expect start from "/home" alone.
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
    }
    // Resetting here matters for the order: left to the assignment in init(), the new fixture
    // would be built before the old one was destroyed, both on the same Navigation singleton.
    void cleanup() { m_fixture.reset(); }

    // Walks the stack from /home to /home /grammar, then /home /grammar /stress, back to /home
    // /grammar, on to /home /about and last to /help alone. A reply must fill when its own route
    // leaves the stack and not before.
    void resultsReachTheCaller()
    {
        // A Reply points to an optional that is empty while the route is open. Closing without a
        // result still fills it, with an invalid QVariant, so has_value() means "closed" and
        // isValid() means "closed with a result".
        const Reply grammar = resultOf(nav().toNamed(QStringLiteral("/grammar")));
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().currentRoute(), u"/grammar"_qs);
        QCOMPARE(nav().previousRoute(), u"/home"_qs);
        QVERIFY(nav().canPop());

        const Reply stress = resultOf(nav().toNamed(QStringLiteral("/stress")));
        QVERIFY(m_fixture->settle());
        QVERIFY(nav().back(QStringLiteral("分数 90")));
        QTRY_VERIFY(stress->has_value());
        QCOMPARE(**stress, QVariant(u"分数 90"_qs));
        QCOMPARE(nav().currentRoute(), u"/grammar"_qs);
        // previousRoute() names the route that was left last, not the one below: "/home" lies
        // under "/grammar" here, yet the answer is "/stress".
        QCOMPARE(nav().previousRoute(), u"/stress"_qs);
        // Closing "/stress" must not complete the route beneath it, whose caller is still waiting.
        QVERIFY(!grammar->has_value());

        // Replaced routes complete without a value.
        const Reply about = resultOf(nav().offNamed(QStringLiteral("/about")));
        QTRY_VERIFY(grammar->has_value());
        QVERIFY(!(*grammar)->isValid());
        // offNamed() swaps the top entry only, so "/home" is still below and the size is 2, not 1.
        QCOMPARE(nav().stack().size(), 2);
        QCOMPARE(nav().currentRoute(), u"/about"_qs);

        resultOf(nav().offAllNamed(QStringLiteral("/help")));
        QTRY_VERIFY(about->has_value());
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().stack().size(), 1);
        QVERIFY(!nav().canPop());
        QVERIFY(!nav().back(true)); // the only page stays
        QCOMPARE(nav().currentRoute(), u"/help"_qs);
    }

    void unnamedPageWithItsOwnTransition_data()
    {
        QTest::addColumn<int>("transition");
        QTest::addRow("default") << int(PageTransition::Default);
        QTest::addRow("fade") << int(PageTransition::Fade);
        QTest::addRow("slide left") << int(PageTransition::SlideLeft);
        QTest::addRow("slide up") << int(PageTransition::SlideUp);
        QTest::addRow("none") << int(PageTransition::None);
    }

    void unnamedPageWithItsOwnTransition()
    {
        QFETCH(int, transition);
        // The page is pushed by URL, with its properties as a map. The extra key "unknown" must
        // not lead to a warning, since init() makes warnings fail the test.
        const Reply result =
            resultOf(nav().push(QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/PlaceholderPage.qml")),
                                {{QStringLiteral("pageName"), QStringLiteral("预览")}, {QStringLiteral("unknown"), 1}},
                                PageTransition::Kind(transition)));
        QVERIFY(m_fixture->settle());
        QCOMPARE(m_fixture->page()->property("pageName").toString(), u"预览"_qs);
        // A page pushed by URL has no route name, so this is empty and does not fall back to the
        // name below it.
        QCOMPARE(nav().currentRoute(), QString());
        QCOMPARE(nav().previousRoute(), u"/home"_qs);
        QVERIFY(nav().back(42));
        // Until the reply arrives, value_or() gives an invalid QVariant, which differs from 42 and
        // keeps the macro polling.
        QTRY_COMPARE(result->value_or(QVariant()), QVariant(42));
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().currentRoute(), u"/home"_qs);
    }

    // A route compiled ahead opens with that very component; names without a
    // page compile nothing and say nothing.
    void precompiledRoutesOpenWithWhatWasCompiled()
    {
        const QUrl about = nav().routes().match(QStringLiteral("/about")).entry->page;
        // Finds components as descendants of the window and tells them apart by URL. This works
        // only while navigation keeps its components parented somewhere below the window.
        const auto componentsOf = [this](const QUrl &url) {
            QList<QQmlComponent *> found;
            for (QQmlComponent *component : m_fixture->window()->findChildren<QQmlComponent *>()) {
                if (component->url() == url)
                    found << component;
            }
            return found;
        };
        // Counts components of whatever URL, because a name without a page has no URL to filter
        // by.
        const int before = int(m_fixture->window()->findChildren<QQmlComponent *>().size());
        nav().precompile(QStringLiteral("/no/such/page"));
        QCOMPARE(int(m_fixture->window()->findChildren<QQmlComponent *>().size()), before);

        nav().precompile(QStringLiteral("/about"));
        nav().precompile(QStringLiteral("/about")); // once is enough
        const QList<QQmlComponent *> ahead = componentsOf(about);
        QCOMPARE(ahead.size(), 1);
        // Either state is fine at this point, but a component in error fails here at once instead
        // of after the timeout of the next line.
        QVERIFY(ahead.constFirst()->isLoading() || ahead.constFirst()->isReady());
        QTRY_VERIFY(ahead.constFirst()->isReady());

        m_fixture->open(QStringLiteral("/about"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().currentRoute(), u"/about"_qs);
        // Compares the pointers and not just the count, so a second component and a replaced first
        // one would both show.
        QCOMPARE(componentsOf(about), ahead);
        // Opened again, it is built from the same component.
        m_fixture->open(QStringLiteral("/help"));
        m_fixture->open(QStringLiteral("/about"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(componentsOf(about), ahead);
    }

    // A closed route's component goes once no open route shows its page (the
    // page opens again from a new one); one compiled ahead stays.
    void closedRoutesLetGoOfTheirComponents()
    {
        // Searches anew on each call. A list kept from before could hold pointers to components
        // deleted since, so the checks below call it again after each step.
        const auto components = [this](const QString &route) {
            const QUrl url = nav().routes().match(route).entry->page;
            QList<QQmlComponent *> found;
            for (QQmlComponent *component : m_fixture->window()->findChildren<QQmlComponent *>()) {
                if (component->url() == url)
                    found << component;
            }
            return found;
        };
        const auto componentsOf = [&components](const QString &route) { return int(components(route).size()); };
        // Two entries of the same route share one component: the count is 1 with both open, still
        // 1 after the first back() and 0 after the second.
        m_fixture->open(QStringLiteral("/about"));
        m_fixture->open(QStringLiteral("/about"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(componentsOf(QStringLiteral("/about")), 1);
        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        QCOMPARE(componentsOf(QStringLiteral("/about")), 1); // the other one still shows it
        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        QCOMPARE(componentsOf(QStringLiteral("/about")), 0);

        m_fixture->open(QStringLiteral("/about"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().currentRoute(), u"/about"_qs);
        QVERIFY(m_fixture->page() && m_fixture->page()->isVisible());
        QCOMPARE(componentsOf(QStringLiteral("/about")), 1);

        nav().precompile(QStringLiteral("/help"));
        QCOMPARE(componentsOf(QStringLiteral("/help")), 1);
        QTRY_VERIFY(components(QStringLiteral("/help")).constFirst()->isReady());
        m_fixture->open(QStringLiteral("/help"));
        QVERIFY(m_fixture->settle());
        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        QCOMPARE(componentsOf(QStringLiteral("/help")), 1);
    }

    // A route built ahead shows that very build when it opens: its bindings
    // ran once, while the page before it still showed.
    void preparedRouteShowsWhatWasBuilt()
    {
        // The bindings of "/home" register a controller under this key. Its presence shows that
        // they ran, and its address shows which run it came from.
        const auto homeController = [] { return Registry::instance().find(QStringLiteral("HomeController")); };
        // Leaves the "/home" that init() opened, so its controller is gone and one found later can
        // only come from prepare().
        QVERIFY(m_fixture->startAt(QStringLiteral("/about")));
        QVERIFY(!homeController());
        nav().prepare(QStringLiteral("/home"));
        // The QPointer turns null if the object dies, so a controller rebuilt at the same address
        // could not pass for this one. It is read straight after prepare(): the bindings have run
        // by the time that call returns.
        const QPointer<QObject> built = homeController();
        QVERIFY(built);
        QCOMPARE(nav().currentRoute(), u"/about"_qs);
        nav().prepare(QStringLiteral("/home")); // once is enough
        QCOMPARE(homeController(), built.data());

        m_fixture->replaceAll(QStringLiteral("/home"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().currentRoute(), u"/home"_qs);
        QCOMPARE(homeController(), built.data());
        QVERIFY(m_fixture->page()->isVisible());
        QCOMPARE(m_fixture->page()->window(), m_fixture->window());
    }

    // Whatever goes first drops what was built ahead, with what its bindings
    // registered; the route then opens built anew.
    void preparedRouteDropped_data()
    {
        // An empty "first" stands for Navigation::reset() instead of a route. The second row opens
        // the prepared route itself but with tab = 2, so the build made without arguments no
        // longer fits.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QVariant>("arguments");
        QTest::addRow("another route first") << "/help" << QVariant();
        QTest::addRow("other arguments") << "/home" << QVariant(QVariantMap{{u"tab"_qs, 2}});
        QTest::addRow("reset") << QString() << QVariant();
    }

    void preparedRouteDropped()
    {
        QFETCH(QString, first);
        QFETCH(QVariant, arguments);
        QVERIFY(m_fixture->startAt(QStringLiteral("/about")));
        nav().prepare(QStringLiteral("/home"));
        const QPointer<QObject> built = Registry::instance().find(QStringLiteral("HomeController"));
        QVERIFY(built);
        if (first.isEmpty())
            nav().reset();
        else
            m_fixture->open(first, arguments, Navigation::Operation::ReplaceAll);
        QVERIFY(m_fixture->settle());
        // Asks about the old object and not the registry, because in the row that opens "/home"
        // with other arguments a new HomeController may already be registered. Polled, as the
        // deletion can come after the page has settled.
        QTRY_VERIFY(!built);
        // For the reset row this also shows that navigation can start again from an emptied state.
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        QVERIFY(Registry::instance().find(QStringLiteral("HomeController")));
    }

    void unknownNamesShowTheNotFoundPage()
    {
        m_fixture->open(QStringLiteral("/grammar"));
        m_fixture->open(QStringLiteral("/no/such/page"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(m_fixture->page()->objectName(), u"notFoundPage"_qs);
        // The page reads the name that was asked for.
        QCOMPARE(nav().currentRoute(), u"/no/such/page"_qs);
        // The name stays the one asked for, while the pattern tells which entry answered: the
        // fallback "/404".
        QCOMPARE(nav().current()->pattern(), u"/404"_qs);
        QVERIFY(m_fixture->item("notFoundHeading")->isVisible());

        // With "/grammar" below, the button goes back one page; backOnTheOnlyPageGoesHome() covers
        // the case with nothing below.
        m_fixture->click(m_fixture->item("goBackButton"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().currentRoute(), u"/grammar"_qs);
    }

    void backOnTheOnlyPageGoesHome_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addRow("返回上一页") << "goBackButton";
        QTest::addRow("back arrow") << "notFoundBackArrow";
        QTest::addRow("返回首页") << "goHomeButton";
    }

    void backOnTheOnlyPageGoesHome()
    {
        QFETCH(QString, control);
        // No route has this name, so the not-found page is the only entry and there is nothing to
        // go back to.
        QVERIFY(m_fixture->startAt(QStringLiteral("/gone")));
        QCOMPARE(nav().stack().size(), 1);
        m_fixture->click(m_fixture->item(control));
        QVERIFY(m_fixture->settle());
        // Home has to take the place of the not-found page. Opened on top of it, the size would be
        // 2 and a later back would return there.
        QCOMPARE(nav().stack().size(), 1);
        QCOMPARE(nav().currentRoute(), u"/home"_qs);
    }

    void userBackRequests()
    {
        m_fixture->open(QStringLiteral("/grammar"));
        m_fixture->open(QStringLiteral("/stress"));
        QVERIFY(m_fixture->settle());
        // The stack is /home /grammar /stress: Escape takes off the top and the mouse's back
        // button the next. Settling in between keeps the second request from meeting the first
        // one's transition.
        QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().currentRoute(), u"/grammar"_qs);
        QTest::mouseClick(m_fixture->window(), Qt::BackButton, Qt::NoModifier, QPoint(300, 300));
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().currentRoute(), u"/home"_qs);
        // Nothing below the only page.
        QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().currentRoute(), u"/home"_qs);
    }

    void aPageThatRefusesToBePopped()
    {
        m_fixture->open(QStringLiteral("/grammar"));
        nav().openPage(writePage(guardedPage), {}, PageTransition::Default);
        QVERIFY(m_fixture->settle());
        QQuickItem *page = m_fixture->page();
        QCOMPARE(page->objectName(), u"guardedPage"_qs);
        QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
        QTest::mouseClick(m_fixture->window(), Qt::BackButton, Qt::NoModifier, QPoint(300, 300));
        nav().requestBack();
        QVERIFY(m_fixture->settle());
        // One refusal for each way of asking: Escape, the mouse's back button and requestBack(). A
        // request that bypassed canPop would leave the count below 3 or close the page.
        QCOMPARE(page->property("refused").toInt(), 3);
        QCOMPARE(m_fixture->page(), page);
        // The page itself may still leave.
        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().currentRoute(), u"/grammar"_qs);
    }

    void aTapOnNothingDropsTheFocus()
    {
        nav().openPage(writePage(guardedPage), {}, PageTransition::None);
        QVERIFY(m_fixture->settle());
        QQuickItem *field = m_fixture->item("field");
        m_fixture->click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        // The field starts at (20, 20) and is 200 wide, so it ends at x = 220 and this point hits
        // only the bare page.
        m_fixture->clickAt(QPointF(500, 500));
        QTRY_VERIFY(!field->hasActiveFocus());
    }

    // A ring the keyboard left goes when the mouse picks another control,
    // and the next key brings it back where the focus is.
    void aMousePickHidesTheKeyboardsRing()
    {
        nav().openPage(writePage(twoTargetsPage), {}, PageTransition::None);
        QVERIFY(m_fixture->settle());
        QVERIFY(m_fixture->tabTo(QStringLiteral("first")));
        // Both targets have a child of this name, so it is looked up below its target and not on
        // the page.
        QQuickItem *ring = m_fixture->item("first")->findChild<QQuickItem *>(u"focusRing"_qs);
        QVERIFY(ring && ring->isVisible());
        m_fixture->click(m_fixture->item("second"));
        QTRY_VERIFY(!ring->isVisible());
        QVERIFY(m_fixture->tabTo(QStringLiteral("second")));
        QVERIFY(m_fixture->item("second")->findChild<QQuickItem *>(u"focusRing"_qs)->isVisible());
    }

    // Work that start-up does not wait for runs once the page after the first
    // one has drawn a frame; without pages to wait for, on the next turn.
    void workAfterStartupWaitsForTheSecondPage()
    {
        // A failing check returns from the function early. The guard still ends the wait, which
        // would otherwise hold back start-up work in the tests that follow.
        const auto settle = qScopeGuard([] { FrameScheduler::expectPages(false); });
        FrameScheduler::expectPages();
        QVERIFY(FrameScheduler::isStartupPending());
        // -1 means "has not happened"; 0 would not do, since it is a possible frame count.
        int frames = 0, framesAtSecondPage = -1, framesWhenRun = -1;
        connect(m_fixture->window(), &QQuickWindow::frameSwapped, this, [&frames] { ++frames; });
        QObject context;
        bool gone = false;
        {
            // Dies at the end of this block, before its work is due. The scheduler must then drop
            // the callback, which the check on "gone" confirms at the end.
            QObject doomed;
            FrameScheduler::afterStartup(&doomed, [&gone] { gone = true; });
        }
        FrameScheduler::afterStartup(&context, [&] { framesWhenRun = frames; });

        m_fixture->replaceAll(QStringLiteral("/grammar"));
        QVERIFY(m_fixture->settle());
        // Gives the first page time to draw frames, so that work released one page too early would
        // have run by now.
        QTest::qWait(50);
        QCOMPARE(framesWhenRun, -1);
        QVERIFY(FrameScheduler::isStartupPending());

        // Connected only once "/grammar" has settled, so the count it takes belongs to the change
        // to "/help".
        const QMetaObject::Connection second = connect(&nav(), &Navigation::routeChanged, this,
                                                       [&] { framesAtSecondPage = frames; });
        m_fixture->replaceAll(QStringLiteral("/help"));
        QTRY_VERIFY(framesWhenRun >= 0);
        disconnect(second);
        // Strictly greater, because a frame must be drawn between the route change and the work:
        // with 12 frames at the change, the work has to see 13 or more. Equal counts would mean
        // that it ran before the second page was drawn.
        QVERIFY2(framesWhenRun > framesAtSecondPage, qPrintable(u"%1 %2"_qs.arg(framesWhenRun).arg(framesAtSecondPage)));
        QVERIFY(!FrameScheduler::isStartupPending());
        QVERIFY(!gone);

        // Settled: later work runs on the next turn, as without pages.
        bool later = false;
        FrameScheduler::afterStartup(&context, [&later] { later = true; });
        // Even with nothing to wait for, the callback must not run inside the call itself; callers
        // can count on finishing their own turn first.
        QVERIFY(!later);
        QTRY_VERIFY(later);
    }

    void workAfterStartupWithoutPages()
    {
        FrameScheduler::expectPages(false);
        QObject context;
        bool ran = false;
        FrameScheduler::afterStartup(&context, [&ran] { ran = true; });
        QVERIFY(!ran);
        QTRY_VERIFY(ran);

        // Giving up the wait lets what waits run.
        FrameScheduler::expectPages();
        ran = false;
        FrameScheduler::afterStartup(&context, [&ran] { ran = true; });
        // Lets the event loop turn, so work not held back would have run; that it has not shows
        // the wait is on.
        QTest::qWait(20);
        QVERIFY(!ran);
        FrameScheduler::expectPages(false);
        QTRY_VERIFY(ran);
    }

    void splashGoesOn_data()
    {
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("next");
        QTest::addRow("first start") << false << "/terms-agreement";
        QTest::addRow("terms agreed") << true << "/home";
    }

    void splashGoesOn()
    {
        QFETCH(bool, agreed);
        QFETCH(QString, next);
        if (agreed)
            m_fixture->store()->setBool(QStringLiteral("hasAgreedToTerms"), true);
        // Puts a second entry on the stack, so that the size of 1 at the end proves the older
        // pages were replaced.
        m_fixture->open(QStringLiteral("/grammar"));
        m_fixture->replaceAll(QStringLiteral("/splash"));
        // The splash page moves on by itself, so the test waits for the route to change; settle()
        // alone might return while the splash is still showing.
        QTRY_COMPARE(nav().currentRoute(), next);
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav().stack().size(), 1);
        // The splash is no longer on the stack, yet it is still reported as the route shown
        // before.
        QCOMPARE(nav().previousRoute(), u"/splash"_qs);
    }
};

QY_REGISTER_TEST(TestNavigation);
#include "tst_navigation.moc"
