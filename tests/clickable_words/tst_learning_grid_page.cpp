/*
 * Operates the learning grid by mouse and keyboard, then checks its recolouring and its sign-in
 * dialog. A test registers a controller before anything uses it; the QML grid draws that
 * controller's cards, and results are read back from it: titles() for the order, draggedIndex()
 * for a drag under way, tabRequested for a card that ran. Moves change the order, so cells are
 * looked up by where their card stands at that moment.
 */
#include "../widgets/root_fixture.h"
#include "../widgets/widget_test.h"
#include "base/routes.h"
#include "design/learning_card_colors.h"
#include "design/theme_service.h"
#include "framework/registry.h"
#include "modules/feeds/learning_card_data.h"
#include "modules/feeds/learning_grid_controller.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The name holds both title and index, so it fits a cell only while that card is in that place.
// `index` must be a valid one.
QString cellName(const LearningGridController &grid, int index)
{
    return u"learningGridCard_"_qs + grid.titles().at(index) + u'_' + QString::number(index);
}

// In scene coordinates, which the mouse functions of Qt Test take as positions in the window.
QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}
} // namespace

// The grid on screen: taps run a card, a long press carries it onto another.
class TestLearningGridView : public WidgetTest
{
    Q_OBJECT

    QQuickItem *cell(const QmlWindow &w, const LearningGridController &grid, int index) const
    {
        // Uses the current order, so a cell must be looked up again after a move. Gives null when
        // no cell has the name.
        const QList<QQuickItem *> found = QmlWindow::itemsNamed(w.window()->contentItem(), cellName(grid, index));
        return found.isEmpty() ? nullptr : found.first();
    }

private Q_SLOTS:
    void cleanup()
    {
        // The controller is really deleted here, before the fixture is let go, so the next test
        // can register its own.
        Registry::instance().remove<LearningGridController>({}, true);
        TestSupport::flushDeferredDeletes();
        m_fixture.reset();
    }

    void dragAndTap()
    {
        auto *grid = Registry::instance().put<LearningGridController>(new LearningGridController);
        QmlWindow w("import Queyan.Feeds\nWindow { width: 420; height: 2100; LearningGrid { width: parent.width } }");
        QVERIFY(w.ok());
        // Index 19 is the last card. The window is 2100 high so that the grid can be used without
        // scrolling.
        QCOMPARE(QmlWindow::itemsNamed(w.window()->contentItem(), cellName(*grid, 19)).size(), 1);
        const QStringList before = grid->titles();
        QSignalSpy tabs(grid, &LearningGridController::tabRequested);

        // A long press on the sixth card, carried onto the third.
        QQuickItem *from = cell(w, *grid, 5);
        QQuickItem *onto = cell(w, *grid, 2);
        QVERIFY(from && onto);
        // Both points are taken before the press, while the cells are still in their places.
        const QPoint start = centreOf(from);
        const QPoint end = centreOf(onto);
        QTest::mousePress(w.window(), Qt::LeftButton, {}, start);
        // A long press takes time to be recognised. The pointer must rest until the controller
        // names the card, or the moves below would not belong to a drag.
        QTRY_COMPARE(grid->draggedIndex(), 5);
        // Ten small moves take the pointer across the cards between. Multiplying before dividing
        // makes the last step land exactly on `end`: a distance of 24 divided first would be 2 ×
        // 10 = 20.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(w.window(), start + (end - start) * step / 10);
        QTRY_VERIFY(w.find("learningGridGhost")->isVisible());
        QTest::mouseRelease(w.window(), Qt::LeftButton, {}, end);
        // -1 means that no card is being dragged. There is no wait, so the release itself has to
        // finish the drop.
        QCOMPARE(grid->draggedIndex(), -1);
        // An insertion, not a swap: the sixth card takes the third place and the one that was
        // there moves one on.
        QCOMPARE(grid->titles().at(2), before.at(5));
        QCOMPARE(grid->titles().at(3), before.at(2));

        // A drop outside every card changes nothing.
        const QStringList moved = grid->titles();
        // Looked up after the move, because the names follow the new order.
        QQuickItem *first = cell(w, *grid, 0);
        QTest::mousePress(w.window(), Qt::LeftButton, {}, centreOf(first));
        QTRY_COMPARE(grid->draggedIndex(), 0);
        // Ten pixels above the window's lower edge, past the last row of cards.
        QTest::mouseMove(w.window(), QPoint(210, 2090));
        QTest::mouseRelease(w.window(), Qt::LeftButton, {}, QPoint(210, 2090));
        QCOMPARE(grid->draggedIndex(), -1);
        QCOMPARE(grid->titles(), moved);

        // A tap runs the card (a drag ran none): the reading card asks for the reading tab.
        QCOMPARE(tabs.count(), 0);
        QTest::mouseClick(
            w.window(), Qt::LeftButton, {}, centreOf(cell(w, *grid, int(grid->titles().indexOf(u"俄语阅读"_qs)))));
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(tabs.at(0).at(0).toInt(), 1);
    }

