/*
 * Checks the map's geometry for several window shapes, the icon lookup, and the controller that
 * shows stored progress on the map. Controller tests use one fixture: they record progress through
 * the service, start or refresh the controller, then advance a fake clock so that the delayed
 * scroll can fire. The levels come from the manager's shared catalogue, while progress belongs to
 * the fixture.
 */
#include "fake_clock.h"
#include "modules/quest_learning/quest_data_manager.h"
#include "modules/quest_learning/quest_map_controller.h"
#include "modules/quest_learning/quest_map_layout.h"
#include "modules/quest_learning/utils/quest_icon_mapper.h"
#include "quest_fixture.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace QuestFixture;

namespace {
// A started map over the catalogue and a fresh store, with a view to scroll.
struct Map
{
    // Attaches the view before any load, so the first scroll has a target; scrollGuards takes it
    // away again.
    Map()
    {
        controller.attachScrollView(&view);
    }
    // Kept apart from construction so that a test can store progress before the first load.
    void start() { controller.start(); }
    // The completed flags in node order, so a test can compare the whole map at once.
    QList<bool> checks() const
    {
        QList<bool> list;
        for (const QuestMapNode &node : controller.nodes())
            list.append(node.completed);
        return list;
    }
    // Narrowed to int so that indexes derived from it match the optional<int> comparisons.
    int levelCount() const { return int(controller.levels().size()); }

    // Declaration order matters, as members are built from top to bottom and destroyed in reverse.
    // The service comes from progress, the controller needs the service, and the spy needs the
    // controller; the view is declared before the controller and so outlives it.
    FakeClock clock;
    Progress progress;
    QuestProgressService *service = &progress.start();
    QObject view;
    QuestMapController controller{service};
    // Connected before start() is called, so the count includes the first scroll.
    QSignalSpy scrolls{&controller, &QuestMapController::scrollRequested};
};
} // namespace

