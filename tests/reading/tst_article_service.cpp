/*
 * Drives ArticleService through HTTP requests to a fake server and compares both sides: the
 * request bodies the server recorded and the articles the caller gets back. init() builds a clock,
 * a server and a steered lookup per test, service() joins them, and awaited() runs the event loop
 * until a task has its result. Tests choose a situation by setting the lookup's mode or replacing
 * the server's answer for one path, before the call. A successful but empty answer gives an empty
 * list, while a failed one falls back to the placeholder if it passes the filters.
 */
#include "domain/reading/article_service.h"
#include "fake_clock.h"
#include "reading_fixture.h"
#include "started_task.h"
#include "test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>

using namespace ReadingFixture;
using Mode = SteeredLookup::Mode;

namespace ArticleServiceTest {
// Sent with HTTP status 500 in the page, search and detail tests, so both the status and the
// envelope report the failure.
const QByteArray serverFailure = R"({"success":false,"message":"服务器错误","code":500,"data":null})";
} // namespace ArticleServiceTest

using namespace ArticleServiceTest;

// The article service over the fake server, a steered resolver and the
// test's clock: the requests it sends, what it returns for each kind of
// answer, and the placeholder and samples it falls back to.
class TestArticleService : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    // Declared after the clock, so it is destroyed before it, the same order cleanup() follows.
    std::unique_ptr<ReadingServer> m_server;
    SteeredLookup m_lookup;

    // The service comes back as a copy, taken before the temporary pointer that owns the original
    // is freed. Its lookup still shares state with m_lookup: the tests read calls() there.
    ArticleService service() const { return *m_server->service(m_lookup); }

    // Turns a task into a plain value by spinning the event loop until it ends. The limit runs on
    // real time, not on the fake clock, so a task waiting for a fake timer would end here in
    // qFatal.
    template<typename T> T awaited(QCoro::Task<T> task)
    {
        // The holder is shared with the running task and is empty until the task returns.
        auto result = TestSupport::started(std::move(task));
        if (!QTest::qWaitFor([&] { return result->has_value(); }, TestSupport::patienceMs))
            qFatal("the service never answered");
        // The first dereference goes through the shared holder, the second through the optional
        // inside it.
        return std::move(**result);
    }

