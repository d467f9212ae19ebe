/*
 * Checks the shared QML controls and painted items by loading small windows, sending them clicks
 * and keys, then reading back properties, object states and grabbed pixels. Before a case runs,
 * init() empties the cache of recent pictures, builds a store with the theme and font-size
 * services, and blanks the navigation hooks; cleanup() undoes this after the case's own window is
 * gone. The registry, the navigation hooks and the picture cache are global state, so a case that
 * skipped these steps could see what an earlier one left. Cases with a _data() twin run once per
 * row. Results that arrive with a later frame, an animation or an event are awaited with the QTRY_
 * macros, while plain checks demand that the change has already happened.
 */
#include "base/base_controller.h"
#include "design/material_icons.h"
#include "design_fixture.h"
#include "qml_window.h"
#include "widgets/app_bar_navigation.h"
#include "widgets/soft_circle.h"

#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <tuple>

namespace {
// Records what the app bars asked the navigation for.
struct NavigationLog
{
    // Back requests received; together with `replaced` it tells which of the two ways out a bar
    // chose.
    int backs = 0;
    // Routes asked for, in call order, so a comparison with a list also catches a repeated
    // request.
    QStringList replaced;
    // The answer given to a bar that asks. It is read at the time of the call, so a test may
    // change it after install() too.
    bool canGoBack = true;

    // The hooks capture `this`, so the log has to stay alive and in place while a window can call
    // them. Tests declare it before the window, which is therefore destroyed first; cleanup() then
    // replaces the hooks, which by that time point to a dead log.
    void install()
    {
        AppBarNavigation::install({
            .canGoBack = [this] { return canGoBack; },
            .back = [this] { ++backs; },
            .replaceAllWith = [this](const QString &route) { replaced.append(route); },
        });
    }
};

// A soft circle that counts what it paints.
class CountingCircle : public SoftCircle
{
public:
    // `paints` belongs to the test and must outlive the item. Several circles may share one
    // counter, which then gives the total.
    explicit CountingCircle(QQuickItem *parent, int *paints) : SoftCircle(parent), m_paints(paints) {}
    void paint(QPainter *painter) override
    {
        // Counts real painting: an item that shows a picture already made by another one does not
        // come through here, and that difference is what the sharing tests measure.
        ++*m_paints;
        SoftCircle::paint(painter);
    }

private:
    // Not owned.
    int *m_paints;
};

// Two backgrounds of the same size side by side, so their painted layers have equal inputs and can
// share pictures. Together they fill the 400 pixels of the window.
const QByteArray twoBackgrounds = "Window {\n"
                                  "    width: 400; height: 300; color: \"white\"\n"
                                  "    Row {\n"
                                  "        AppBackground { width: 200; height: 300 }\n"
                                  "        AppBackground { width: 200; height: 300 }\n"
                                  "    }\n"
                                  "}\n";

} // namespace

// Private slots without parameters are what Qt Test runs as cases; init() and cleanup() surround
// each data row as well as each plain case.
class TestDesignWidgets : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesignFixture> m_fixture;

