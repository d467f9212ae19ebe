/*
 * Checks the leaderboard from JSON text up to the stored rank record. The record tests work on
 * decoded values alone. The service tests build a Session, prepare the fake server, fetch through
 * get() and then look at the returned page, the number of requests sent and the keys in the store.
 * They move time by advancing the session's fake clock, which makes cache ages and day changes
 * exact.
 */
#include "base/session/session_events.h"
#include "modules/statistics/statistics_feature.h"
#include "statistics_fixture.h"
#include "test_paths.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>


using namespace StatisticsFixture;
using Reply = FakeHttpServer::Reply;

namespace {
Json row(const QString &userid, qint64 rank, bool isCurrentUser = false)
{
    return Json {
        {"userid", toStdString(userid)}, {"nickname", "学习者"}, {"rank", rank}, {"isCurrentUser", isCurrentUser}};
}

// A page of `rows` rows; the user "u-1" at `ownRank` among them when it is
// one of their ranks.
Json page(int rows, qint64 ownRank = 0, Json currentUser = nullptr)
{
    // An ownRank of 0 matches no row, as the ranks start at 1, so the rows are then r1, r2 and so
    // on. With page(20, 5) the fifth row is u-1, marked, in place of r5.
    Json users = Json::array();
    for (int rank = 1; rank <= rows; ++rank)
        users.push_back(rank == ownRank ? row(u"u-1"_qs, rank, true) : row(u"r" + QString::number(rank), rank));
    // The counts are fixed and agree with each other: 57 users at 20 a page make 3 pages.
    // currentPage stays 1 even when a test asks for page 2.
    return Json {{"topUsers", users}, {"currentUser", currentUser}, {"totalUsers", 57}, {"currentPage", 1},
        {"pageSize", 20}, {"totalPages", 3}};
}

Result<LeaderboardResponseDto> decode(const char *text)
{
    return LeaderboardResponseDto::fromJson(Json::parse(text));
}

const QString cacheKey = QStringLiteral("leaderboard_cache_u-1");
const QString timeKey = QStringLiteral("leaderboard_cache_timestamp_u-1");
const QString rankKey = QStringLiteral("rank_history_u-1");

// Runs the event loop until the coroutine is done, so that a test can treat the fetch as a plain
// call. staleAnswer() can't use it, because it has to act while the request is still open.
std::optional<LeaderboardResponseDto> get(LeaderboardService &service, int pageNumber = 1, bool force = false)
{
    return QCoro::waitFor(service.getLeaderboard(pageNumber, 20, force));
}

// The signed number alone, positive for a climb: from 12 to 9 is 3. An unchanged rank gives no
// value rather than 0, the same as having nothing to compare with.
std::optional<qint64> changeOf(const LeaderboardService &service)
{
    const std::optional<RankChange> change = service.rankChange();
    return change ? std::optional(change->change) : std::nullopt;
}
} // namespace

