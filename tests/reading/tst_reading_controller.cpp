/*
 * Exercises ReadingController through a real ArticleService and the fake server, and judges it by
 * its list, its flags and the requests the server counted. A test calls serve() to choose the
 * articles, then loaded() to get a controller with its first page in place. From there it changes
 * filters, scrolls or searches. Request counts tell a list served from memory from one fetched
 * again, and the fake clock decides when a cached page expires and when a scroll is throttled.
 */
#include "fake_clock.h"
#include "modules/reading/reading_controller.h"
#include "reading_fixture.h"
#include "started_task.h"
#include "test_support.h"

#include <QTest>

#include <memory>

using namespace ReadingFixture;

namespace ReadingControllerTest {

// The "category" of each page request, "" for none.
QStringList requestedCategories(const ReadingServer &server)
{
    // One entry per request in order of arrival, so the size of the list also serves as a request
    // count.
    QStringList categories;
    for (const Json &body : server.bodies(FakeReadingServer::pagePath))
        categories.append(toQString(body.value("category", "")));
    return categories;
}

// Lists the "current" number of each request to a path. A missing number shows as 0, which no real
// page has, since paging starts at 1.
QList<int> requestedPages(const ReadingServer &server, const QString &path)
{
    QList<int> pages;
    for (const Json &body : server.bodies(path))
        pages.append(body.value("current", 0));
    return pages;
}

} // namespace ReadingControllerTest

using namespace ReadingControllerTest;