// The map's geometry by window class, and the map over the stored progress:
// the checks, the scroll to the current level, reset and unlock-all.
class TestQuestMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void geometry_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSizeF>("window");
        // Passed in, not worked out by the layout. In the wide rows it is the window width less
        // 80, twice the side padding of 40: 1300 gives 1220.
        QTest::addColumn<qreal>("available");
        QTest::addColumn<qreal>("node");
        QTest::addColumn<qreal>("row");
        QTest::addColumn<qreal>("canvas");
        QTest::addColumn<QList<qreal>>("xs"); // levels 0 to 4
        QTest::addRow("desktop, wide") << false << true << QSizeF(1300, 800) << 1220.0 << 110.0 << 145.0 << 800.0
                                       << QList<qreal>{400, 600, 400, 200, 400};
        QTest::addRow("tablet, wide") << true << false << QSizeF(1000, 700) << 920.0 << 110.0 << 145.0 << 800.0
                                      << QList<qreal>{400, 600, 400, 200, 400};
        QTest::addRow("tablet, tall") << true << false << QSizeF(700, 1000) << 700.0 << 100.0 << 140.0 << 700.0
                                      << QList<qreal>{350, 525, 350, 175, 350};
        QTest::addRow("phone") << false << false << QSizeF(400, 800) << 400.0 << 80.0 << 110.0 << 400.0
                               << QList<qreal>{200, 300, 200, 100, 200};
        // A desktop window taller than it is wide gets the phone's node and row sizes, 80 and 110,
        // not the 100 and 140 of the tall tablet, while its canvas takes the full 1300.
        QTest::addRow("desktop, tall") << false << true << QSizeF(1300, 1400) << 1300.0 << 80.0 << 110.0 << 1300.0
                                       << QList<qreal>{650, 975, 650, 325, 650};
    }
    void geometry()
    {
        QFETCH(bool, tablet);
        QFETCH(bool, desktop);
        QFETCH(QSizeF, window);
        QFETCH(qreal, available);
        QFETCH(QList<qreal>, xs);
        const QuestMapLayout layout = QuestMapLayout::of(tablet, desktop, window.width(), window.height(), available);
        QTEST(layout.nodeSize, "node");
        QTEST(layout.rowHeight, "row");
        QTEST(layout.canvasWidth, "canvas");
        QCOMPARE(layout.sidePadding, layout.wide ? 40.0 : 0.0);
        // The positions swing through 1/2, 3/4, 1/2 and 1/4 of the canvas and then repeat: 700
        // gives 350, 525, 350, 175 and 350 again.
        for (int i = 0; i < xs.size(); ++i)
            QCOMPARE(layout.nodeX(i), xs.at(i));
        // For five levels a wide window gives 5 × 145 + 100 = 825 and a phone 5 × 110 + 100 = 650.
        QCOMPARE(layout.canvasHeight(5), 5 * layout.rowHeight + 100);
    }

    // The first segment of the wide path, and the stretches that repeat.
    void pathSegments()
    {
        const QuestMapLayout layout = QuestMapLayout::of(false, true, 1300, 800, 1220);
        const QuestMapLayout::Segment first = layout.segment(0);
        // The ends lie one row apart, 75 + 145 = 220. Both control points sit at the middle
        // height, 147.5, each at the x of its own end, so the curve leaves and arrives vertically.
        QCOMPARE(first.from, QPointF(400, 75));
        QCOMPARE(first.control1, QPointF(400, 147.5));
        QCOMPARE(first.control2, QPointF(600, 147.5));
        QCOMPARE(first.to, QPointF(600, 220));
        // The swing repeats after four levels, so stretches 1 and 5 have the same shape, while 2
        // heads elsewhere.
        QCOMPARE(layout.stretchKey(1), layout.stretchKey(5));
        QVERIFY(layout.stretchKey(1) != layout.stretchKey(2));
        // The same index in another layout must give another key, or stretches of different sizes
        // would count as one.
        QVERIFY(layout.stretchKey(1) != QuestMapLayout::of(true, false, 700, 1000, 700).stretchKey(1));
    }

    void icons_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("icon");
        QTest::addRow("first") << 58953 << u"text_fields"_qs;
        QTest::addRow("abc") << 984246 << u"abc"_qs;
        QTest::addRow("language") << 58214 << u"language"_qs;
        QTest::addRow("last") << 57997 << u"fitness_center"_qs;
        // This is the icon code written for level_2, so that level gets the fallback icon.
        QTest::addRow("not in the table") << 59077 << u"help_outline"_qs;
        QTest::addRow("none") << 0 << u"help_outline"_qs;
    }
    void icons()
    {
        QFETCH(int, code);
        QTEST(QuestIconMapper::getIcon(code), "icon");
    }

    // No progress: every level open and unchecked, the map stays at the top
    // 300 ms after the load.
    void noProgress()
    {
        Map map;
        map.start();
        QCOMPARE(map.levelCount(), QuestDataManager::instance().getAllLevels().size());
        QVERIFY(map.levelCount() >= 5);
        QCOMPARE(map.checks(), QList<bool>(map.levelCount(), false));
        // Holds for level_4 too, although its data is written as locked.
        for (const QuestLevelPtr &level : map.controller.levels())
            QVERIFY(level->isUnlocked);
        QCOMPARE(map.controller.getCurrentLevelIndex(), std::optional(0));
        // Stops 1 ms short and then takes the last step, which pins the delay from both sides.
        map.clock.advance(QuestMapController::scrollDelayMs - 1);
        QCOMPARE(map.scrolls.size(), 0);
        map.clock.advance(1);
        QCOMPARE(map.scrolls.size(), 1);
        QCOMPARE(map.scrolls.first().first().toReal(), 0.0);
        QCOMPARE(map.controller.nodes().first().levelName, u"俄语入门"_qs);
        QCOMPARE(map.controller.nodes().first().icon, u"language"_qs);
        QVERIFY(map.controller.nodes().last().last);
    }

    // Every level completed: the current level is the last, 110 a level down;
    // a reset clears every check and scrolls back to the top.
    void allCompletedThenReset()
    {
        Map map;
        // Stored before the start, so the first load already finds it. The 90 is read back below
        // as the level's score.
        for (const QuestLevelPtr &level : QuestDataManager::instance().getAllLevels())
            map.progress.service->completeLevel(level->levelId, 90, 9, 10);
        map.start();
        const int last = map.levelCount() - 1;
        QCOMPARE(map.controller.getCurrentLevelIndex(), std::optional(last));
        QCOMPARE(map.checks(), QList<bool>(map.levelCount(), true));
        QCOMPARE(*map.controller.levels().first()->score, 90);
        map.clock.advance(QuestMapController::scrollDelayMs);
        // The offset is index times row height: with 33 levels the last index is 32, which gives
        // 3520.
        QCOMPARE(map.scrolls.last().first().toReal(), last * 110.0);

        map.controller.resetAllProgress();
        QCOMPARE(map.checks(), QList<bool>(map.levelCount(), false));
        map.clock.advance(QuestMapController::scrollDelayMs);
        // One scroll per load and no extra: the first from the start, the second from the reset.
        QCOMPARE(map.scrolls.size(), 2);
        QCOMPARE(map.scrolls.last().first().toReal(), 0.0);
        for (const QuestLevelPtr &level : map.controller.levels())
            QVERIFY(level->isUnlocked);
    }

    // A visit without a pass leaves the node unchecked; a pass checks it and
    // moves the current level on; unlock-all changes nothing shown.
    void visitPassUnlock()
    {
        Map map;
        map.start();
        map.progress.service->markLevelAsVisited(u"level_0"_qs);
        map.controller.refreshLevels();
        QCOMPARE(map.checks().first(), false);
        // A pass at the limit: 60 is the accuracy level_0 requires, and 9 of its 15 questions make
        // 60 percent.
        map.progress.service->completeLevel(u"level_0"_qs, 60, 9, 15);
        map.controller.refreshLevels();
        QCOMPARE(map.checks().mid(0, 2), (QList<bool>{true, false}));
        QCOMPARE(map.controller.getCurrentLevelIndex(), std::optional(1));

        const QList<bool> before = map.checks();
        map.controller.unlockAllLevels();
        QCOMPARE(map.checks(), before);
    }

    // The scroll finds no view once it is gone; a layout after a load does
    // not scroll again (the load's scroll, at 110 a level, is the one).
    void scrollGuards()
    {
        Map map;
        // Moves the current level to index 1. At index 0 the target would be 0 for any row height,
        // and the check on 110 would prove nothing.
        map.progress.service->completeLevel(u"level_0"_qs, 60, 9, 15);
        map.start();
        // Reports a row height of 140 while the scroll is still pending. The target must remain 1
        // × 110, and no second request may follow.
        map.controller.notePathLaidOut(140);
        map.clock.advance(QuestMapController::scrollDelayMs);
        QCOMPARE(map.scrolls.size(), 1);
        QCOMPARE(map.scrolls.first().first().toReal(), 110.0);
        // The refresh would normally lead to another scroll; without a view the count has to stay
        // at 1 even after the full delay.
        map.controller.attachScrollView(nullptr);
        map.controller.refreshLevels();
        map.clock.advance(QuestMapController::scrollDelayMs);
        QCOMPARE(map.scrolls.size(), 1);
    }
};

QY_REGISTER_TEST(TestQuestMap);
#include "tst_quest_map.moc"