private Q_SLOTS:
    // Runs before the case body; if a check fails here, Qt Test does not run the body.
    void init()
    {
        // Turns a matching warning into a failure, so a QML binding error cannot pass unnoticed
        // behind correct values.
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        // What an earlier case painted would spare the counted paints here.
        PaintedPicture::dropRecentPictures();
        // The function name keeps the database files of different cases apart. Rows of one case
        // share a name, which works because the fixture deletes the file before opening it.
        m_fixture = std::make_unique<DesignFixture>(QString::fromLatin1(QTest::currentTestFunction()));
        // Starts with a light desktop, so in the cases below a single toggleTheme() means dark.
        QVERIFY(m_fixture->start(false));
        AppBarNavigation::install({});
    }

    // Locals of the case, windows included, are already destroyed when this runs, so no QML is
    // left that could still use the services.
    void cleanup()
    {
        // Must come before another case can call the hooks, since those of a NavigationLog point
        // into a stack object that no longer exists.
        AppBarNavigation::install({});
        m_fixture.reset();
    }

    // Covers the three bar styles in one scene: which parts they show, their heights, and how an
    // open bar takes a change of theme and of colour scheme.
    void appBarStylesRenderAndFollowTheTheme()
    {
        QmlWindow w = QmlWindow::scene("SceneThreeBars");
        QVERIFY(w.ok());
        auto *standard = w.find("standardBar");
        QVERIFY(standard);
        QCOMPARE(standard->height(), 80.0);
        // The bars use the same object names for their parts, so the search starts at the named
        // bar; a search from the window could return a part of another bar.
        const auto part = [&w](const char *bar, const char *name) {
            return w.find(bar)->findChild<QQuickItem *>(QString::fromLatin1(name));
        };
        QVERIFY(part("standardBar", "appBarLeading")->isVisible());
        QVERIFY(!part("standardBar", "appBarLogo")->isVisible());
        QVERIFY(part("homeBar", "appBarLogo")->isVisible());
        QVERIFY(part("homeBar", "appBarAvatar")->isVisible());
        QVERIFY(!part("homeBar", "appBarLeading")->isVisible());
        QVERIFY(part("simpleBar", "appBarToolbar")->isVisible());
        QCOMPARE(w.find("simpleBar")->height(), 56.0);

        // A point of the standard card away from its content.
        const QPointF inCard = standard->mapToScene(QPointF(standard->width() / 2, 11));
        // The thresholds leave a wide gap, above 230 for light and below 70 for dark, so slight
        // translucency or blending does not matter but a card that kept its old colour fails.
        QVERIFY2(w.pixel(inCard).red() > 230, qPrintable(w.pixel(inCard).name()));
        m_fixture->theme()->toggleTheme();
        // Waits, as the new colour may take some frames to arrive. The pixel is grabbed again on
        // each try.
        QTRY_VERIFY2(w.pixel(inCard).red() < 70, qPrintable(w.pixel(inCard).name()));
        // The dark card is bluish, not a neutral grey, so more blue than red shows that the
        // theme's colour was used.
        QVERIFY(w.pixel(inCard).blue() > w.pixel(inCard).red());

        // The title takes the scheme's colour in the light theme.
        m_fixture->theme()->toggleTheme();
        // The theme is light again here; the title is read straight afterwards, so its binding has
        // to follow the scheme without a reload.
        m_fixture->theme()->setThemeColorScheme(u"emerald"_qs);
        auto *title = standard->findChild<QQuickItem *>(u"appBarTitle"_qs);
        QCOMPARE(title->property("color").value<QColor>(), QColor::fromRgba(0xFF00A86B));
    }

    // A button that is loading swallows the tap and shows its spinner instead of calling its
    // handler a second time.
    void buttonsTapUnlessLoading()
    {
        QmlWindow w = QmlWindow::scene("SceneThreeBars");
        QVERIFY(w.ok());
        auto *refresh = w.find("refreshButton");
        // The margin is part of the item's width, yet a click at the centre, x = 24, still lands
        // on the 36 pixels of the button.
        QCOMPARE(refresh->width(), 48.0); // 36 and the right margin
        w.click(refresh);
        QCOMPARE(w.property("refreshes").toInt(), 1);
        // Set from outside, so the scene's own handler is not involved; the count must then stay
        // at 1 after another click.
        refresh->setProperty("isLoading", true);
        w.click(refresh);
        QCOMPARE(w.property("refreshes").toInt(), 1);
        QVERIFY(refresh->findChild<QQuickItem *>(u"appBarButtonSpinner"_qs)->isVisible());
    }

    // Rows pair a bar with the expected number of back requests and handler calls. The two exclude
    // each other: 1 and 0 without a handler, 0 and 1 with one.
    void leadingTileGoesBackWithoutAHandler_data()
    {
        QTest::addColumn<QByteArray>("bar");
        QTest::addColumn<int>("backs");
        QTest::addColumn<int>("handled");
        QTest::addRow("back arrow") << QByteArray("UnifiedAppBar { width: parent.width; title: \"a\" }") << 1 << 0;
        // A leading view of the page's own changes the look, not the action: without a handler the
        // tile still goes back.
        QTest::addRow("leading view") << QByteArray(
            "UnifiedAppBar { width: parent.width; title: \"a\"; leading: MaterialIcon { name: \"close\"; color: \"white\" } }")
                                      << 1 << 0;
        QTest::addRow("handler") << QByteArray("UnifiedAppBar { width: parent.width; title: \"a\"; onLeadingPressed: handled++ }")
                                 << 0 << 1;
        // The handler arrives in an options object here, not as a signal handler. The bar is made
        // in code, so its width is assigned from the returned object.
        QTest::addRow("factory with handler")
            << QByteArray("Item { width: parent.width; height: 80; Component.onCompleted: "
                          "AppBarFactory.standard(this, \"a\", { onLeadingPressed: () => handled++ }).width = width }")
            << 0 << 1;
    }

    // Clicks the leading tile once and compares both counters, so a tile that called its handler
    // and also went back would fail.
    void leadingTileGoesBackWithoutAHandler()
    {
        QFETCH(QByteArray, bar);
        // Declared before the window so that it outlives the QML that calls into it.
        NavigationLog navigation;
        navigation.install();
        // `handled` sits on the root object, where the row's unqualified `handled++` finds it by
        // scope.
        QmlWindow w("Window { width: 400; height: 200; property int handled: 0\n" + bar + "\n}");
        QVERIFY(w.ok());
        auto *leading = w.find("appBarLeading");
        QVERIFY(leading && leading->isVisible());
        w.click(leading);
        QTEST(navigation.backs, "backs");
        QTEST(w.property("handled").toInt(), "handled");
    }

    // A page's own badge in the leading tile goes back as the arrow does, so
    // the tile says so before it is pressed: reached by Tab it shows the
    // arrow instead of the badge, and Enter goes back.
    void leadingBadgeShowsTheBackArrowWhenFocused()
    {
        // Needed even though only `backs` is read: the hooks left by init() record nothing.
        NavigationLog navigation;
        navigation.install();
        QmlWindow w("Window { width: 400; height: 100\n"
                    "UnifiedAppBar { width: parent.width; title: \"创建词书\"\n"
                    "  leading: MaterialIcon { objectName: \"badge\"; name: \"add\"; size: 20 } } }");
        QVERIFY(w.ok());
        auto *badge = w.find("badge");
        auto *arrow = w.find("appBarBackArrow");
        QVERIFY(badge && arrow);
        // Both states are checked before the key press; without this, an arrow that was always
        // visible would pass.
        QVERIFY(badge->isVisible());
        QVERIFY(!arrow->isVisible());
        // Active focus exists only in an active window, so activation is asked for before Tab is
        // sent.
        w.window()->requestActivate();
        QTest::keyClick(w.window(), Qt::Key_Tab);
        // Waiting here also lets a late activation take effect before Return is sent below.
        QTRY_VERIFY(arrow->isVisible());
        QVERIFY(!badge->isVisible());
        QTest::keyClick(w.window(), Qt::Key_Return);
        QCOMPARE(navigation.backs, 1);
    }

    // The chip that has the keyboard focus (its tap area holds it), if any.
    static QQuickItem *focusedChip(const QmlWindow &w)
    {
        // May be null while the window is inactive or nothing has focus, hence the test before the
        // name is read.
        QQuickItem *focused = w.window()->activeFocusItem();
        // The tap area is a direct child of the chip, so its parent is the chip itself. Any other
        // focused item gives null, which lets QTRY_COMPARE keep waiting.
        return focused && focused->objectName() == u"chipTap"_qs ? focused->parentItem() : nullptr;
    }

    // Every chip that can be pressed is a Tab stop that Return, Enter or Space
    // presses once; a chip that only tells something is passed over by Tab
    // and by the pointer alike.
    void chipsArePressedByKeys_data()
    {
        // The key travels as an int and is cast back to Qt::Key where it is sent.
        QTest::addColumn<int>("key");
        // Return and Enter are separate key codes in Qt, the main key and the keypad one, so
        // handling one does not cover the other.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void chipsArePressedByKeys()
    {
        QFETCH(int, key);
        // The middle chip is not pressable but has a counting handler all the same, so an unwanted
        // activation would show up as a number instead of passing silently.
        QmlWindow w("Window { width: 400; height: 100\n"
                    "Row { spacing: 10\n"
                    "  ChoiceChip { objectName: \"all\"; property int presses: 0; text: \"全部\"; pressable: true\n"
                    "    onActivated: presses++ }\n"
                    "  ChoiceChip { objectName: \"info\"; property int presses: 0; text: \"20 词\"; onActivated: presses++ }\n"
                    "  ChoiceChip { objectName: \"listening\"; property int presses: 0; text: \"听力\"; pressable: true\n"
                    "    onActivated: presses++\n"
                    "    Rectangle { objectName: \"count\"; width: 12; height: 12 } }\n"
                    "} }");
        QVERIFY(w.ok());
        QQuickItem *all = w.find("all");
        QQuickItem *info = w.find("info");
        QQuickItem *listening = w.find("listening");
        QVERIFY(all && info && listening);
        auto presses = [](QQuickItem *chip) { return chip->property("presses").toInt(); };

        w.window()->requestActivate();
        // The first Tab has to reach the first chip, and the next one has to jump over the middle
        // chip to the third.
        QTest::keyClick(w.window(), Qt::Key_Tab);
        QTRY_COMPARE(focusedChip(w), all);
        QTest::keyClick(w.window(), Qt::Key(key));
        // Exactly 1: a chip that reacted to both press and release, or to the key twice, would
        // give 2.
        QCOMPARE(presses(all), 1);
        QTest::keyClick(w.window(), Qt::Key_Tab);
        QTRY_COMPARE(focusedChip(w), listening);
        QTest::keyClick(w.window(), Qt::Key(key));
        QCOMPARE(presses(listening), 1);
        // The first chip keeps its count, so the second key press went to the focused chip alone.
        QCOMPARE(presses(all), 1);

        QTest::mouseClick(w.window(), Qt::LeftButton, {}, info->mapToScene(QPointF(info->width() / 2, info->height() / 2)).toPoint());
        QCOMPARE(presses(info), 0);
        // The same kind of click on a pressable chip raises its count from 1 to 2, which shows
        // that the 0 above is not just a click that missed.
        QTest::mouseClick(w.window(), Qt::LeftButton, {}, all->mapToScene(QPointF(all->width() / 2, all->height() / 2)).toPoint());
        QCOMPARE(presses(all), 2);

        // What a page adds to a chip stands after its text, inside the chip.
        QQuickItem *count = w.find("count");
        // Looks through the visual tree; value(0) gives null for an empty list, which the next
        // check catches.
        QQuickItem *label = QmlWindow::itemsNamed(listening, u"chipLabel"_qs).value(0);
        QVERIFY(count && label);
        // Both edges are mapped into the chip's coordinates, as the label and the added item may
        // have different parents.
        QVERIFY(count->mapToItem(listening, QPointF()).x() >= label->mapToItem(listening, QPointF(label->width(), 0)).x());
        QVERIFY(listening->width() > label->width() + count->width());
    }

    // A star row shows `count` stars, the first `filled` of them full; a value
    // out of range (a stored difficulty of 7) fills no more than there are.
    void starRowFillsItsFirstStars_data()
    {
        // `full` is what `filled` should come to after clamping to the range 0 to `count`: 7 of 5
        // gives 5, and -1 gives 0.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("full");
        QTest::newRow("three of five") << 5 << 3 << 3;
        QTest::newRow("none") << 5 << 0 << 0;
        QTest::newRow("all") << 5 << 5 << 5;
        QTest::newRow("more than there are") << 5 << 7 << 5;
        QTest::newRow("below none") << 5 << -1 << 0;
        QTest::newRow("a shorter row") << 3 << 2 << 2;
    }
    void starRowFillsItsFirstStars()
    {
        QFETCH(int, count);
        QFETCH(int, filled);
        QFETCH(int, full);
        // The two colours differ from each other and are set here, so the check does not depend on
        // the theme.
        QmlWindow w("Window { width: 300; height: 60\n"
                    "StarRow { objectName: \"stars\"; count: " + QByteArray::number(count) + "; filled: "
                    + QByteArray::number(filled) + "; filledColor: \"#FFC107\"; emptyColor: \"#9E9E9E\" } }");
        QVERIFY(w.ok());
        QQuickItem *row = w.find("stars");
        QVERIFY(row);
        // Searched through visual children, since stars made by a repeater are not QObject
        // children of the row.
        const QList<QQuickItem *> stars = QmlWindow::itemsNamed(row, u"star"_qs);
        // Also guards the indexing below: a failed comparison leaves the function before stars[i]
        // is read.
        QCOMPARE(stars.size(), count);
        for (int i = 0; i < count; ++i) {
            const bool isFull = i < full;
            // The order matters as well as the number. With 3 of 5, indexes 0 to 2 must be full
            // and 3 and 4 outlined.
            QCOMPARE(stars[i]->property("name").toString(), isFull ? u"star"_qs : u"star_border"_qs);
            QCOMPARE(stars[i]->property("color").value<QColor>(), QColor(isFull ? 0xFFC107 : 0x9E9E9E));
        }
    }

    // With a page to return to, the bar goes back once and replaces nothing. Without one it must
    // not ask to go back, and replaces the stack with the home route once.
    void simpleBackOnTheOnlyPageOpensHome_data()
    {
        QTest::addColumn<bool>("canGoBack");
        QTest::addColumn<int>("backs");
        QTest::addColumn<QStringList>("replaced");
        QTest::addRow("can go back") << true << 1 << QStringList();
        QTest::addRow("first page") << false << 0 << QStringList{u"/home"_qs};
    }

    void simpleBackOnTheOnlyPageOpensHome()
    {
        NavigationLog navigation;
        QFETCH(bool, canGoBack);
        // Set before the window exists, so a bar that asks while it is being built gets the same
        // answer as one that asks on the click.
        navigation.canGoBack = canGoBack;
        navigation.install();
        QmlWindow w("Window { width: 400; height: 100\n"
                    "Item { anchors.fill: parent; Component.onCompleted: AppBarFactory.simple(this, \"语言\").width = width } }");
        QVERIFY(w.ok());
        auto *back = w.find("appBarBack");
        QVERIFY(back && back->isVisible());
        w.click(back);
        // Both records are compared, so doing the right thing and the other one as well also
        // fails.
        QTEST(navigation.backs, "backs");
        QTEST(navigation.replaced, "replaced");
    }

    // The scene keeps the bars it made in window properties, so they are read from there and not
    // looked up by object name.
    void factoryPresets()
    {
        QmlWindow w = QmlWindow::scene("SceneFactoryPresets");
        QVERIFY(w.ok());
        auto *home = w.property("home").value<QQuickItem *>();
        auto *standard = w.property("standard").value<QQuickItem *>();
        QVERIFY(home && standard);
        QCOMPARE(home->property("title").toString(), u"雀言坊"_qs);
        QVERIFY(home->property("hideBackButton").toBool());
        // An enum property reads as an int from C++. The presets must differ here, 0 for home and
        // 1 for standard, as they do over the back button.
        QCOMPARE(home->property("style").toInt(), 0);
        QVERIFY(!standard->property("hideBackButton").toBool());
        QCOMPARE(standard->property("style").toInt(), 1);
    }

    // A title too long for its bar has to give way to the actions, which must stay inside the
    // right edge.
    void longTitleElidesAndKeepsTheActions()
    {
        QmlWindow w = QmlWindow::scene("SceneLongTitle");
        QVERIFY(w.ok());
        auto *title = w.find("bar")->findChild<QQuickItem *>(u"appBarTitle"_qs);
        // `truncated` is the text item's own report that it elided; without it the scene's title
        // would not be long enough to prove anything.
        QVERIFY(title->property("truncated").toBool());
        auto *last = w.find("last");
        const QPointF end = last->mapToScene(QPointF(last->width(), 0));
        // The right end of the last action may reach 332, with half a pixel allowed for fractional
        // layout positions.
        QVERIFY2(end.x() <= 360 - 16 - 12 + 0.5, qPrintable(QString::number(end.x())));
        QVERIFY(w.find("first")->mapToScene(QPointF()).x() > title->mapToScene(QPointF()).x());
    }

    // The scale grows the text of open pages at once; the boxes keep their sizes.
    void textScaleGrowsTextNotBoxes()
    {
        QmlWindow w = QmlWindow::scene("SceneThreeBars");
        QVERIFY(w.ok());
        auto *title = w.find("standardBar")->findChild<QQuickItem *>(u"appBarTitle"_qs);
        QCOMPARE(title->property("font").value<QFont>().pixelSize(), 16);
        // Changes the scale while the window is open, after the size of 16 was read, so the same
        // text item has to update.
        QVERIFY(m_fixture->fonts()->setFontSizeScale(FontSizeScale::ExtraLarge));
        // 16 grows to 20, a factor of 1.25. There is no waiting: the binding must have run by the
        // time the setter returns.
        QCOMPARE(title->property("font").value<QFont>().pixelSize(), 20);
        // Fixed heights and widths are compared with the values they have at normal scale; a box
        // that grew with its text would fail.
        QCOMPARE(w.find("standardBar")->height(), 80.0);
        QCOMPARE(w.find("refreshButton")->height(), 36.0);
        QCOMPARE(w.find("refreshButton")->width(), 48.0);
    }

    // Overlays read on any background: a panel hides the text behind it (no
    // blur on this scene graph), a tooltip is opaque and stands beside its item.
    void overlaysAreReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addRow("light") << false;
        QTest::addRow("dark") << true;
    }

    void overlaysAreReadable()
    {
        QFETCH(bool, dark);
        // Switched before the scene is loaded, so the overlays are created in the dark theme and
        // no colour transition is under way.
        if (dark)
            m_fixture->theme()->toggleTheme();
        QmlWindow w = QmlWindow::scene("SceneOverlays");
        QVERIFY(w.ok());
        // Where the black text runs under the panel: the panel's face, within a few steps.
        const QColor face = w.pixel(QPointF(60, 40));
        const QColor expected = dark ? QColor(0x2A, 0x2A, 0x3E) : QColor(Qt::white);
        // A difference of up to 11 passes: for white, a red of 244 is accepted and 243 is not.
        // Black text showing through would be far outside that.
        QVERIFY2(qAbs(face.red() - expected.red()) < 12 && qAbs(face.blue() - expected.blue()) < 12,
                 qPrintable(face.name()));

        for (const char *name : {"rightTip", "belowTip"}) {
            // Looked up as a QObject because a Qt Quick popup is not an item; its position and
            // size are read as properties for the same reason.
            auto *tip = w.find<QObject>(name);
            QVERIFY(tip);
            // `opened` turns true once the popup has finished opening, so geometry and pixels are
            // not read halfway through.
            QTRY_VERIFY(tip->property("opened").toBool());
            auto *item = tip->property("parent").value<QQuickItem *>();
            QVERIFY(item);
            const QRectF itemBox = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            // A popup's x and y are relative to its parent item, so the box is mapped through that
            // item to be compared in window coordinates.
            const QRectF tipBox = item->mapRectToScene(QRectF(tip->property("x").toReal(), tip->property("y").toReal(),
                                                              tip->property("width").toReal(),
                                                              tip->property("height").toReal()));
            // Tooltip and item may touch but not overlap; the next check adds on which side the
            // tooltip has to stand.
            QVERIFY2(!tipBox.intersects(itemBox), name);
            if (qstrcmp(name, "rightTip") == 0)
                QVERIFY(tipBox.left() >= itemBox.right());
            else
                QVERIFY(tipBox.top() >= itemBox.bottom());
            // Opaque: the grey behind does not show through its corner area.
            const QColor inside = w.pixel(tipBox.topLeft() + QPointF(4, tipBox.height() / 2));
            QVERIFY2(qAbs(inside.red() - expected.red()) < 12, qPrintable(inside.name()));
        }
    }

    // One controller drives both a full page and an overlay; they appear and vanish with its flag,
    // with no reload of the scene.
    void loadingViewsFollowTheControllerFlag()
    {
        auto *controller = Registry::instance().put<BaseController>(new BaseController);
        // Given as an initial property, so the bindings see the controller from their first
        // evaluation.
        QmlWindow w = QmlWindow::scene("SceneLoadingViews", {{u"controller"_qs, QVariant::fromValue(controller)}});
        QVERIFY(w.ok());
        auto *page = w.find("page");
        auto *overlay = w.find("overlay");
        QVERIFY(!page->isVisible() && !overlay->isVisible());
        // While hidden, the overlay asks for no width, so it leaves no gap in a surrounding
        // layout.
        QCOMPARE(overlay->implicitWidth(), 0.0);
        // The hidden overlay must not take the pointer: the click at its place reaches what counts
        // the taps.
        w.click(overlay);
        QCOMPARE(w.property("taps").toInt(), 1);

        controller->showLoading(u"正在加载收藏单词..."_qs);
        QVERIFY(page->isVisible() && overlay->isVisible());
        QCOMPARE(page->width(), 400.0);
        QCOMPARE(page->findChild<QQuickItem *>(u"loadingText"_qs)->property("text").toString(), u"正在加载收藏单词..."_qs);
        QCOMPARE(overlay->findChild<QQuickItem *>(u"customLoadingBox"_qs)->width(), 120.0);
        auto *picture = overlay->findChild<QQuickItem *>(u"loadingPicture"_qs);
        QVERIFY(picture && picture->isVisible());
        // The frames are counted once the picture has loaded, so this waits; more than one frame
        // means it moves.
        QTRY_VERIFY(picture->property("frameCount").toInt() > 1);

        controller->hideLoading();
        QVERIFY(!page->isVisible() && !overlay->isVisible());
        // With no text given, the page falls back to its own default and does not keep the message
        // of the previous call.
        controller->showLoading(QString());
        QCOMPARE(page->findChild<QQuickItem *>(u"loadingText"_qs)->property("text").toString(), u"加载中..."_qs);
    }

    // Size and type are independent: 0, 1 and 2 give sides of 24, 32 and 48 whatever the figure
    // drawn, and all types from 0 to 5 occur once.
    void loadingBoxFollowsItsSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("side");
        QTest::addRow("small ring") << 0 << 0 << 24.0;
        QTest::addRow("medium dots") << 1 << 1 << 32.0;
        QTest::addRow("large pulse") << 2 << 2 << 48.0;
        QTest::addRow("medium wave") << 1 << 3 << 32.0;
        QTest::addRow("large spinner") << 2 << 4 << 48.0;
        QTest::addRow("large picture") << 2 << 5 << 48.0;
    }

    void loadingBoxFollowsItsSize()
    {
        QFETCH(int, size);
        QFETCH(int, type);
        QFETCH(double, side);
        // The text starts as a QByteArray because two string literals cannot be added.
        QmlWindow w(QByteArray("Window { width: 300; height: 300\n") + "LoadingAnimation { objectName: \"plain\"; size: "
                    + QByteArray::number(size) + "; type: " + QByteArray::number(type)
                    + " }\nLoadingAnimation { objectName: \"full\"; fullScreen: true; showBackground: true; text: \"x\"; size: "
                    + QByteArray::number(size) + "; type: " + QByteArray::number(type) + " } }");
        QVERIFY(w.ok());
        // Without fullScreen the box is exactly as large as its size says.
        auto *plain = w.find("plain");
        QCOMPARE(plain->width(), side);
        QCOMPARE(plain->height(), side);
        auto *full = w.find("full");
        // With fullScreen the item fills the 300 by 300 window and its size no longer sets the
        // outer box.
        QCOMPARE(full->width(), 300.0);
        QCOMPARE(full->height(), 300.0);
        auto *panel = full->findChild<QQuickItem *>(u"loadingPanel"_qs);
        // The panel's own size depends on its contents, so its centre is compared with the
        // window's, (150, 150), within half a pixel.
        const QPointF centre = panel->mapToScene(QPointF(panel->width() / 2, panel->height() / 2));
        QVERIFY(qAbs(centre.x() - 150) <= 0.5 && qAbs(centre.y() - 150) <= 0.5);
    }

    void figuresAtTheStartOfTheClock()
    {
        QmlWindow w = QmlWindow::scene("SceneLoadingFigures");
        QVERIFY(w.ok());
        QList<QQuickItem *> dots = QmlWindow::itemsNamed(w.find("dots"), u"loadingDot"_qs);
        QCOMPARE(dots.size(), 3);
        // Sorted by opacity so that the check does not rely on the order of the visual children.
        std::sort(dots.begin(), dots.end(), [](QQuickItem *a, QQuickItem *b) { return a->opacity() < b->opacity(); });
        // The pairs belong together: the dot at opacity 0.3 must have scale 0.5, the next 0.44 and
        // 0.6, the last 0.58 and 0.7.
        const double opacities[] = {0.3, 0.44, 0.58}, scales[] = {0.5, 0.6, 0.7};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(qFuzzyCompare(dots[i]->opacity(), opacities[i]));
            QVERIFY(qFuzzyCompare(dots[i]->scale(), scales[i]));
            QCOMPARE(dots[i]->width(), 12.0);
        }
        QList<QQuickItem *> bars = QmlWindow::itemsNamed(w.find("wave"), u"loadingBar"_qs);
        QCOMPARE(bars.size(), 5);
        // Takes the lowest bar wherever it stands in the wave; the count checked above ensures
        // that there is one to dereference.
        const auto shortest = *std::min_element(bars.cbegin(), bars.cend(),
                                                [](QQuickItem *a, QQuickItem *b) { return a->height() < b->height(); });
        // At its lowest a bar has three tenths of 24, that is 7.2.
        QVERIFY(qFuzzyCompare(shortest->height(), 24 * 0.3));
    }

    // `uncoloured` is the colour an animation takes from the theme when none is set on it.
    void loadingColourFollowsTheTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("uncoloured");
        QTest::addColumn<QColor>("text");
        QTest::addRow("light") << false << QColor::fromRgba(0xFF6849DD) << QColor::fromRgba(0xFF4C4C48);
        QTest::addRow("dark") << true << QColor(Qt::white) << QColor::fromRgba(0xFFA8A8BA);
    }

    void loadingColourFollowsTheTheme()
    {
        QFETCH(bool, dark);
        if (dark)
            m_fixture->theme()->toggleTheme();
        QmlWindow w = QmlWindow::scene("SceneLoadingColours");
        QVERIFY(w.ok());
        QTEST(w.find("theme")->property("resolvedColor").value<QColor>(), "uncoloured");
        QTEST(w.find("theme")->findChild<QQuickItem *>(u"loadingText"_qs)->property("color").value<QColor>(), "text");
        // A colour set by the page wins over the theme, so the same value is expected in both
        // rows.
        QCOMPARE(w.find("given")->property("resolvedColor").value<QColor>(), QColor(0xFF5252));
        QCOMPARE(w.find("given")->width(), 24.0);
    }

    void backgroundLayers()
    {
        // Set before the window is built, so the background starts with a picture.
        m_fixture->theme()->setAssetBackgroundImage(ThemeService::availableBackgroundImages().at(0).assetPath);
        // The window is never shown, so this case reads item properties and grabs no pixels. ok()
        // still holds, as a hidden QmlWindow counts as exposed.
        QmlWindow w = QmlWindow::scene("SceneBackgroundLayers", {}, false);
        QVERIFY(w.ok());
        auto *fixed = w.find("fixed");
        auto *decorations = fixed->findChild<QQuickItem *>(u"backgroundDecorations"_qs);
        // Read with the next check: this background's decorations are dark while the theme is
        // light, so their mode is separate from the theme's.
        QVERIFY(decorations->property("isDarkMode").toBool());
        QVERIFY(!m_fixture->theme()->isDarkMode());
        QCOMPARE(decorations->property("primaryColor").value<QColor>(), QColor::fromRgba(0xFF6849DD));
        auto *wash = decorations->findChild<SoftCircle *>(u"backgroundWash0"_qs);
        QCOMPARE(wash->color(), QColor::fromRgba(0xFF6849DD));
        QCOMPARE(wash->centreOpacity(), 0.12); // the dark wash
        auto *picture = fixed->findChild<QQuickItem *>(u"backgroundImage"_qs);
        QVERIFY(picture->isVisible());
        // Waits for the picture to reach full opacity, unlike the visibility above, which holds at
        // once.
        QTRY_COMPARE(picture->opacity(), 1.0);
        QVERIFY(fixed->findChild<QQuickItem *>(u"backgroundVeil"_qs)->isVisible());
        QVERIFY(w.find("child")->isVisible());

        // In use with an empty path: the plain gradient.
        m_fixture->store()->setString(u"customBackgroundImagePath"_qs, QString());
        m_fixture->theme()->setAssetBackgroundImage(QString());
        QVERIFY(!picture->isVisible());
        QVERIFY(!fixed->findChild<QQuickItem *>(u"backgroundVeil"_qs)->isVisible());

        // `decorations` and `wash` are the items found earlier: a new scheme has to recolour those
        // that exist, down from the background to the single circle.
        m_fixture->theme()->setThemeColorScheme(u"blue"_qs);
        QCOMPARE(decorations->property("primaryColor").value<QColor>(), QColor::fromRgba(0xFF3262C7));
        QCOMPARE(wash->color(), QColor::fromRgba(0xFF3262C7));
    }

    // Pictures of the same inputs show one picture, painted once; another
    // input paints its own, and none is held once the items are gone.
    void samePicturesShareOnePicture()
    {
        QmlWindow w("Window { width: 400; height: 300; color: \"white\" }");
        QVERIFY(w.ok());
        // Declared before the circles that hold its address, so it outlives them.
        int paints = 0;
        const QColor secondary(0x5AC8FA);
        // The two items differ only in position, which must not count as an input of the picture.
        const auto make = [&](qreal x) {
            // The content item becomes the parent, but the unique_ptrs below delete the circles
            // first, while the window still exists.
            auto *item = new CountingCircle(w.window()->contentItem(), &paints);
            item->setColor(secondary);
            item->setCentreOpacity(0.2);
            item->setPosition(QPointF(x, 0));
            item->setSize(QSizeF(200, 300));
            return item;
        };
        std::unique_ptr<CountingCircle> left(make(0)), right(make(200));
        // Grabbing renders a frame, which is what makes pending paints happen; the counters mean
        // something only after this call.
        const auto halves = [&w] {
            const QImage shot = w.window()->grabWindow();
            const int half = shot.width() / 2;
            return std::pair{shot.copy(0, 0, half, shot.height()), shot.copy(half, 0, half, shot.height())};
        };
        QImage leftShot, rightShot;
        std::tie(leftShot, rightShot) = halves();
        QCOMPARE(paints, 1);
        QCOMPARE(PaintedPicture::sharedPictureCount(), 1);
        QCOMPARE(leftShot, rightShot);
        QVERIFY(leftShot.pixelColor(100, 150) != QColor(Qt::white)); // the circle's centre
        QCOMPARE(leftShot.pixelColor(5, 5), QColor(Qt::white));    // outside it

        const QImage light = rightShot;
        // Renders first and then compares the total number of paints so far with the number of
        // pictures in use.
        const auto shows = [&](int expectedPaints, int held) {
            std::tie(leftShot, rightShot) = halves();
            return paints == expectedPaints && PaintedPicture::sharedPictureCount() == held;
        };
        // A new opacity needs a second painting, and two pictures are in use while the left circle
        // keeps the old one.
        right->setCentreOpacity(0.1);
        QVERIFY(shows(2, 2));
        QVERIFY(rightShot != light);
        QCOMPARE(leftShot, light);
        // Back to the left circle's inputs: its picture is shared again without painting, and the
        // one for 0.1 is no longer counted.
        right->setCentreOpacity(0.2);
        QVERIFY(shows(2, 1));
        QCOMPARE(rightShot, light);
        right->setColor(Qt::red);
        QVERIFY(shows(3, 2));
        QVERIFY(rightShot != light);
        // One pixel less in width makes a different picture. The count stays at 2 because the red
        // one of width 200 is released in exchange.
        right->setSize(QSizeF(199, 300));
        QVERIFY(shows(4, 2));

        // The count goes by picture in use: one circle remains, so one picture does, and none
        // after it.
        left.reset();
        QCOMPARE(PaintedPicture::sharedPictureCount(), 1);
        right.reset();
        QCOMPARE(PaintedPicture::sharedPictureCount(), 0);
    }

    // The last item of a picture gone, the next of the same inputs shows it
    // without painting; the pictures kept so stay within their budget, the
    // oldest going first.
    void releasedPicturesAreReusedWithinABudget()
    {
        QmlWindow w("Window { width: 400; height: 300; color: \"white\" }");
        QVERIFY(w.ok());
        int paints = 0;
        // The item lives for this call alone. The grab is taken before it is destroyed, so its
        // picture is painted or reused first and then released.
        const auto show = [&](const QColor &color) {
            CountingCircle item(w.window()->contentItem(), &paints);
            item.setColor(color);
            item.setSize(QSizeF(400, 300));
            return w.window()->grabWindow();
        };
        // Four bytes a pixel, 480000 for the full window, which holds at a device pixel ratio of
        // 1.
        const qsizetype bytes = 400 * 300 * 4;
        const QImage first = show(Qt::red);
        QCOMPARE(paints, 1);
        // A released picture leaves the shared count but is still held among the recent ones, as
        // its bytes show.
        QCOMPARE(PaintedPicture::sharedPictureCount(), 0);
        QCOMPARE(PaintedPicture::recentPictureBytes(), bytes);
        // The second showing gives the same image with no painting, and the bytes stay the same,
        // so the picture is not stored twice.
        QCOMPARE(show(Qt::red), first);
        QCOMPARE(paints, 1);
        QCOMPARE(PaintedPicture::recentPictureBytes(), bytes);

        // As many others as the budget holds push the red one out.
        const int fit = int(PaintedPicture::recentPictureBudget / bytes);
        // Starts at 1 and gives each picture its own shade. The shades must stay below 255, which
        // would be the first red again.
        for (int i = 1; i <= fit; ++i)
            show(QColor(i, 0, 0));
        QCOMPARE(paints, 1 + fit);
        // Red and `fit` others would exceed the budget, so exactly the red one must have gone.
        QCOMPARE(PaintedPicture::recentPictureBytes(), fit * bytes);
        // The oldest of the shades is still there and costs no painting; a cache that dropped more
        // than it had to would paint here.
        show(QColor(1, 0, 0));
        QCOMPARE(paints, 1 + fit);
        // Red was dropped, so it is painted again, and room has to be made for it within the
        // budget.
        show(Qt::red);
        QCOMPARE(paints, 2 + fit);
        QVERIFY(PaintedPicture::recentPictureBytes() <= PaintedPicture::recentPictureBudget);
    }

    // A later loader builds its item once a frame has been shown since it was
    // wanted, an eager one at once; unwanted again, it lets the item go.
    void laterLoaderWaitsForAFrame()
    {
        QmlWindow w("Window {\n"
                    "    id: root; width: 200; height: 100\n"
                    "    property bool wanted: false\n"
                    "    LaterLoader { objectName: \"later\"; wanted: root.wanted\n"
                    "        sourceComponent: Rectangle { objectName: \"built\"; width: 10; height: 10 } }\n"
                    "    LaterLoader { eager: true; sourceComponent: Rectangle { objectName: \"eagerBuilt\" } }\n"
                    "}\n");
        QVERIFY(w.ok());
        // The eager item is there as soon as the window is, without a wait.
        QVERIFY(w.find("eagerBuilt"));
        w.window()->grabWindow();
        // Frames and time pass here while nothing is wanted, so a loader that built on the first
        // frame regardless would be caught.
        QTest::qWait(50);
        QVERIFY(!w.find("built"));
        QVERIFY(!w.find("later")->isVisible());

        w.window()->setProperty("wanted", true);
        // Checked in the same turn as the change, before a frame can be shown: building at once
        // would defeat the delay.
        QVERIFY(!w.find("built"));
        QTRY_VERIFY(w.find("built"));
        QVERIFY(w.find("later")->isVisible());
        w.window()->setProperty("wanted", false);
        // Waits because the item may be deleted later from the event loop.
        QTRY_VERIFY(!w.find("built"));
        QVERIFY(!w.find("later")->isVisible());
    }

    // A theme switch shows what a fresh start in that theme paints.
    void sharedBackgroundFollowsTheTheme()
    {
        // Kept outside the inner scope, as both images are compared after the first window is
        // closed.
        QImage switched, lightShot;
        {
            QmlWindow w(twoBackgrounds);
            QVERIFY(w.ok());
            lightShot = w.window()->grabWindow();
            // The three washes and the disc, each shown by both backgrounds.
            QCOMPARE(PaintedPicture::sharedPictureCount(), 4);
            // The window stays open, so its existing items have to repaint for the new theme.
            m_fixture->theme()->toggleTheme();
            QVERIFY(m_fixture->theme()->isDarkMode());
            switched = w.window()->grabWindow();
            // Still 4: the dark pictures have taken the place of the light ones and are shared in
            // the same way.
            QCOMPARE(PaintedPicture::sharedPictureCount(), 4);
        }
        // The first window is gone, so nothing in the second one can be a leftover of its items.
        QCOMPARE(PaintedPicture::sharedPictureCount(), 0);
        QmlWindow fresh(twoBackgrounds);
        QVERIFY(fresh.ok());
        QCOMPARE(switched, fresh.window()->grabWindow());
        // Guards the comparison above, which would also hold if the toggle had changed nothing.
        QVERIFY(switched != lightShot);
    }

    void backgroundDots_data()
    {
        // The expected points are dot centres, listed by x and then y to match the sorting in the
        // test.
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QList<QPointF>>("dots");
        QTest::addRow("200 × 300") << QSizeF(200, 300) << QList<QPointF>{QPointF(120, 60)};
        QTest::addRow("too small") << QSizeF(120, 120) << QList<QPointF>{};
        QTest::addRow("400 × 300") << QSizeF(400, 300)
                                   << QList<QPointF>{QPointF(120, 60), QPointF(180, 180), QPointF(300, 60)};
    }

    void backgroundDots()
    {
        QFETCH(QSizeF, size);
        QFETCH(QList<QPointF>, dots);
        QmlWindow w(QByteArray("Window { width: ") + QByteArray::number(size.width()) + "; height: "
                    + QByteArray::number(size.height()) + "\n    BackgroundDecorations { anchors.fill: parent }\n}\n");
        QVERIFY(w.ok());
        // A repeater is an item itself but places its delegates beside it, under its own parent,
        // so the dots are its siblings.
        auto *repeater = w.find<QQuickItem>("backgroundDots");
        QVERIFY(repeater);
        QList<QPointF> shown;
        for (QQuickItem *dot : repeater->parentItem()->childItems()) {
            // The siblings include other decorations, so dots are recognised by their size of 6 by
            // 6.
            if (dot != repeater && qFuzzyCompare(dot->width(), 6.0) && qFuzzyCompare(dot->height(), 6.0))
                shown.append(QPointF(dot->x() + 3, dot->y() + 3));
        }
        // Makes the comparison independent of the order in which the delegates were created.
        std::sort(shown.begin(), shown.end(), [](QPointF a, QPointF b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
        QCOMPARE(shown, dots);
    }

    // A decoration filled over a rounded card's outline (a corner circle, a
    // band, a plain wash) reaches into the rounded corners and no further:
    // the tip of every corner shows the window behind the card, as a clip
    // would not (it cuts square).
    void roundedFillKeepsToTheRoundedCorners_data()
    {
        // The text leaves its outer brace open; the test adds the anchors and the radius and
        // closes it.
        QTest::addColumn<QByteArray>("decoration");
        QTest::addColumn<QPoint>("shown"); // in the card, just inside a rounded corner
        // The corner's arc has its centre at (180, 20) and radius 20. The point (194, 8) is about
        // 18.4 from it, so inside, while the tip (198, 1) is about 26 away and outside, although
        // the circle itself would cover it.
        QTest::addRow("circle over the top right")
            << QByteArray("RoundedFillCircle { circleRadius: 60; centerX: 190; centerY: 10; color: \"red\"") << QPoint(194, 8);
        QTest::addRow("circle over the bottom left")
            << QByteArray("RoundedFillCircle { circleRadius: 50; centerX: 10; centerY: 110; color: \"red\"") << QPoint(6, 112);
        // The red fades out over 40 pixels; 6 pixels in, about 85 percent is left, near 217 over
        // the black card, which is still above the 200 asked for.
        QTest::addRow("band")
            << QByteArray("RoundedFill { fillGradient: LinearGradient { x1: 0; x2: 40\n"
                          "    GradientStop { position: 0; color: \"red\" }\n"
                          "    GradientStop { position: 1; color: \"transparent\" } }")
            << QPoint(6, 8);
        QTest::addRow("plain") << QByteArray("RoundedFill { fillColor: \"red\"") << QPoint(194, 112);
    }
    void roundedFillKeepsToTheRoundedCorners()
    {
        QFETCH(QByteArray, decoration);
        QFETCH(QPoint, shown);
        // This constructor adds no imports, so they are put in front here, with Shapes for the
        // gradient types. White window, black card and red fill keep the three possible results
        // apart.
        const QByteArray text = QmlWindow::imports() + "import QtQuick.Shapes\n"
                                "Window { width: 240; height: 160; color: \"white\"\n"
                                "    Rectangle { objectName: \"card\"; x: 20; y: 20; width: 200; height: 120; radius: 20\n"
                                "        color: \"black\"\n"
                                "        " + decoration + "\n        anchors.fill: parent; radius: parent.radius }\n"
                                "    }\n"
                                "}\n";
        QmlWindow w(text, QUrl(u"qrc:/test/Window.qml"_qs));
        QVERIFY(w.ok());
        auto *card = w.find("card");
        // The card stands at (20, 20), so the point (194, 8) is read at (214, 28) in the window.
        // Red there means the fill reaches into the rounded corner.
        const QColor inside = w.pixel(card->mapToScene(shown));
        QVERIFY2(inside.red() > 200 && inside.green() < 60, qPrintable(inside.name()));
        // All four tips are read for every decoration, including corners it does not reach. Black
        // would mean the card is not rounded, red that the fill runs past the outline.
        for (const QPointF tip : {QPointF(1, 1), QPointF(198, 1), QPointF(1, 118), QPointF(198, 118)})
            QCOMPARE(w.pixel(card->mapToScene(tip)), QColor(Qt::white));
    }

    // A name maps to one character of the icon font; an unknown name gives an empty string, so
    // nothing wrong is drawn for it.
    void iconsByName()
    {
        QCOMPARE(MaterialIcons::glyph(u"arrow_back"_qs), QString(QChar(0xE5C4)));
        QCOMPARE(MaterialIcons::glyph(u"public"_qs), QString(QChar(0xE80B)));
        QCOMPARE(MaterialIcons::glyph(u"no_such_icon"_qs), QString());
        QCOMPARE(MaterialIcons::fontFamily(), u"Material Icons"_qs);
    }

    // Decodes the whole file from the resources, so a missing image plugin or a damaged frame is
    // noticed here and not as a still picture.
    void loadingPictureIsAnimated()
    {
        QImageReader reader(u":/assets/img/loading.gif"_qs);
        QVERIFY(reader.canRead());
        QVERIFY(reader.imageCount() > 1);
        QVERIFY(reader.supportsAnimation());
        int frames = 0;
        // read() returns a null image at the end and also on an error, so the loop stops in both
        // cases.
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
            QCOMPARE(frame.size(), QSize(96, 96));
            ++frames;
        }
        // Tells those two apart: decoding that broke off early gives fewer frames than the file
        // reports.
        QCOMPARE(frames, reader.imageCount());
    }
};

// The class is declared in a source file and has Q_OBJECT, so its generated moc code has to be
// included after it, below.
QY_REGISTER_TEST(TestDesignWidgets);
#include "tst_design_widgets.moc"