    // Keyboard alone: Tab walks the twenty cards in order, each with its
    // ring; Enter and Space run the focused card; Ctrl with an arrow moves it
    // one place or one row, the focus going with it, and not past the ends.
    void keyboard_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<int>("to"); // -1: one row down; -2: the card runs
        QTest::addRow("Enter runs the card") << 1 << int(Qt::Key_Return) << false << -2;
        QTest::addRow("Space runs the card") << 1 << int(Qt::Key_Space) << false << -2;
        QTest::addRow("Ctrl+Right: one on") << 0 << int(Qt::Key_Right) << true << 1;
        QTest::addRow("Ctrl+Left: one back") << 3 << int(Qt::Key_Left) << true << 2;
        QTest::addRow("Ctrl+Down: one row down") << 0 << int(Qt::Key_Down) << true << -1;
        // At either end the card stays and does not wrap round to the other side.
        QTest::addRow("Ctrl+Left at the first card") << 0 << int(Qt::Key_Left) << true << 0;
        QTest::addRow("Ctrl+Right at the last card") << 19 << int(Qt::Key_Right) << true << 19;
        QTest::addRow("Right alone moves nothing") << 0 << int(Qt::Key_Right) << false << 0;
    }
    void keyboard()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(bool, ctrl);
        QFETCH(int, to);
        auto *grid = Registry::instance().put<LearningGridController>(new LearningGridController);
        QmlWindow w("import Queyan.Feeds\nWindow { width: 420; height: 2100; "
                    "LearningGrid { objectName: \"learningGrid\"; width: parent.width } }");
        QVERIFY(w.ok());
        // Items get active focus and key events only in an active window, so the keys below have
        // to wait for it.
        w.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        // Unlike cellName this carries the index alone, so after a move it names the place the
        // card went to.
        const auto tapOf = [](int index) -> QString { return u"learningGridCardTap_"_qs + QString::number(index); };
        const auto focused = [&w] {
            const QQuickItem *item = w.window()->activeFocusItem();
            return item ? item->objectName() : QString();
        };
        const auto item = [&w](const QString &name) {
            const QList<QQuickItem *> found = QmlWindow::itemsNamed(w.window()->contentItem(), name);
            return found.isEmpty() ? nullptr : found.first();
        };
        QQuickItem *first = item(tapOf(0));
        QVERIFY(first);
        // The first card is focused by hand with the reason Tab, as if reached by key; the
        // nineteen presses below then reach cards 1 to 19.
        first->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 1; i < 20; ++i) {
            QTest::keyClick(w.window(), Qt::Key_Tab);
            QCOMPARE(focused(), tapOf(i));
            QVERIFY(w.window()->activeFocusItem()->findChild<QQuickItem *>(u"focusRing"_qs)->isVisible());
        }

        const QStringList before = grid->titles();
        // Replaces the row's `from` with the reading card, because that one asks for a tab and so
        // shows that it ran.
        if (to == -2)
            from = int(before.indexOf(u"俄语阅读"_qs));
        // The number of columns depends on the layout, so it is read from the grid. From card 0,
        // one row down is the index equal to that number: with 3 columns, card 3.
        if (to == -1)
            to = item(u"learningGrid"_qs)->property("columns").toInt();
        // The walk above has left the focus on the last card.
        item(tapOf(from))->forceActiveFocus(Qt::TabFocusReason);
        QSignalSpy tabs(grid, &LearningGridController::tabRequested);
        QTest::keyClick(w.window(), Qt::Key(key), ctrl ? Qt::ControlModifier : Qt::NoModifier);
        // Running a card asks for one tab and leaves the order alone.
        if (to == -2) {
            QCOMPARE(tabs.count(), 1);
            QCOMPARE(grid->titles(), before);
            return;
        }
        // A key that moves a card, or does nothing, must not run it as well.
        QCOMPARE(tabs.count(), 0);
        QCOMPARE(grid->titles().indexOf(before.at(from)), to);
        // The focus may follow the card a little later than the order changes, so this one waits.
        QTRY_COMPARE(focused(), tapOf(to));
    }

    // A theme switch recolours every card on the next turn, not at once.
    void themeSwitchRecolours()
    {
        auto *grid = Registry::instance().put<LearningGridController>(new LearningGridController);
        ThemeService *theme = ThemeService::to();
        // With the system followed, its setting could decide the mode; now the toggle alone does.
        theme->setFollowSystem(false);
        // The mode before the toggle, so the test works from either theme.
        const bool dark = theme->isDarkMode();
        theme->toggleTheme();
        QCOMPARE(theme->isDarkMode(), !dark);
        // Read after the toggle, yet the colours must still be those of the old mode.
        const QList<LearningCardData> before = grid->cards();
        QCOMPARE(before.first().color, LearningCardColors::faceColor(before.first().title, dark));
        // Some faces are the same in both themes once deepened for white text:
        // every card counts.
        const auto recoloured = [grid, dark] {
            const QList<LearningCardData> cards = grid->cards();
            return std::all_of(cards.cbegin(), cards.cend(), [dark](const LearningCardData &card) {
                return card.color == LearningCardColors::faceColor(card.title, !dark);
            });
        };
        // Has to come before anything runs the event loop; the wait in the next line is what lets
        // the recolouring happen.
        QVERIFY(!recoloured());
        QTRY_VERIFY(recoloured());
    }
};