private Q_SLOTS:
    void init()
    {
        // Qt drops these filters at the end of a test function, so they are set again for every
        // test and data row.
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_clock = std::make_unique<FakeClock>();
        m_server = std::make_unique<ReadingServer>();
        // A fresh lookup forgets the mode and the call count of the previous test; calls() is
        // compared with exact numbers below.
        m_lookup = SteeredLookup();
    }
    void cleanup()
    {
        // Taken down in the reverse order of use: the lookup lets go first, then the server, and
        // the clock goes last.
        m_lookup.release();
        m_server.reset();
        m_clock.reset();
    }

    void requestBodies()
    {
        // The bodies are compared as dumped text, so the order of the keys and the absence of
        // unset ones are checked along with the values.
        const ArticleService articles = service();
        awaited(articles.getArticlesPage(2, ArticleCategory::Story, ArticleDifficulty::Advanced, 10));
        // With the defaults the size is 30, and neither "category" nor "level" is sent: an All
        // filter is expressed by leaving its key out.
        awaited(articles.getArticlesPage(1));
        // Category All drops out here too, while Beginner is sent as "level".
        awaited(articles.searchArticles(ArticleCategory::All, 3, ArticleDifficulty::Beginner, u"кот"_qs));
        // Each call above was awaited before the next, so the bodies stand in call order.
        const QList<Json> pages = m_server->bodies(FakeReadingServer::pagePath);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].dump(), R"({"current":2,"size":10,"category":"story","level":"advanced","status":"published"})");
        QCOMPARE(pages[1].dump(), R"({"current":1,"size":30,"status":"published"})");
        // value(0) gives a null Json if no search arrived, so the comparison fails instead of
        // reading past the end.
        QCOMPARE(m_server->bodies(FakeReadingServer::searchPath).value(0).dump(),
            R"({"keyword":"кот","current":3,"size":30,"level":"beginner","status":"published"})");
        // The page request carries no logging header to the server.
        QVERIFY(!m_server->app.server.requestsTo(FakeReadingServer::pagePath).constLast().hasHeader(
            "x-http-utils-only-write-logging"));
    }

    void pageFromTheServer()
    {
        const QList<Article> all = awaited(service().getArticlesPage(1));
        // Both the number and the order of the articles must survive the trip from the server's
        // records to the returned list.
        QCOMPARE(articleIds(all),
            QStringList({u"ru-news-001"_qs, u"ru-story-002"_qs, u"ru-culture-003"_qs, u"ru-life-004"_qs,
                u"ru-news-005"_qs, u"ru-story-006"_qs}));
        // Encoded twice, and in "contentTranslation".
        QCOMPARE(all[2].translationText().split(u"\n\n"_qs).size(), 2);
        QVERIFY(all[2].translationText().startsWith(u"谢肉节"));
        QVERIFY(all[3].translationText().startsWith(u"我早上七点起床"));
        QCOMPARE(all[2].content.split(u"\n\n"_qs).size(), 2);
        // The query is in capitals; the controller's test reaches the same story with the
        // lower-case "рыб", so letter case must not matter.
        QCOMPARE(articleIds(awaited(service().searchArticles(
                     ArticleCategory::All, 1, ArticleDifficulty::All, u"РЫБАК"_qs))),
            QStringList({u"ru-story-002"_qs}));
    }

    // An empty reply leaves the fake server's own answer in place. The offline rows use it with
    // status 0, since their request never reaches the server.
    void fallbacks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<QStringList>("ids");
        const QStringList placeholder {ArticleService::placeholderId};
        // The same zero serves as "no filter" in both the category and the difficulty column.
        const int all = 0, news = int(ArticleCategory::News), culture = int(ArticleCategory::Culture);
        const int advanced = int(ArticleDifficulty::Advanced), beginner = int(ArticleDifficulty::Beginner);
        // The placeholder is a Culture article for beginners, so a News filter removes it and the
        // list is empty.
        QTest::addRow("offline news") << int(Mode::Down) << QByteArray() << 0 << news << all << QStringList();
        QTest::addRow("offline all/all") << int(Mode::Down) << QByteArray() << 0 << all << all << placeholder;
        QTest::addRow("offline culture/beginner") << int(Mode::Down) << QByteArray() << 0 << culture << beginner
                                                  << placeholder;
        // The category matches but the level does not: the placeholder has to pass both filters.
        QTest::addRow("offline culture/advanced") << int(Mode::Down) << QByteArray() << 0 << culture << advanced
                                                  << QStringList();
        // Code 2000 counts as success, so missing records mean an empty page and not a failure.
        // The placeholder would wrongly report an outage here.
        QTest::addRow("2000 without records")
            << int(Mode::Up) << QByteArray(R"({"success":true,"code":2000,"data":{"total":0}})") << 200 << all << all
            << QStringList();
        QTest::addRow("2000 without data")
            << int(Mode::Up) << QByteArray(R"({"success":true,"code":2000})") << 200 << all << all << QStringList();
        QTest::addRow("500") << int(Mode::Up) << serverFailure << 500 << all << all << placeholder;
        // The HTTP status is 200 here; the refusal stands in the envelope alone and must still
        // lead to the placeholder.
        QTest::addRow("refused") << int(Mode::Up) << QByteArray(R"({"success":false,"code":4001,"message":"不行"})")
                                 << 200 << all << all << placeholder;
        // The title is a number and there is no id, so the record cannot be read. That counts as a
        // failed page, not as an empty one.
        QTest::addRow("unreadable record")
            << int(Mode::Up) << QByteArray(R"({"success":true,"code":2000,"data":{"records":[{"title":5}]}})") << 200
            << all << all << placeholder;
        QTest::addRow("not JSON") << int(Mode::Up) << QByteArray("<html>") << 200 << all << all << placeholder;
    }
    void fallbacks()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(int, category);
        QFETCH(int, difficulty);
        QFETCH(QStringList, ids);
        m_lookup.set(Mode(mode));
        if (!reply.isEmpty())
            m_server->articles.replaceAnswer(FakeReadingServer::pagePath, FakeHttpServer::Reply::json(reply, status));
        // The table carries plain numbers, which ArticleKinds turns back into the two enums.
        const QList<Article> got = awaited(service().getArticlesPage(
            1, ArticleKinds::categoryAt(category), ArticleKinds::difficultyAt(difficulty)));
        QCOMPARE(articleIds(got), ids);
        // Offline, the resolver's answer ends the attempt before any request. Otherwise exactly
        // one is sent, so a failed answer is not retried.
        QCOMPARE(m_server->requests(FakeReadingServer::pagePath), mode == int(Mode::Down) ? 0 : 1);
    }

    // A lookup that never answers must not hold the page up for longer than connectivityTimeoutMs.
    // The two clock steps pin the limit to the millisecond.
    void reachabilityCheckEndsOnTheClock()
    {
        m_lookup.set(Mode::Held);
        auto page = TestSupport::started(service().getArticlesPage(1));
        // The lookup must have begun before the clock moves; otherwise the step could pass before
        // the timeout is armed and the limit would be measured from a later moment.
        QTRY_COMPARE(m_lookup.calls(), 1);
        m_clock->advance(ArticleService::connectivityTimeoutMs - 1);
        // Spins the event loop once, so that a page finished too early would show in the next
        // check.
        QTest::qWait(0);
        QVERIFY(!page->has_value());
        m_clock->advance(1);
        QTRY_VERIFY(page->has_value());
        QCOMPARE(articleIds(**page), QStringList({ArticleService::placeholderId}));
        QCOMPARE(m_server->requests(FakeReadingServer::pagePath), 0);
    }

    // The placeholder is filtered by the search text as well: its title contains the first text
    // and not the second.
    void searchFallback_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::addRow("in the placeholder's title") << u"服务器"_qs << QStringList({ArticleService::placeholderId});
        QTest::addRow("a Ruzezon text") << u"кот"_qs << QStringList();
    }
    void searchFallback()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        m_lookup.set(Mode::Down); // a search asks no resolver
        m_server->articles.replaceAnswer(FakeReadingServer::searchPath, FakeHttpServer::Reply::json(serverFailure, 500));
        const QList<Article> got
            = awaited(service().searchArticles(ArticleCategory::All, 1, ArticleDifficulty::All, text));
        QCOMPARE(articleIds(got), ids);
        // The ids alone could not show this, because an offline resolver and a failed request can
        // both end in the placeholder.
        QCOMPARE(m_lookup.calls(), 0);
    }

    // Separates "not there" from "could not ask". A 404 gives no article even for the
    // placeholder's id, while other failures fall back to the local lookup, which knows the
    // placeholder and not ru-news-001.
    void detail_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        // Stands for an empty optional, so one text column can hold both outcomes.
        const QString none = u"<none>"_qs;
        QTest::addRow("found") << u"ru-story-006"_qs << QByteArray() << 0 << u"ru-story-006"_qs;
        // No answer is replaced here: the fake server does not hold this id and sends the 404
        // itself.
        QTest::addRow("404 mock_1") << ArticleService::placeholderId << QByteArray() << 0 << none;
        QTest::addRow("code 404") << u"x"_qs << QByteArray(R"({"success":false,"code":404})") << 200 << none;
        QTest::addRow("500 for mock_1") << ArticleService::placeholderId << serverFailure << 500
                                        << ArticleService::placeholderId;
        QTest::addRow("500") << u"ru-news-001"_qs << serverFailure << 500 << none;
        // The content is an array where text is expected, so the successful envelope still counts
        // as a failure and the placeholder is found locally.
        QTest::addRow("unreadable") << ArticleService::placeholderId
                                    << QByteArray(R"({"success":true,"code":2000,"data":{"content":[]}})") << 200
                                    << ArticleService::placeholderId;
    }
    void detail()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, expected);
        if (!reply.isEmpty())
            m_server->articles.replaceAnswer(FakeReadingServer::detailPath, FakeHttpServer::Reply::json(reply, status));
        const std::optional<Article> article = awaited(service().getArticleByIdAsync(id));
        QCOMPARE(article ? article->id : u"<none>"_qs, expected);
        // The id travels in the body as the one key "articleId", in the failing rows as well.
        QCOMPARE(m_server->bodies(FakeReadingServer::detailPath).value(0).dump(),
            Json({{"articleId", id.toStdString()}}).dump());
    }

    // The development server's detail answers the article of the id asked,
    // however the request carries it; an id it does not hold is a 404.
    void detailOfTheIdAsked_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addRow("body") << QByteArray(R"({"articleId":"ru-story-006"})") << QString() << 200
                              << u"Письмо из прошлого"_qs;
        // A second id with a different title shows that the answer follows the id and is not one
        // fixed article.
        QTest::addRow("each id its own") << QByteArray(R"({"articleId":"ru-news-001"})") << QString() << 200
                                         << u"Весна пришла в Москву"_qs;
        QTest::addRow("query") << QByteArray() << u"articleId=ru-news-001"_qs << 200 << u"Весна пришла в Москву"_qs;
        QTest::addRow("unknown id") << QByteArray(R"({"articleId":"ru-none"})") << QString() << 404 << QString();
        QTest::addRow("number not held") << QByteArray(R"({"articleId":7})") << QString() << 404 << QString();
    }
    // Posts with a bare network manager, because the service sends the id in the body and the
    // query form has to be covered too.
    void detailOfTheIdAsked()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, query);
        QFETCH(int, status);
        QFETCH(QString, title);
        // Declared before the reply, so the reply is deleted first and never outlives its manager.
        QNetworkAccessManager network;
        QUrl url(m_server->app.server.baseUrl() + FakeReadingServer::detailPath);
        url.setQuery(query);
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(network.post(request, body));
        QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, TestSupport::patienceMs));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        // With exceptions switched off, a body that is not JSON gives a discarded value instead of
        // throwing.
        const Json answer = Json::parse(reply->readAll().toStdString(), nullptr, false);
        // The 404 rows have no title to compare.
        if (status == 200)
            QCOMPARE(QString::fromStdString(answer["data"].value("title", "")), title);
    }

    // Related articles come from a page of the same category without the current article, filled
    // up with samples to three.
    void related()
    {
        // The server's first page of news holds the current article and two others.
        const QList<Article> got
            = awaited(service().getRelatedArticles(ArticleCategory::News, u"ru-news-001"_qs, ArticleDifficulty::All));
        QCOMPARE(got.size(), 1 + 2); // one other news article, then samples
        QCOMPARE(got[0].id, u"ru-news-005"_qs);
        QVERIFY(got[1].id.startsWith(u"related_"));
        QVERIFY(got[2].id.startsWith(u"related_") && got[2].id != got[1].id);
        QCOMPARE(m_server->bodies(FakeReadingServer::pagePath).value(0)["size"].get<int>(), 8);

        // The current article now sits in the middle of the page. Dropping it must keep the other
        // two in order, which leaves one place for a sample.
        m_server->articles.replaceAnswer(FakeReadingServer::pagePath,
            FakeHttpServer::Reply::json(FakeReadingServer::pageBody(
                Json::array({FakeReadingServer::wireArticle(m_server->articles.articles()[0]),
                    FakeReadingServer::wireArticle(m_server->articles.articles()[1]),
                    FakeReadingServer::wireArticle(m_server->articles.articles()[2])}),
                3, 1, 8)));
        const QList<Article> two
            = awaited(service().getRelatedArticles(ArticleCategory::All, u"ru-story-002"_qs, ArticleDifficulty::All));
        QCOMPARE(articleIds(two).first(2), QStringList({u"ru-news-001"_qs, u"ru-culture-003"_qs}));
        QVERIFY(two[2].id.startsWith(u"related_"));
    }

    void relatedOffline()
    {
        m_lookup.set(Mode::Down);
        // Offline the placeholder stands for the page; it is not the current article.
        const QList<Article> got = awaited(
            service().getRelatedArticles(ArticleCategory::Story, u"ru-story-002"_qs, ArticleDifficulty::All));
        QCOMPARE(got.size(), 3);
        for (const Article &article : got)
            QVERIFY(article.id.startsWith(u"related_"));
        const QStringList ids = articleIds(got);
        // A set drops duplicates, so three entries mean three different sample ids.
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 3);
    }

    void placeholderAndLocalLookup()
    {
        const Article placeholder = ArticleService::placeholderArticle();
        QCOMPARE(placeholder.wordCount, 50);
        QCOMPARE(placeholder.category, ArticleCategory::Culture);
        QCOMPARE(placeholder.difficulty, ArticleDifficulty::Beginner);
        QCOMPARE(placeholder.timeAgoNow(), u"今天"_qs);
        QCOMPARE(placeholder.excerpt, placeholder.content);
        // The local lookup answers at once, without a server, and does not know the server's
        // articles.
        QVERIFY(ArticleService::getArticleById(ArticleService::placeholderId));
        QVERIFY(!ArticleService::getArticleById(u"ru-news-001"_qs));
        QCOMPARE(ArticleService::relatedSamples(5).size(), 5);
        // There are five samples to give: asking for nine returns five and repeats none to fill
        // the count.
        QCOMPARE(ArticleService::relatedSamples(9).size(), 5);
    }
};

// Registers the class with the test runner. The .moc file is included after it because a Q_OBJECT
// class defined in a .cpp needs its meta-object code in the same unit.
QY_REGISTER_TEST(TestArticleService);
#include "tst_article_service.moc"
