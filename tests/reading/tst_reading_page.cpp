/*
 * Drives the article list page through a window while a fake server and a steerable lookup decide
 * what the controller receives. A test calls `serve()` first, sets the width and if needed the
 * lookup's mode, then registers the controller and opens the window. That order matters, because
 * the controller takes the service pointer when it is made and the page relies on the registered
 * controller. The checks compare the visible items with the controller's state and, in some tests,
 * with the requests the server counted.
 */
#include "../widgets/widget_test.h"
#include "fake_clock.h"
#include "framework/registry.h"
#include "modules/reading/reading_controller.h"
#include "platform/screen_utils.h"
#include "reading_fixture.h"

#include <QTest>

#include <memory>

using namespace ReadingFixture;

namespace ReadingPageTest {

QList<QQuickItem *> shownItems(QQuickItem *root, const QString &name)
{
    return QmlWindow::shownNamed(root, name);
}

// No tag is written into the QML, which matches `putController()` registering without one.
QByteArray readingWindow(int width, int height)
{
    return "import Queyan.Reading\nWindow { width: " + QByteArray::number(width)
        + "; height: " + QByteArray::number(height) + "\nReadingPage { anchors.fill: parent } }";
}

// Keeps the order of the items found, so the first entry belongs to the first visible match.
QStringList shownTexts(QQuickItem *root, const QString &name)
{
    QStringList texts;
    for (QQuickItem *item : shownItems(root, name))
        texts.append(item->property("text").toString());
    return texts;
}

} // namespace ReadingPageTest

using namespace ReadingPageTest;

// The reading tab over the fake server: its arrangement by width, the
// placeholders while the first page loads, the cards as the controller has
// them, the chips, the empty state and the load-more footer.
class TestReadingPage : public WidgetTest
{
    Q_OBJECT

    std::unique_ptr<ReadingServer> m_server;
    // Built from both `m_server` and `m_lookup` and lent to the controller as a plain pointer, so
    // it must outlive the controller and go before the server.
    std::unique_ptr<ArticleService> m_service;
    // Decides how lookups end: as usual by default, kept waiting in `Held`, failing in `Down`. A
    // mode meant for the first page has to be set before `putController()`.
    SteeredLookup m_lookup;

    // Needs `serve()` to have run, otherwise the controller would be given a null service.
    ReadingController *putController()
    {
        return Registry::instance().put<ReadingController>(new ReadingController(m_service.get()));
    }
    // `generated` comes on top of six articles the server already has: 34 makes 40 and 54 makes
    // 60.
    void serve(int generated)
    {
        m_server = std::make_unique<ReadingServer>(generated);
        m_service = m_server->service(m_lookup);
    }
    static void useWidth(int width)
    {
        ScreenUtils::instance()->didChangeMetrics(width);
        QTRY_COMPARE(ScreenUtils::instance()->width(), qreal(width));
    }

private Q_SLOTS:
    // A fresh lookup for each test keeps a mode such as `Down` from leaking into the next one.
    void init()
    {
        WidgetTest::init();
        m_lookup = SteeredLookup();
    }
    // Takes things down from user to used: the controller first, then any lookups still held,
    // while the service and server they belong to exist, then the service and last the server.
    void cleanup()
    {
        Registry::instance().remove<ReadingController>(QString(), true);
        m_lookup.release();
        m_service.reset();
        m_server.reset();
        WidgetTest::cleanup();
    }