// The store card asks a signed-out learner to sign in, then to come back.
class TestLearningGridStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears the whole registry, so the services set up for one row do not reach the next.
    void cleanup() { TestSupport::resetRegistry(); }

    void signedOutStoreAsksToSignIn_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("route");
        QTest::addRow("去登录") << QByteArray("learningGridLoginConfirm") << Routes::loginThen();
        QTest::addRow("取消") << QByteArray("learningGridLoginCancel") << u"/about"_qs;
    }
    void signedOutStoreAsksToSignIn()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, route);
        // Stands before the card is activated, because the dialog opens on the fixture's
        // navigation.
        RootFixture fixture;
        auto *grid = Registry::instance().put<LearningGridController>(new LearningGridController);
        grid->activate(int(grid->titles().indexOf(u"词书商店"_qs)));
        // Checked without a wait: the popup must be open by the time activate returns.
        QVERIFY(RootFixture::popupOpen());
        QVERIFY(fixture.item("learningGridLoginDialog"));
        fixture.click(button.constData());
        // The click closes the dialog and, for 去登录, also changes the route. The route is read only
        // after the popup is gone and the navigation has settled, or it could still be the old
        // one.
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(Navigation::instance().currentRoute(), route);
    }
};

QY_REGISTER_TEST(TestLearningGridView);
QY_REGISTER_TEST(TestLearningGridStore);
#include "tst_learning_grid_page.moc"