// The leaderboard's records: strict reading, the worked-out page count, the
// round trip the cache relies on, and joining pages.
class TestLeaderboardRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows with ok false carry 0 and false for the last two columns as mere fillers, since
    // decoding() returns before it compares them.
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("totalPages");
        QTest::addColumn<bool>("hasMore");

        // Zero users make zero pages, yet hasMore is true, because more is assumed when the server
        // sends no page count.
        QTest::addRow("empty object") << QByteArray("{}") << true << qint64(0) << true;
        QTest::addRow("last of three pages")
            << QByteArray(R"({"totalUsers":45,"pageSize":20,"currentPage":3,"totalPages":3})") << true << qint64(3)
            << false;
        // 45 users at 20 a page round up to 3 pages. That worked-out number does not settle
        // hasMore, which stays true even on page 3.
        QTest::addRow("pages worked out, more assumed")
            << QByteArray(R"({"totalUsers":45,"pageSize":20,"currentPage":3})") << true << qint64(3) << true;
        QTest::addRow("the server's hasMore wins")
            << QByteArray(R"({"currentPage":1,"totalPages":3,"hasMore":false})") << true << qint64(3) << false;
        // A page size of 0 fails only where the count would have to be worked out by dividing by
        // it; the next row sends totalPages and passes.
        QTest::addRow("page size 0 without a page count")
            << QByteArray(R"({"totalUsers":45,"pageSize":0})") << false << qint64(0) << false;
        QTest::addRow("page size 0 with a page count")
            << QByteArray(R"({"pageSize":0,"totalPages":2,"currentPage":1})") << true << qint64(2) << true;
        QTest::addRow("rank as text") << QByteArray(R"({"topUsers":[{"rank":"1"}]})") << false << qint64(0) << false;
        QTest::addRow("userid as number")
            << QByteArray(R"({"topUsers":[{"userid":5}]})") << false << qint64(0) << false;
        QTest::addRow("a row that is no object") << QByteArray(R"({"topUsers":[1]})") << false << qint64(0) << false;
        QTest::addRow("total as text") << QByteArray(R"({"totalUsers":"45"})") << false << qint64(0) << false;
        QTest::addRow("currentUser as a list") << QByteArray(R"({"currentUser":[]})") << false << qint64(0) << false;
    }
    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QFETCH(qint64, totalPages);
        QFETCH(bool, hasMore);
        const Result<LeaderboardResponseDto> decoded = decode(json.constData());
        QCOMPARE(decoded.ok(), ok);
        if (!ok)
            return;
        QCOMPARE(decoded->totalPages, totalPages);
        QCOMPARE(decoded->hasMore, hasMore);
    }

    void defaults()
    {
        const LeaderboardResponseDto empty = decode("{}").value();
        QVERIFY(empty.topUsers.isEmpty());
        QVERIFY(!empty.currentUser);
        QCOMPARE(empty.totalUsers, 0);
        QCOMPARE(empty.updateTime, QString());
        QVERIFY(!empty.isInTopHundred);
        QCOMPARE(empty.currentPage, 1);
        QCOMPARE(empty.pageSize, 20);

        // A whole number is accepted for score and read as 7.0, and an empty row decodes to a
        // default-made user instead of failing.
        const LeaderboardResponseDto rows = decode(R"({"topUsers":[{"score":7},{}]})").value();
        QCOMPARE(rows.topUsers[0].score, 7.0);
        QCOMPARE(rows.topUsers[1], LeaderboardUserDto());
    }

    // The cache stores a page as the text of toJson() and reads it back through fromJson(), so a
    // field dropped by either one would vanish from cached pages.
    void roundTrip()
    {
        LeaderboardResponseDto board = decode(R"({"topUsers":[{"userid":"a","nickname":"甲","avatar":"/a.png",
            "rank":1,"totalWordsLearned":900,"continuousLearningDays":12,"score":88.5,"isCurrentUser":true}],
            "currentUser":{"userid":"a","rank":1},"totalUsers":1,"updateTime":"2026-12-16 08:00",
            "isInTopHundred":true,"currentPage":1,"pageSize":20})")
                                           .value();
        QCOMPARE(LeaderboardResponseDto::fromJson(board.toJson()).value(), board);
        board.currentUser.reset();
        QVERIFY(board.toJson()["currentUser"].is_null());
        QCOMPARE(LeaderboardResponseDto::fromJson(board.toJson()).value(), board);
    }

    // The two pages differ in the compared fields, so each check tells which side won. Position
    // and totals come from the later page, while pageSize and the copy of a shared row come from
    // the page that is merged into.
    void mergeWith()
    {
        const LeaderboardResponseDto held = decode(R"({"topUsers":[{"userid":"u1","rank":1},{"userid":"u2","rank":2}],
            "isInTopHundred":true,"pageSize":2,"currentPage":1,"totalPages":3,"totalUsers":5})")
                                                .value();
        const LeaderboardResponseDto next = decode(R"({"topUsers":[{"userid":"u2","rank":3},{"userid":"u3","rank":4}],
            "currentUser":{"userid":"u9","rank":9},"pageSize":20,"currentPage":2,"totalPages":2,"totalUsers":6,
            "updateTime":"later"})")
                                                .value();
        const LeaderboardResponseDto merged = held.mergeWith(next);
        QCOMPARE(merged.topUsers.size(), 3);
        QCOMPARE(merged.topUsers[0].userid, u"u1"_qs);
        QCOMPARE(merged.topUsers[1].userid, u"u2"_qs);
        QCOMPARE(merged.topUsers[1].rank, 2); // this one's copy
        QCOMPARE(merged.topUsers[2].userid, u"u3"_qs);
        QCOMPARE(merged.currentPage, 2);
        QCOMPARE(merged.totalPages, 2);
        QVERIFY(!merged.hasMore);
        QCOMPARE(merged.totalUsers, 6);
        QCOMPARE(merged.updateTime, u"later"_qs);
        QVERIFY(merged.isInTopHundred);
        QCOMPARE(merged.pageSize, 2);
        QCOMPARE(merged.currentUser->userid, u"u9"_qs); // this one has none
        QCOMPARE(held.topUsers.size(), 2); // neither input changes

        // Rows come back by rank, whatever order the pages held them in.
        const LeaderboardResponseDto shuffled
            = decode(R"({"topUsers":[{"userid":"c","rank":3},{"userid":"a","rank":1}]})").value();
        const LeaderboardResponseDto joined
            = shuffled.mergeWith(decode(R"({"topUsers":[{"userid":"b","rank":2}]})").value());
        QCOMPARE(joined.topUsers[0].userid, u"a"_qs);
        QCOMPARE(joined.topUsers[1].userid, u"b"_qs);
        QCOMPARE(joined.topUsers[2].userid, u"c"_qs);
    }
};