// The article list over the fake server on the test's clock: the cache of
// first pages, paging by the page size, the scroll rule with its throttle,
// and overlapping loads, of which only the newest lands.
class TestReadingController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<ReadingServer> m_server;
    // The controller holds a raw pointer to this service, so it has to outlive every controller a
    // test creates; those are locals of the test functions.
    std::unique_ptr<ArticleService> m_service;
    SteeredLookup m_lookup;

    // Without the fixture the server holds exactly `generated` articles, so counts can be
    // predicted; serve(0, true) gives the six fixture articles. The service comes last because it
    // is made by the new server.
    void serve(int generated, bool fixtureToo = false)
    {
        m_server = std::make_unique<ReadingServer>(generated);
        if (!fixtureToo)
            m_server->articles.keepGeneratedOnly();
        m_service = m_server->service(m_lookup);
    }
    // Returns a controller whose first page has landed. An empty first page would time out here,
    // so offline tests rely on the placeholder filling the list.
    std::unique_ptr<ReadingController> loaded()
    {
        auto controller = std::make_unique<ReadingController>(m_service.get());
        // The returned task can be dropped: a QCoro task starts at once and runs on without its
        // handle.
        controller->loadArticles();
        // QTRY_VERIFY returns without a value on failure, which a function returning a pointer
        // does not allow, so it sits in a lambda of its own.
        [&] { QTRY_VERIFY(!controller->loading() && controller->currentPage() == 1 && !controller->articles().isEmpty()); }();
        return controller;
    }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_clock = std::make_unique<FakeClock>();
        m_lookup = SteeredLookup();
    }
    void cleanup()
    {
        // The service goes before the server it talks to, and the clock last.
        m_service.reset();
        m_server.reset();
        m_clock.reset();
    }

    void cacheOfFirstPages()
    {
        serve(0, true);
        auto controller = loaded();
        const auto settled = [&] { return !controller->loading(); };
        controller->changeCategory(int(ArticleCategory::Culture));
        // The flag is set before the call returns, so waiting for it to clear cannot succeed too
        // early.
        QVERIFY(controller->loading());
        QTRY_VERIFY(settled());
        QCOMPARE(articleIds(controller->articles()), QStringList({u"ru-culture-003"_qs}));
        controller->changeCategory(int(ArticleCategory::Story));
        QTRY_VERIFY(settled());
        // One millisecond short of the limit, the Culture page still counts as fresh.
        m_clock->advance(ReadingController::cacheValidMs - 1);
        controller->changeCategory(int(ArticleCategory::Culture));
        // At once, from memory.
        QVERIFY(settled());
        QCOMPARE(articleIds(controller->articles()), QStringList({u"ru-culture-003"_qs}));
        QCOMPARE(requestedCategories(*m_server), QStringList({QString(), u"culture"_qs, u"story"_qs}));
        // The same choice again reloads too: from memory while fresh.
        controller->changeCategory(int(ArticleCategory::Culture));
        // Still the first three requests: unfiltered, Culture and Story.
        QCOMPARE(m_server->requests(FakeReadingServer::pagePath), 3);
        // The entry is now exactly cacheValidMs old and no longer valid, so the next choice sends
        // the fourth request.
        m_clock->advance(1);
        controller->changeCategory(int(ArticleCategory::Culture));
        QTRY_VERIFY(settled());
        QCOMPARE(requestedCategories(*m_server).size(), 4);
        // A refresh always asks and overwrites the entry.
        controller->refreshArticles();
        QTRY_VERIFY(settled());
        QCOMPARE(requestedCategories(*m_server).size(), 5);
        controller->changeDifficulty(int(ArticleDifficulty::Advanced));
        QTRY_VERIFY(settled());
        QCOMPARE(toQString(m_server->bodies(FakeReadingServer::pagePath).constLast().value("level", "")), u"advanced"_qs);
        // The key joins page, category, difficulty and search text with bars. The empty search
        // text leaves the bar at the end.
        QCOMPARE(ReadingController::cacheKey(1, ArticleCategory::All, ArticleDifficulty::All, QString()),
            u"1|all|all|"_qs);
    }

    // The controller takes a full page of 30 as a sign of more, even if the server holds exactly
    // 30. A page of 29 ends paging without another request.
    void pageSizeDecidesMore_data()
    {
        QTest::addColumn<int>("articles");
        QTest::addColumn<bool>("more");
        QTest::addRow("30") << 30 << true;
        QTest::addRow("29") << 29 << false;
    }
    void pageSizeDecidesMore()
    {
        QFETCH(int, articles);
        QFETCH(bool, more);
        serve(articles);
        auto controller = loaded();
        QCOMPARE(controller->articles().size(), articles);
        QCOMPARE(controller->hasMore(), more);
        if (!more)
            return;
        // The next page comes back empty: paging ends and the list stays.
        controller->loadMoreArticles();
        QVERIFY(controller->isLoadingMore());
        QTRY_VERIFY(!controller->isLoadingMore());
        QCOMPARE(controller->articles().size(), articles);
        QVERIFY(!controller->hasMore());
        QCOMPARE(requestedPages(*m_server, FakeReadingServer::pagePath), QList<int>({1, 2}));
    }

    void scrollNearTheEnd()
    {
        // 75 articles make pages of 30, 30 and 15.
        serve(75);
        auto controller = loaded();
        controller->scrolled(799, 1000); // 201 px before the end
        QCOMPARE(m_server->requests(FakeReadingServer::pagePath), 1);
        // Exactly 200 px remain, which is close enough to load ahead; 201 px were not.
        controller->scrolled(800, 1000);
        QVERIFY(controller->isPreloading());
        m_clock->advance(100);
        controller->scrolled(900, 1000); // throttled
        QTRY_COMPARE(controller->articles().size(), 60);
        QVERIFY(!controller->isPreloading());
        QCOMPARE(requestedPages(*m_server, FakeReadingServer::pagePath), QList<int>({1, 2}));
        QCOMPARE(controller->currentPage(), 2);
        // 400 ms after the scroll that loaded page 2, so the throttle no longer holds this one
        // back.
        m_clock->advance(300);
        controller->scrolled(1000, 1000);
        QTRY_COMPARE(controller->articles().size(), 75);
        QVERIFY(!controller->hasMore());
        // Waits out the throttle again, so that the end of the list is what prevents a fourth
        // request.
        m_clock->advance(400);
        controller->scrolled(1000, 1000); // nothing more to come
        QCOMPARE(requestedPages(*m_server, FakeReadingServer::pagePath), QList<int>({1, 2, 3}));
        QCOMPARE(controller->articles().constLast().id, u"gen_75"_qs);
    }

    // The delays reverse the answers: "рыб" comes first, then "ры", then "р". The two late answers
    // must not replace the newest list.
    void newestSearchLands()
    {
        serve(0, true);
        auto controller = loaded();
        m_server->articles.delayKeyword(u"р"_qs, 600);
        m_server->articles.delayKeyword(u"ры"_qs, 300);
        QList<std::shared_ptr<bool>> searches;
        for (const QString &typed : {u"р"_qs, u"ры"_qs, u"рыб"_qs}) {
            controller->setSearchQuery(typed);
            searches.append(TestSupport::started(controller->loadArticles(true)));
        }
        QVERIFY(controller->loading());
        // Every answer has come by the end of the three loads.
        QTRY_VERIFY(*searches[0] && *searches[1] && *searches[2]);
        QCOMPARE(articleIds(controller->articles()), QStringList({u"ru-story-002"_qs}));
        QVERIFY(!controller->loading());
        // The older searches did reach the server; their answers were dropped on arrival.
        QCOMPARE(m_server->requests(FakeReadingServer::searchPath), 3);
    }

    void nextPageDroppedByAFilter()
    {
        serve(60);
        auto controller = loaded();
        m_server->articles.delayPages(300);
        auto more = TestSupport::started(controller->loadMoreArticles());
        // Page 2 has to be under way before the filter changes, or there would be no late answer
        // to drop.
        QTRY_COMPARE(m_server->requests(FakeReadingServer::pagePath), 2);
        controller->changeCategory(int(ArticleCategory::Life));
        // Waits for the old load as well, so that its page had its chance to land in the list.
        QTRY_VERIFY(*more);
        QTRY_VERIFY(!controller->loading());
        for (const Article &article : controller->articles())
            QCOMPARE(article.category, ArticleCategory::Life);
        // 15 of the 60 generated articles are Life. The dropped page neither added to them nor
        // moved the page number on.
        QCOMPARE(controller->articles().size(), 15);
        QCOMPARE(controller->currentPage(), 1);
    }

    void offlineShowsThePlaceholder()
    {
        serve(40);
        // Set after serve() and still effective, because the service shares the lookup's state.
        m_lookup.set(SteeredLookup::Mode::Down);
        auto controller = loaded();
        QCOMPARE(articleIds(controller->articles()), QStringList({ArticleService::placeholderId}));
        // One article is less than a full page, so there is nothing more to load.
        QVERIFY(!controller->hasMore());
        controller->changeCategory(int(ArticleCategory::Culture));
        controller->changeDifficulty(int(ArticleDifficulty::Advanced));
        QTRY_VERIFY(!controller->loading());
        // The placeholder is for beginners, so the Advanced filter removes it.
        QVERIFY(controller->articles().isEmpty());
        QCOMPARE(m_server->requests(FakeReadingServer::pagePath), 0);
    }

    void clearSearchRestoresTheCachedPage()
    {
        serve(0, true);
        auto controller = loaded();
        controller->searchArticles(u"Москв"_qs);
        QTRY_VERIFY(!controller->loading());
        QCOMPARE(articleIds(controller->articles()), QStringList({u"ru-news-001"_qs}));
        // The first page is still in the cache, so it returns within the call: all six articles,
        // and the page request count stays at one.
        controller->clearSearch();
        QVERIFY(!controller->loading());
        QCOMPARE(controller->articles().size(), 6);
        QCOMPARE(m_server->requests(FakeReadingServer::pagePath), 1);
        QCOMPARE(toQString(m_server->bodies(FakeReadingServer::searchPath).value(0).value("keyword", "")), u"Москв"_qs);
    }
};

// Makes the class known to the test runner.
QY_REGISTER_TEST(TestReadingController);
#include "tst_reading_controller.moc"