    // The expected card widths come to 308 in the grid, 868 in the capped list and 468 in the list
    // that runs across.
    void arrangement_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("cardWidth");
        QTest::addRow("700: grid") << 700 << u"readingGrid"_qs << 2 << qreal((700 - 64 - 20) / 2);
        QTest::addRow("1300: list at most 900") << 1300 << u"readingList"_qs << 1 << qreal(900 - 32);
        QTest::addRow("500: list across") << 500 << u"readingList"_qs << 1 << qreal(500 - 32);
    }
    void arrangement()
    {
        QFETCH(int, width);
        QFETCH(QString, view);
        QFETCH(int, columns);
        QFETCH(qreal, cardWidth);
        serve(0);
        useWidth(width);
        putController();
        QmlWindow window(readingWindow(width, 900));
        QVERIFY(window.ok());
        QTRY_VERIFY(window.find(view.toLatin1().constData()));
        QQuickItem *root = window.window()->contentItem();
        // Two cards are the least that can show two columns.
        QTRY_VERIFY(shownItems(root, u"articleCard"_qs).size() >= 2);
        const QList<QQuickItem *> cards = shownItems(root, u"articleCard"_qs);
        // Rounded left edges fall together for cards of one column, so the size of the set is the
        // number of columns.
        QSet<int> lefts;
        for (QQuickItem *card : cards) {
            QCOMPARE(card->width(), cardWidth);
            lefts.insert(qRound(card->mapToScene(QPointF(0, 0)).x()));
        }
        QCOMPARE(lefts.size(), columns);
        // Centred: the first column starts where the last one ends from the right.
        const qreal left = *std::min_element(lefts.cbegin(), lefts.cend());
        // The space right of the last column must equal the space left of the first, within a
        // pixel. At 1300 a single column of 868 leaves 432, so both sides are 216.
        const qreal right = width - (*std::max_element(lefts.cbegin(), lefts.cend()) + cardWidth);
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString::number(left) + u" / " + QString::number(right)));
        QCOMPARE(shownTexts(root, u"articleTitle"_qs).value(0), u"Весна пришла в Москву"_qs);
    }

    void placeholdersWhileLoading_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addRow("tablet") << 700 << 8;
        QTest::addRow("phone") << 500 << 6;
        QTest::addRow("desktop") << 1300 << 6;
    }
    void placeholdersWhileLoading()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        serve(0);
        useWidth(width);
        // Held before the controller is made, so the first page cannot arrive before the
        // placeholders are counted.
        m_lookup.set(SteeredLookup::Mode::Held);
        ReadingController *controller = putController();
        QmlWindow window(readingWindow(width, 1400));
        QVERIFY(window.ok());
        QQuickItem *root = window.window()->contentItem();
        QTRY_COMPARE(shownItems(root, u"articlePlaceholder"_qs).size(), count);
        // An empty list that is still loading must not pass for one without results.
        QVERIFY(shownItems(root, u"articleEmptyState"_qs).isEmpty());
        // Lets the held lookup go through, after which the placeholders have to give way to real
        // cards.
        m_lookup.release(true);
        QTRY_VERIFY(!controller->loading());
        QTRY_VERIFY(shownItems(root, u"articlePlaceholder"_qs).isEmpty());
        QTRY_VERIFY(!shownItems(root, u"articleCard"_qs).isEmpty());
    }

    void offlineCardsAndEmptyState()
    {
        serve(0);
        useWidth(500);
        m_lookup.set(SteeredLookup::Mode::Down);
        ReadingController *controller = putController();
        QmlWindow window(readingWindow(500, 1400));
        QVERIFY(window.ok());
        QQuickItem *root = window.window()->contentItem();
        // The placeholder article shows as a card.
        QTRY_COMPARE(shownItems(root, u"articleCard"_qs).size(), 1);
        QCOMPARE(shownTexts(root, u"articleTitle"_qs), QStringList({u"网络环境差或者服务器连接失败"_qs}));
        QCOMPARE(shownTexts(root, u"articleCategoryTag"_qs), QStringList({u"文化"_qs}));
        QCOMPARE(shownTexts(root, u"articleDifficultyTag"_qs), QStringList({u"初级"_qs}));
        QCOMPARE(shownTexts(root, u"articleWordCount"_qs), QStringList({u"50字"_qs}));
        QCOMPARE(shownTexts(root, u"articleAge"_qs), QStringList({u"今天"_qs}));
        QVERIFY(shownItems(root, u"articleListFooter"_qs).isEmpty());
        // 文化 + 高级 leaves nothing: the empty state, never placeholders.
        window.click(shownItems(root, u"categoryChip_3"_qs).value(0));
        QTRY_COMPARE(controller->selectedCategory(), ArticleCategory::Culture);
        window.click(shownItems(root, u"difficultyChip_3"_qs).value(0));
        QTRY_COMPARE(controller->selectedDifficulty(), ArticleDifficulty::Advanced);
        QTRY_COMPARE(shownItems(root, u"articleEmptyState"_qs).size(), 1);
        QVERIFY(shownItems(root, u"articlePlaceholder"_qs).isEmpty());
        QVERIFY(shownItems(root, u"articleCard"_qs).isEmpty());
        // No page request reached the server, neither at the start nor after the two filter
        // changes.
        QCOMPARE(m_server->requests(FakeReadingServer::pagePath), 0);
    }

    void loadMoreFooter()
    {
        serve(34); // 40 articles: a page of 30, then 10
        useWidth(500);
        ReadingController *controller = putController();
        QmlWindow window(readingWindow(500, 900));
        QVERIFY(window.ok());
        QQuickItem *root = window.window()->contentItem();
        QTRY_COMPARE(controller->articles().size(), 30);
        auto *list = window.find<QQuickItem>("readingList");
        QVERIFY(list);
        // At the end of the list, where the footer stands.
        QQuickItem *button = nullptr;
        // Each poll scrolls to the end again and looks the button up afresh, so `button` is the
        // one on screen when the wait ends.
        QTRY_VERIFY([&] {
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            button = shownItems(root, u"articleLoadMoreButton"_qs).value(0);
            return button != nullptr;
        }());
        // Slows the second page only, as the first is already in; without the delay the loading
        // state could pass between two polls.
        m_server->articles.delayPages(300);
        window.click(button);
        QTRY_VERIFY(controller->isLoadingMore());
        QTRY_COMPARE(shownItems(root, u"articleLoadingMore"_qs).size(), 1);
        QTRY_COMPARE(controller->articles().size(), 40);
        // With all 40 articles loaded nothing is left to fetch, so the footer goes altogether. The
        // two requests counted below are one for each page.
        QTRY_VERIFY(shownItems(root, u"articleListFooter"_qs).isEmpty());
        QCOMPARE(m_server->requests(FakeReadingServer::pagePath), 2);
    }

    void scrollingNearTheEndPagesOn()
    {
        serve(54); // 60: two full pages
        useWidth(700);
        // Made before the controller, so that the throttle runs on this clock from the start.
        FakeClock clock; // the scroll throttle's time
        ReadingController *controller = putController();
        QmlWindow window(readingWindow(700, 800));
        QVERIFY(window.ok());
        QTRY_COMPARE(controller->articles().size(), 30);
        auto *grid = window.find<QQuickItem>("readingGrid");
        QVERIFY(grid);
        QTRY_VERIFY([&] {
            // Moves past the throttle's interval before each scroll; otherwise a scroll too soon
            // after the last could be ignored and the second page never asked for.
            clock.advance(ReadingController::preloadThrottleMs + 1);
            QMetaObject::invokeMethod(grid, "positionViewAtEnd");
            return controller->articles().size() == 60;
        }());
        // The last request must have asked for page 2. The fallback of 0 makes a body without
        // `current` fail the comparison.
        QCOMPARE(m_server->bodies(FakeReadingServer::pagePath).constLast().value("current", 0), 2);
    }
};

QY_REGISTER_TEST(TestReadingPage);
#include "tst_reading_page.moc"
