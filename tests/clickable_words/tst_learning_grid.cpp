/*
 * Checks how the learning cards are ordered and what activating one asks of the rest of the app.
 * The stored titles are merged with the default cards when a grid controller is created, and a
 * move is written back through the preference store. That store is found through the registry, so
 * it has to be open before a grid is made. A restart is played by replacing the store and then the
 * grid on the same file, which leaves the file as the only carrier of the order.
 */
#include "base/sp_service.h"
#include "domain/learning/learning_mode_requests.h"
#include "framework/home_tabs.h"
#include "fake_clock.h"
#include "framework/registry.h"
#include "modules/feeds/learning_card_data.h"
#include "modules/feeds/learning_grid_controller.h"
#include "test_support.h"
#include "widgets/asset_urls.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Taken from the controller itself, so the tests read and write the very entry it uses.
const QString orderKey = LearningGridController::storedOrder.key();

// Read from the shipped cards rather than written out, so the expected orders follow when a card
// is added or moved.
QStringList defaultTitles()
{
    QStringList titles;
    for (const LearningCardData &card : LearningCardData::defaults(false))
        titles.append(card.title);
    return titles;
}

} // namespace

// The grid's order: defaults, the stored order merged, moves stored at once.
class TestLearningGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString storePath() const { return m_dir->filePath(QStringLiteral("preferences.sqlite")); }
    // A fresh store on the same file, as after a restart.
    void openStore()
    {
        // The old store must really be gone, not just due for deletion, before another one opens
        // the same file.
        Registry::instance().remove<SpService>({}, true);
        TestSupport::flushDeferredDeletes();
        auto *store = new SpService(storePath());
        QVERIFY(store->init());
        Registry::instance().put<SpService>(store);
    }
    // Creates a new controller on each call, so the order is read from the store again instead of
    // being remembered by an earlier grid.
    LearningGridController *openGrid()
    {
        Registry::instance().remove<LearningGridController>({}, true);
        TestSupport::flushDeferredDeletes();
        return Registry::instance().put<LearningGridController>(new LearningGridController);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        openStore();
    }
    void cleanup()
    {
        // The registry is emptied first, so the store is released before its directory is deleted.
        TestSupport::resetRegistry();
        m_dir.reset();
    }

    // The shipped letter clips are synthesised and marked so: the card does
    // not call them a person's. A set without the mark (real recordings)
    // would be.
    void recordingsAreCalledWhatTheyAre()
    {
        QVERIFY(!AssetUrls::recordedByPerson(u"letters"_qs));
        QVERIFY(AssetUrls::recordedByPerson(u"recorded_elsewhere"_qs));
        // Stays empty if no card has the title, so the comparison below fails instead of being
        // passed over.
        QString letters;
        for (const LearningCardData &card : LearningCardData::defaults(false)) {
            if (card.title == u"俄语字母")
                letters = card.subtitle;
        }
        QCOMPARE(letters, u"学习33个俄语字母，支持字母发音和手写体"_qs);
    }

    // What is stored before the grid opens, what it then shows, and what is stored afterwards.
    // Among these rows only the first start writes; the others leave the stored list as it was,
    // even with unknown or repeated titles.
    void loadedOrder_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addRow("first start: defaults, stored") << QStringList() << defaultTitles() << defaultTitles();
        QStringList twoFirst {u"俄语词典"_qs, u"俄语闯关"_qs};
        QStringList rest = defaultTitles();
        rest.removeOne(u"俄语词典"_qs);
        rest.removeOne(u"俄语闯关"_qs);
        QTest::addRow("two stored first, the rest in default order, not written back")
            << twoFirst << twoFirst + rest << twoFirst;
        const QStringList withUnknown {u"俄语词典"_qs, u"已下线的功能"_qs, u"俄语闯关"_qs};
        QTest::addRow("an unknown stored title is skipped") << withUnknown << twoFirst + rest << withUnknown;
        const QStringList twice {u"俄语词典"_qs, u"俄语词典"_qs};
        QStringList afterDictionary = defaultTitles();
        // 俄语词典 stands at index 9 by default; moving it to the front shifts the nine cards before
        // it back by one.
        afterDictionary.move(9, 0);
        QTest::addRow("a title stored twice shows once") << twice << afterDictionary << twice;
    }
    void loadedOrder()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, storedAfter);
        // An empty row writes nothing at all, so the grid meets a store without an order, as on a
        // first start.
        if (!stored.isEmpty())
            SpService::to()->setList(orderKey, stored);
        LearningGridController *grid = openGrid();
        QCOMPARE(grid->titles(), shown);
        QCOMPARE(SpService::to()->getList(orderKey), storedAfter);
    }

    // The moves stay within slots 2 to 5, so four titles describe the outcome. Moving 5 onto 2
    // puts d[5] in slot 2 and shifts d[2] to d[4] back by one; moving 2 onto 5 shifts d[3] to d[5]
    // forward and puts d[2] last. The remaining rows must leave the order alone.
    void reorderPersistsAcrossARestart_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("slotsTwoToFive");
        const QStringList d = defaultTitles();
        QTest::addRow("5 onto 2") << 5 << 2 << QStringList {d[5], d[2], d[3], d[4]};
        QTest::addRow("2 onto 5") << 2 << 5 << QStringList {d[3], d[4], d[5], d[2]};
        QTest::addRow("onto itself") << 3 << 3 << d.mid(2, 4);
        QTest::addRow("out of range") << 19 << 20 << d.mid(2, 4);
        QTest::addRow("negative") << -1 << 0 << d.mid(2, 4);
    }
    void reorderPersistsAcrossARestart()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, slotsTwoToFive);
        LearningGridController *grid = openGrid();
        grid->reorderCards(from, to);
        const QStringList order = grid->titles();
        QCOMPARE(order.mid(2, 4), slotsTwoToFive);
        // The cards before and after those four slots must not move.
        QCOMPARE(order.mid(0, 2), defaultTitles().mid(0, 2));
        QCOMPARE(order.mid(6), defaultTitles().mid(6));
        // Holds for the rows without a move too, because opening a grid on an empty store has
        // already written the defaults.
        QCOMPARE(SpService::to()->getList(orderKey), order);

        // The store is replaced before the grid, or the new grid would read from the old store.
        openStore();
        QCOMPARE(openGrid()->titles(), order);
    }

    // A learning-mode card asks the shell for the word-book tab, and the tab
    // for the mode 100 ms later.
    void learningModeCardSwitchesTabThenMode()
    {
        FakeClock clock;
        LearningGridController *grid = openGrid();
        QSignalSpy tabs(HomeTabs::instance(), &HomeTabs::selectRequested);
        QSignalSpy modes(LearningModeRequests::instance(), &LearningModeRequests::requested);
        // Looked up by title, so the test does not depend on where the card stands.
        grid->activate(int(grid->titles().indexOf(u"渐进式学习"_qs)));
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(tabs.at(0).at(0).toInt(), 2);
        // 99 ms is still too early and one more reaches the 100, which pins the delay exactly. The
        // tab request above came without any advance of the clock.
        clock.advance(99);
        QCOMPARE(modes.count(), 0);
        clock.advance(1);
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modes.at(0).at(0).value<LearningMode>(), LearningMode::progressive);

        // The dictionary card asks for tab 3 at once. The spy keeps the earlier request, so this
        // one is the second entry.
        grid->activate(int(grid->titles().indexOf(u"俄语词典"_qs)));
        QCOMPARE(tabs.count(), 2);
        QCOMPARE(tabs.at(1).at(0).toInt(), 3);
    }
};

QY_REGISTER_TEST(TestLearningGrid);
#include "tst_learning_grid.moc"