// Fetching pages: the day's cache of page 1, the rank history, and what
// sign-out and a stale answer leave.
class TestLeaderboardService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The hooks and the registry belong to the whole process; what devServerSession() puts there
    // would otherwise reach the next test.
    void cleanup()
    {
        SessionEvents::instance()->setHooks({}, {});
        TestSupport::resetRegistry();
    }

    void signedOutSendsNothing()
    {
        Session s;
        s.app.server.setReply(boardPath, envelope(page(20)));
        s.auth.signOut();
        LeaderboardService service(s.app.http.get(), s.session());
        QVERIFY(!get(service));
        QCOMPARE(s.sent(boardPath), 0);
    }

    // Page 1 is stored with its time; page 2 is neither read from nor written to the cache.
    void firstPageOnlyIsCached()
    {
        Session s;
        s.app.server.setReply(boardPath, envelope(page(20, 5)));
        LeaderboardService service(s.app.http.get(), s.session());
        TestSupport::LogMark mark;
        const std::optional<LeaderboardResponseDto> first = get(service);
        QVERIFY(first);
        QCOMPARE(first->topUsers.size(), 20);
        QCOMPARE(s.app.server.requestsTo(boardPath).constLast().query.toString(), u"page=1&pageSize=20"_qs);
        QCOMPARE(
            LeaderboardResponseDto::fromJson(Json::parse(s.store->getString(cacheKey).toStdString())).value(), *first);
        // The stamp is stored with milliseconds and the test has not advanced the clock, so the
        // two times have to match exactly.
        QCOMPARE(QDateTime::fromString(s.store->getString(timeKey), Qt::ISODateWithMs), s.clock.now());
        QVERIFY(mark.text().contains(u"排行榜数据已缓存（用户: u-1）"));

        // With the keys gone, anything found after the fetch of page 2 would have been written by
        // that fetch.
        s.store->remove(cacheKey);
        s.store->remove(timeKey);
        s.store->remove(rankKey);
        QVERIFY(get(service, 2));
        QVERIFY(!s.store->contains(cacheKey));
        QVERIFY(!s.store->contains(rankKey));
        // The emptied cache sends page 1 to the server again, which fills it anew. The four
        // requests are thus pages 1, 2, 1 and 2.
        QVERIFY(get(service, 1));
        QVERIFY(get(service, 2));
        QCOMPARE(s.sent(boardPath), 4); // page 2 asks the server even with page 1 cached
    }

    // The limit is 24 hours inclusive and counts elapsed time, not calendar days: 23 hours after
    // 10:00 is already 09:00 of the next day, and the page is still served. A stamp ahead of the
    // clock, as after the clock is set back, counts as fresh.
    void cacheAge_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("served");
        QTest::addRow("23 hours") << qint64(23) * 3600'000 << true;
        QTest::addRow("exactly 24 hours") << qint64(24) * 3600'000 << true;
        QTest::addRow("25 hours") << qint64(25) * 3600'000 << false;
        QTest::addRow("stored in the future") << qint64(-2) * 3600'000 << true;
    }
    void cacheAge()
    {
        QFETCH(qint64, ageMs);
        QFETCH(bool, served);
        Session s;
        s.app.server.setReply(boardPath, envelope(page(20, 12)));
        LeaderboardService service(s.app.http.get(), s.session());
        QVERIFY(get(service));
        QCOMPARE(s.sent(boardPath), 1);
        const std::optional<qint64> change = changeOf(service);

        // From here on the server only fails, so a page can only be the cached one. The request
        // count shows which way was taken: 1 when the cache served it, 2 when it had expired.
        s.app.server.setReply(boardPath, Reply::json("{}", 500));
        s.clock.advance(ageMs);
        const std::optional<LeaderboardResponseDto> again = get(service);
        QCOMPARE(bool(again), served);
        QCOMPARE(s.sent(boardPath), served ? 1 : 2);
        QCOMPARE(s.store->contains(cacheKey), served); // an expired page goes, the failed request stores none
        QCOMPARE(changeOf(service), change);
    }

    // The stamps of the first two rows are one hour old, so age can't be why the page is refused.
    // In the third row the page itself reads well and only its time does not.
    void unreadableCache_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("stamp");
        QTest::addRow("not JSON") << u"{broken"_qs << u"2026-12-16T09:00:00.000"_qs;
        QTest::addRow("a mistyped field") << u"{\"totalUsers\":\"3\"}"_qs << u"2026-12-16T09:00:00.000"_qs;
        QTest::addRow("time not readable") << u"{}"_qs << u"yesterday"_qs;
    }
    void unreadableCache()
    {
        QFETCH(QString, stored);
        QFETCH(QString, stamp);
        Session s;
        s.store->setString(cacheKey, stored);
        s.store->setString(timeKey, stamp);
        s.app.server.setReply(boardPath, envelope(page(3)));
        LeaderboardService service(s.app.http.get(), s.session());
        const std::optional<LeaderboardResponseDto> board = get(service);
        QVERIFY(board);
        QCOMPARE(board->topUsers.size(), 3);
        QCOMPARE(s.sent(boardPath), 1);
        QCOMPARE(
            LeaderboardResponseDto::fromJson(Json::parse(s.store->getString(cacheKey).toStdString())).value(), *board);
    }

    // A forced page 1 asks the server even with a fresh cache, and stores what it got.
    void forcedRefresh()
    {
        Session s;
        s.app.server.setReply(boardPath, envelope(page(2)));
        LeaderboardService service(s.app.http.get(), s.session());
        QVERIFY(get(service));
        // One minute on, the cache is still fresh, so only the force flag explains the second
        // request. The step also lets the stamp check below tell a new time from the old one.
        s.clock.advance(60'000);
        s.app.server.setReply(boardPath, envelope(page(5)));
        QCOMPARE(get(service, 1, true)->topUsers.size(), 5);
        QCOMPARE(s.sent(boardPath), 2);
        QCOMPARE(QDateTime::fromString(s.store->getString(timeKey), Qt::ISODateWithMs), s.clock.now());
        QCOMPARE(get(service)->topUsers.size(), 5);

        // A forced request that fails leaves the stored page alone.
        s.app.server.setReply(boardPath, Reply::json("{}", 500));
        // There is no fall back to the cache: the forced call returns nothing although a good page
        // is stored. The plain call after it gets that page, with the server still failing.
        QVERIFY(!get(service, 1, true));
        QCOMPARE(get(service)->topUsers.size(), 5);
    }

    // The rows fail at different layers: the first has a complete page and code 2000 under a
    // failing HTTP status, the second a complete page with another code under status 200, the next
    // two a good envelope around data that does not decode.
    void failures_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addRow("HTTP 500") << envelope(page(20), 2000, 500);
        QTest::addRow("another code") << envelope(page(20), 4001);
        QTest::addRow("rank as text") << envelope(Json {{"topUsers", Json::array({{{"rank", "1"}}})}});
        QTest::addRow("page size 0 without a count") << envelope(Json {{"pageSize", 0}, {"totalUsers", 3}});
        QTest::addRow("no body") << Reply::json(QByteArray());
    }
    void failures()
    {
        QFETCH(Reply, reply);
        Session s;
        s.app.server.setReply(boardPath, reply);
        LeaderboardService service(s.app.http.get(), s.session());
        QVERIFY(!get(service));
        QVERIFY(!s.store->contains(cacheKey));
        QVERIFY(!s.store->contains(rankKey));
    }

    // Without "data" the whole body is the page: an empty page that counts as a success.
    void answerWithoutData()
    {
        Session s;
        s.app.server.setReply(boardPath, Reply::json(R"({"success":true,"code":2000,"message":"ok"})"));
        LeaderboardService service(s.app.http.get(), s.session());
        const std::optional<LeaderboardResponseDto> board = get(service);
        QVERIFY(board);
        QVERIFY(board->topUsers.isEmpty());
        QCOMPARE(board->totalUsers, 0);
        QVERIFY(board->hasMore);
        QVERIFY(s.store->contains(cacheKey));
    }

    // Day 1 at rank 12, day 2 at 9 (up 3), later that day 9 (no change), then 11 (down 2 from the day's first).
    void rankHistory()
    {
        Session s;
        LeaderboardService service(s.app.http.get(), s.session());
        struct Step
        {
            qint64 advanceMs;
            qint64 rank;
            std::optional<qint64> change;
            qint64 recorded;
        };
        // The change is the recorded rank minus the new one: 12 - 9 = 3, 9 - 9 gives none, 9 - 11
        // = -2. In the last step the record stays at 9, because later fetches of a day do not
        // replace its first.
        const Step steps[] = {
            {0, 12, std::nullopt, 12},
            {24 * 3600'000, 9, 3, 9},
            {3600'000, 9, std::nullopt, 9},
            {3600'000, 11, -2, 9},
        };
        for (const Step &step : steps) {
            s.clock.advance(step.advanceMs);
            s.app.server.setReply(boardPath, envelope(page(20, step.rank)));
            // Forced, because a page up to 24 hours old would be served from the cache and the new
            // rank would not be seen.
            QVERIFY(get(service, 1, true));
            QCOMPARE(changeOf(service), step.change);
            QCOMPARE(
                RankHistory::fromJson(Json::parse(s.store->getString(rankKey).toStdString()))->rank, step.recorded);
        }
        QCOMPARE(service.rankChange()->absoluteChange(), 2);
        // The record keeps the first fetch of its day.
        QCOMPARE(RankHistory::fromJson(Json::parse(s.store->getString(rankKey).toStdString()))->date.date(),
            today.addDays(1));
    }

    // All rows start from the 30 recorded on day 2. 30 - 7 = 23, where the page's own rank 25
    // would have given 5, and 30 - 57 = -27. An answer with no own rank leaves both the record and
    // the earlier change of 10 as they were.
    void ownRank_data()
    {
        QTest::addColumn<QByteArray>("board");
        QTest::addColumn<qint64>("recorded");
        QTest::addColumn<qint64>("change");
        QTest::addRow("the marked row, not the page's own")
            << QByteArray::fromStdString(page(20, 7, row(u"u-1"_qs, 25)).dump()) << qint64(7) << qint64(23);
        QTest::addRow("not in the rows: the page's own")
            << QByteArray::fromStdString(page(20, 0, row(u"u-1"_qs, 57)).dump()) << qint64(57) << qint64(-27);
        QTest::addRow("neither: nothing recorded, the change stays")
            << QByteArray::fromStdString(Json {{"topUsers", Json::array()}}.dump()) << qint64(30) << qint64(10);
    }
    // Day 1 at 40, day 2 at 30 (up 10), then day 3's page as in the row.
    void ownRank()
    {
        QFETCH(QByteArray, board);
        QFETCH(qint64, recorded);
        QFETCH(qint64, change);
        Session s;
        LeaderboardService service(s.app.http.get(), s.session());
        // The rank comes through currentUser here, as no row of the list is marked. Each pass ends
        // a day later, so the third fetch falls on 18 December; 40 - 30 gives the 10 checked after
        // the loop.
        for (qint64 rank : {40, 30}) {
            s.app.server.setReply(boardPath, envelope(page(20, 0, row(u"u-1"_qs, rank))));
            QVERIFY(get(service, 1, true));
            s.clock.advance(24 * 3600'000);
        }
        QCOMPARE(changeOf(service), std::optional<qint64>(10));
        s.app.server.setReply(boardPath, envelope(Json::parse(board.toStdString())));
        QVERIFY(get(service, 1, true));
        const Result<RankHistory> history
            = RankHistory::fromJson(Json::parse(s.store->getString(rankKey).toStdString()));
        QCOMPARE(history->rank, recorded);
        QCOMPARE(changeOf(service), std::optional<qint64>(change));
    }

    // A broken rank record counts as none.
    void unreadableRankRecord()
    {
        Session s;
        // This is valid JSON but has no date. Had its rank 3 been used, rank 5 would show as a
        // change of -2; instead there is no change, and the new rank replaces the record.
        s.store->setString(rankKey, u"{\"rank\":3}"_qs);
        s.app.server.setReply(boardPath, envelope(page(20, 5)));
        LeaderboardService service(s.app.http.get(), s.session());
        QVERIFY(get(service));
        QVERIFY(!service.rankChange());
        QCOMPARE(RankHistory::fromJson(Json::parse(s.store->getString(rankKey).toStdString()))->rank, 5);
    }

    // An answer of a session that ended caches no page and records no rank, under either id.
    void staleAnswer_data() { Session::addSessionEnds(); }
    void staleAnswer()
    {
        QFETCH(QString, change);
        Session s;
        s.app.server.setReply(boardPath, slowEnvelope(page(20, 4)));
        LeaderboardService service(s.app.http.get(), s.session());
        // A QCoro task starts running when it is called, so the request goes out while the test
        // still holds the task. Waiting for it to reach the server puts the end of the session
        // between request and answer; the 300 ms delay leaves room for that.
        QCoro::Task<std::optional<LeaderboardResponseDto>> running = service.getLeaderboard(1, 20, false);
        QTRY_COMPARE(s.sent(boardPath), 1);
        s.endSession(change);
        QVERIFY(!QCoro::waitFor(std::move(running)));
        // An answer filed under whoever is current when it arrives would land under a different id
        // than the one that asked, so the old id, the new one and the one from getUuid() are all
        // checked.
        for (const QString &id : s.everyId()) {
            QVERIFY(!s.store->contains(u"leaderboard_cache_" + id));
            QVERIFY(!s.store->contains(u"rank_history_" + id));
        }
    }

    // Signed in against the development server: a statistics fetch keeps
    // today's day and page 1 is cached; sign-out removes the leaving user's
    // leaderboard keys and keeps every other id's.
    void devServerSession()
    {
        Session s(true);
        QVERIFY(s.app.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        s.users.updateLoginUserInfo(userNamed(u"dev-user-1"_qs));
        LearningStatisticsService statistics(s.app.http.get(), s.session());
        LeaderboardService board(s.app.http.get(), s.session());
        TestSupport::LogMark mark;
        QVERIFY(QCoro::waitFor(statistics.getLearningStatistics()));
        const std::optional<LeaderboardResponseDto> first = get(board);
        QVERIFY(first);
        QCOMPARE(first->topUsers.size(), 20);
        QVERIFY(mark.text().contains(u"今日数据已保存到本地: date=2026-12-16, wordCount=35"));
        QVERIFY(mark.text().contains(u"排行榜数据已缓存（用户: dev-user-1）"));

        const QString uuid = s.users.getUuid();
        // Plants keys for two ids that are not leaving: sign-out has to remove keys by their exact
        // id, not by their common prefix.
        for (const QString &other : {u"u-2"_qs, uuid}) {
            for (const QString &key :
                {u"leaderboard_cache_"_qs, u"leaderboard_cache_timestamp_"_qs, u"rank_history_"_qs})
                s.store->setString(key + other, u"{}"_qs);
        }
        // The descriptor's hook reaches the program's service, which finds the registered store.
        const Feature feature = statisticsFeature();
        SessionEvents::instance()->setHooks({}, {feature.onSignOut});
        s.auth.signOut();
        for (const QString &key : {u"leaderboard_cache_"_qs, u"leaderboard_cache_timestamp_"_qs, u"rank_history_"_qs}) {
            QVERIFY2(!s.store->contains(key + u"dev-user-1"), qPrintable(key));
            QVERIFY(s.store->contains(key + u"u-2"));
            QVERIFY(s.store->contains(key + uuid));
        }
        QVERIFY(s.store->contains(u"learning_statistics_dev-user-1_today"_qs)); // the days stay with the device
    }
};

QY_REGISTER_TEST(TestLeaderboardRecords);
QY_REGISTER_TEST(TestLeaderboardService);
#include "tst_leaderboard.moc"
