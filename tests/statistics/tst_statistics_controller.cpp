/*
 * Drives a LearningStatisticsController against a fake HTTP server and checks what it requests,
 * holds, clears and announces. Each test builds its own Page, which wires the services, the
 * registry entries and a recording dialog presenter around one controller. A test then queues
 * replies, starts the controller or acts on it, waits until the loads are over, and compares the
 * state and the number of requests per path. The tests of delays stop the fixture's clock from
 * passing waits by itself and advance it by hand, so their milliseconds are virtual. Replies must
 * be queued before the load that is to receive them is waited for.
 */
#include "domain/learning/learning_completion.h"
#include "domain/statistics/learning_milestone_service.h"
#include "domain/statistics/milestone_checker.h"
#include "framework/observable.h"
#include "modules/statistics/learning_statistics_controller.h"
#include "statistics_fixture.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>

using namespace StatisticsFixture;

namespace StatisticsControllerTests {

using Reply = FakeHttpServer::Reply;

// The three parameters are the figures the tests vary. Today's 12 words and 20 minutes are fixed,
// so two calls with the same arguments give the same answer, which the test of a repeated load
// relies on.
Json controllerFigures(qint64 learned, qint64 mastered = 0, qint64 streak = 0)
{
    return Json {{"totalLearnedWords", learned}, {"totalMasteredWords", mastered}, {"continuousLearningDays", streak},
        {"todayLearnedWords", 12}, {"todayLearningMinutes", 20}};
}

// The user id follows from the rank alone, so the same rank on two pages is the same user. The
// paging tests use this to send rows the controller already holds.
Json boardRow(int rank)
{
    return Json {{"userid", "r" + std::to_string(rank)}, {"nickname", "学习者"}, {"rank", rank}};
}

// A leaderboard page of the ranks `first` to `last`, but `skipped`.
Reply boardPage(int first, int last, bool hasMore = true, int skipped = 0)
{
    // Stays an array when no rank is added: boardPage(1, 0) never enters the loop and gives a
    // valid page with an empty list.
    Json rows = Json::array();
    for (int rank = first; rank <= last; ++rank) {
        // Ranks start at 1, so the default of 0 for `skipped` leaves out no row.
        if (rank != skipped)
            rows.push_back(boardRow(rank));
    }
    // The total of 500 and the page size of 20 do not follow the rows sent. The tests end paging
    // through hasMore, through rows already held or through the limit of 100, not through these
    // two figures.
    return envelope(Json {{"topUsers", rows}, {"totalUsers", 500}, {"pageSize", 20}, {"hasMore", hasMore}});
}

// The controller of a signed-in user "u-1" over the fixture's services, with
// the milestone service and the flag "learning_completed" registered, and
// the dialogs' sequence recorded (milestone id, virtual time shown).
struct Page
{
    // Pass false for `start` when replies or the clock must be set before the first load. With
    // true the first load is already under way when the constructor returns.
    explicit Page(std::optional<int> initialTab = std::nullopt, bool start = true)
        : statistics(s.app.http.get(), s.session()), board(s.app.http.get(), s.session())
    {
        Registry::instance().put<LearningMilestoneService>(new LearningMilestoneService(nullptr, s.store));
        // Registered under LearningCompletion::flagTag, the tag that belongs to the code that
        // marks a session completed. The pointer is kept so that a test can read the flag
        // afterwards.
        flag = Registry::instance().put<ObservableBool>(
            new ObservableBool(false), {.tag = QLatin1String(LearningCompletion::flagTag)});
        // Stands in for the real dialogs: it notes the milestone and the time, then finishes
        // without waiting, like a dialog closed at once. It captures this Page, so it must not
        // stay installed after the Page is gone.
        MilestoneChecker::setPresenter([this](LearningMilestone milestone, LearningStatisticsDto) -> QCoro::Task<> {
            dialogs.append({milestone.id, Clock::current().nowMs()});
            co_return;
        });
        controller = std::make_unique<LearningStatisticsController>(
            initialTab, LearningStatisticsController::Services {&statistics, &board, &s.auth, &s.users});
        if (start)
            controller->start();
    }
    // The order matters. The controller goes first, while the services it was given and the
    // registry entries still exist; then the presenter that points into this Page is removed; the
    // registry is emptied last, so the next test starts without entries of this one.
    ~Page()
    {
        controller.reset();
        MilestoneChecker::setPresenter({});
        TestSupport::resetRegistry();
    }

    // Waits until no load of either tab runs.
    bool settled()
    {
        // The condition is tested before any waiting, so this returns true at once when no load
        // has begun yet. For a load that starts later, wait for its request count first. It
        // returns false when patienceMs runs out.
        return QTest::qWaitFor(
            [this] {
                return !controller->isLoading() && !controller->leaderboardRowsModel()->loading();
            },
            TestSupport::patienceMs);
    }

    // Declared first because the two services below are built from its HTTP client and session.
    // Members are destroyed in reverse order, so it also outlives them.
    Session s;
    LearningStatisticsService statistics;
    LeaderboardService board;
    ObservableBool *flag = nullptr;
    std::unique_ptr<LearningStatisticsController> controller;
    QList<QPair<QString, qint64>> dialogs;
};

} // namespace StatisticsControllerTests

using namespace StatisticsControllerTests;

// Most tests come with a _data function of the same name. Qt Test runs the test once for each row,
// and every run builds a fresh Page, so no figures or request counts carry over.
class TestStatisticsController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The two request columns are always 1 and 0 or 0 and 1: one load, for the tab that shows.
    void initialTabFromArguments_data()
    {
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("statisticsRequests");
        QTest::addColumn<int>("boardRequests");
        QTest::addRow("none") << QVariant() << 0 << 1 << 0;
        QTest::addRow("leaderboard") << QVariant(QVariantMap {{u"initialTab"_qs, 1}}) << 1 << 0 << 1;
        // Numbers from QML can arrive as doubles, so 1.0 has to select the same tab as the integer
        // 1.
        QTest::addRow("leaderboard from QML") << QVariant(QVariantMap {{u"initialTab"_qs, 1.0}}) << 1 << 0 << 1;
        QTest::addRow("statistics") << QVariant(QVariantMap {{u"initialTab"_qs, 0}}) << 0 << 1 << 0;
        QTest::addRow("null") << QVariant(QVariantMap {{u"initialTab"_qs, QVariant::fromValue(nullptr)}}) << 0 << 1
                              << 0;
        // A text is not converted, although QVariant could turn "1" into a number. It falls back
        // to tab 0, as null and an index without a tab do.
        QTest::addRow("a text") << QVariant(QVariantMap {{u"initialTab"_qs, u"1"_qs}}) << 0 << 1 << 0;
        QTest::addRow("no such tab") << QVariant(QVariantMap {{u"initialTab"_qs, 3}}) << 0 << 1 << 0;
    }
    // Only the tab that shows first loads.
    void initialTabFromArguments()
    {
        QFETCH(QVariant, arguments);
        QFETCH(int, tab);
        QFETCH(int, statisticsRequests);
        QFETCH(int, boardRequests);
        Page p(LearningStatisticsController::initialTabOf(arguments), false);
        // Both paths get a good answer, so a load of the hidden tab would show up as a request too
        // many.
        p.s.app.server.setReply(statisticsPath, envelope(controllerFigures(10)));
        p.s.app.server.setReply(boardPath, boardPage(1, 20));
        p.controller->start();
        QVERIFY(p.settled());
        QCOMPARE(p.controller->currentTabIndex(), tab);
        QCOMPARE(p.s.sent(statisticsPath), statisticsRequests);
        QCOMPARE(p.s.sent(boardPath), boardRequests);
    }

    // The leaderboard tab loads when it is first selected and after a
    // failure, not again after a success.
    void switchingToTheLeaderboard()
    {
        Page p;
        // The replies are used up in order: the first selection of the tab gets the 500, the
        // second gets the page.
        p.s.app.server.setReplies(boardPath, {Reply::json("{}", 500), boardPage(1, 20)});
        QVERIFY(p.settled());
        p.controller->switchTab(LearningStatisticsController::leaderboardTab);
        QVERIFY(p.settled());
        QCOMPARE(p.s.sent(boardPath), 1);
        QCOMPARE(p.controller->leaderboardRowsModel()->error(), u"加载排行榜数据失败，请稍后重试"_qs);
        // Leaving and selecting the tab again is what triggers the second attempt. The failure
        // left no leaderboard, so the count goes from 1 to 2.
        p.controller->switchTab(LearningStatisticsController::statisticsTab);
        p.controller->switchTab(LearningStatisticsController::leaderboardTab);
        QVERIFY(p.settled());
        QCOMPARE(p.s.sent(boardPath), 2);
        QVERIFY(p.controller->leaderboardRowsModel()->error().isEmpty() && p.controller->hasLeaderboard());
        // The same round trip once more, now with a leaderboard held: the count must stay at 2.
        p.controller->switchTab(LearningStatisticsController::statisticsTab);
        p.controller->switchTab(LearningStatisticsController::leaderboardTab);
        QVERIFY(p.settled());
        QCOMPARE(p.s.sent(boardPath), 2);
        QCOMPARE(p.s.sent(statisticsPath), 1); // the statistics tab loads nothing when selected
    }

    void paging_data()
    {
        QTest::addColumn<QList<Reply>>("pages");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("currentPage");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("hasMore");
        QTest::addRow("new rows") << QList<Reply> {boardPage(1, 20), boardPage(21, 40)} << 2 << 2 << 40 << true;
        // Ranks 11 to 20 are already among the 20 rows held, so nothing joins. The page number
        // stays 1 and paging ends, although the reply says there is more.
        QTest::addRow("only rows held") << QList<Reply> {boardPage(1, 20), boardPage(11, 20)} << 2 << 1 << 20 << false;
        QTest::addRow("an empty page") << QList<Reply> {boardPage(1, 20), boardPage(1, 0)} << 2 << 1 << 20 << false;
        QTest::addRow("the server's last page")
            << QList<Reply> {boardPage(1, 20), boardPage(21, 40, false)} << 2 << 2 << 40 << false;
        // A failed page ends paging just as an empty one does: the 20 rows and page 1 stay, and a
        // further call sends nothing.
        QTest::addRow("a failed page") << QList<Reply> {boardPage(1, 20), Reply::json("{}", 500)} << 2 << 1 << 20
                                       << false;
        // 80 and 20 rows make exactly 100, so hasMore turns false while the server still reports
        // more.
        QTest::addRow("100 rows") << QList<Reply> {boardPage(1, 80), boardPage(81, 100)} << 2 << 2 << 100 << false;
    }
    // The next page joins the rows held; paging stops at a page without new
    // rows (leaving the page number), at the server's last page and at 100
    // rows, even when the server has more.
    void paging()
    {
        QFETCH(QList<Reply>, pages);
        QFETCH(int, requests);
        QFETCH(int, currentPage);
        QFETCH(int, rows);
        QFETCH(bool, hasMore);
        Page p(LearningStatisticsController::leaderboardTab, false);
        p.s.app.server.setReplies(boardPath, pages);
        p.controller->start();
        QVERIFY(p.settled());
        QCoro::waitFor(p.controller->loadMoreLeaderboard());
        QVERIFY(p.settled());
        QCOMPARE(p.s.sent(boardPath), requests);
        // Page 2 is what was asked for in every row, also where currentPage then stays at 1
        // because the page failed or brought nothing new.
        QCOMPARE(p.s.app.server.requestsTo(boardPath).constLast().query.queryItemValue(u"page"_qs), u"2"_qs);
        QCOMPARE(p.controller->currentPage(), currentPage);
        // Counts every row held, the podium's included, unlike the rows model, which starts below
        // the podium.
        QCOMPARE(p.controller->leaderboard()->topUsers.size(), rows);
        QCOMPARE(p.controller->leaderboardRowsModel()->hasMore(), hasMore);
        // A third request goes out only while hasMore is true. In the other rows the call must
        // return without asking the server.
        QCoro::waitFor(p.controller->loadMoreLeaderboard());
        QCOMPARE(p.s.sent(boardPath), requests + (hasMore ? 1 : 0));
    }

    // With 20 rows held the limit is position 15: 20 - 15 = 5 asks for the next page, 20 - 14 = 6
    // does not. List row 12 counts as 12 + 3 = 15 and asks, list row 11 counts as 14 and does not.
    void preload_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("listRow"); // counted below the podium
        QTest::addColumn<int>("requests");
        QTest::addRow("15 of 20") << 15 << false << 2;
        QTest::addRow("19 of 20") << 19 << false << 2;
        QTest::addRow("14 of 20") << 14 << false << 1;
        QTest::addRow("list row 12 of 20 rows: position 15") << 12 << true << 2;
        QTest::addRow("list row 11: position 14") << 11 << true << 1;
    }
    // A row within five of the end of the rows held asks for the next page;
    // a list row counts three places further on (the podium's), also when
    // fewer rows stand on the podium.
    void preload()
    {
        QFETCH(int, position);
        QFETCH(bool, listRow);
        QFETCH(int, requests);
        Page p(LearningStatisticsController::leaderboardTab, false);
        p.s.app.server.setReplies(boardPath, {boardPage(1, 20), boardPage(21, 40)});
        p.controller->start();
        QVERIFY(p.settled());
        // The two entry points count differently: listRowBuilt takes an index below the podium,
        // checkPreload a position among all the rows held.
        if (listRow)
            p.controller->listRowBuilt(position);
        else
            p.controller->checkPreload(position);
        QVERIFY(p.settled());
        QCOMPARE(p.s.sent(boardPath), requests);
    }

    // `before` is the rows held less the three on the podium: 20 - 3 = 17, and 19 - 3 = 16 where
    // rank 10 is left out.
    void listRowsGrowInPlace_data()
    {
        QTest::addColumn<Reply>("first");
        QTest::addColumn<Reply>("second");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("resets");
        QTest::addColumn<int>("inserts");
        QTest::addRow("after the rows shown") << boardPage(1, 20) << boardPage(21, 40) << 17 << 0 << 1;
        // Rank 10 comes with the second page.
        QTest::addRow("a rank among them") << boardPage(1, 20, true, 10) << boardPage(10, 40, true, 11) << 16 << 1
                                           << 0;
    }
    // A page that joins at the end extends the list rows in place: the rows
    // built so far stay. One that ranks a row among them sets them again,
    // in rank order.
    void listRowsGrowInPlace()
    {
        QFETCH(Reply, first);
        QFETCH(Reply, second);
        QFETCH(int, before);
        QFETCH(int, resets);
        QFETCH(int, inserts);
        Page p(LearningStatisticsController::leaderboardTab, false);
        p.s.app.server.setReplies(boardPath, {first, second});
        p.controller->start();
        QVERIFY(p.settled());
        ListModelBase *rows = p.controller->leaderboardRowsModel();
        QCOMPARE(rows->rowCount(), before);
        // The spies are created after the first page has loaded, so they count only what the
        // second page causes.
        QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
        QCoro::waitFor(p.controller->loadMoreLeaderboard());
        // Both cases end with ranks 1 to 40, so 40 - 3 = 37. In the second one ranks 12 to 20
        // arrive twice and must not be added twice, while rank 11, left out of the second page,
        // stays from the first.
        QCOMPARE(rows->rowCount(), 37);
        QCOMPARE(reset.size(), resets);
        QCOMPARE(inserted.size(), inserts);
        QCOMPARE(p.controller->listRows().constFirst().rank, 4);
        const QList<LeaderboardUserDto> &shown = p.controller->listRows();
        QVERIFY(std::is_sorted(shown.begin(), shown.end(),
            [](const LeaderboardUserDto &a, const LeaderboardUserDto &b) { return a.rank < b.rank; }));
        QCOMPARE(p.controller->currentPage(), 2);
    }

    // The rows stand on both sides of the level limits at 1000, 5000 and 10000, and each limit
    // belongs to the higher level. A further level begins somewhere between 1000 and 4999.
    void derivedFigures_data()
    {
        QTest::addColumn<qint64>("learned");
        QTest::addColumn<int>("learningDays");
        QTest::addColumn<QString>("level");
        QTest::addColumn<double>("average");
        QTest::addRow("999") << qint64(999) << 0 << u"学习初学者"_qs << 0.0;
        QTest::addRow("1000") << qint64(1000) << 0 << u"学习新手"_qs << 0.0;
        QTest::addRow("4999") << qint64(4999) << 0 << u"学习达人"_qs << 0.0;
        QTest::addRow("5000") << qint64(5000) << 0 << u"学习专家"_qs << 0.0;
        QTest::addRow("9999") << qint64(9999) << 0 << u"学习专家"_qs << 0.0;
        QTest::addRow("10000") << qint64(10000) << 0 << u"学习大师"_qs << 0.0;
        QTest::addRow("300 words in 4 days") << qint64(300) << 4 << u"学习初学者"_qs << 75.0;
    }
    // The level text and the daily average; without learning days the average is 0.
    void derivedFigures()
    {
        QFETCH(qint64, learned);
        QFETCH(int, learningDays);
        QFETCH(QString, level);
        QFETCH(double, average);
        Page p(std::nullopt, false);
        // Before any statistics are applied the level is the lowest one and the average is 0, so
        // both can be read without a load.
        QCOMPARE(p.controller->learningAchievementLevel(), u"学习初学者"_qs);
        QCOMPARE(p.controller->averageDailyWords(), 0.0);
        LearningStatisticsDto statistics;
        statistics.totalLearnedWords = learned;
        // Always 30 calendar days, of which only the first `learningDays` are marked as learned.
        // The average divides the total by the marked days, 300 / 4 = 75; the 10 words given for
        // each day play no part in it.
        for (int day = 0; day < 30; ++day)
            statistics.learningCalendar.append({dateText(day), 10, 5, day < learningDays});
        p.controller->applyStatistics(statistics);
        QCOMPARE(p.controller->learningAchievementLevel(), level);
        QCOMPARE(p.controller->totalLearningDays(), learningDays);
        QCOMPARE(p.controller->averageDailyWords(), average);
    }

    void signOutWhileOpen_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addRow("statistics tab") << 0;
        QTest::addRow("leaderboard tab") << 1;
    }
    // Both tabs and the leaving user's days go; the load the change of the
    // user record starts fails, signed out as the user now is.
    void signOutWhileOpen()
    {
        QFETCH(int, tab);
        Page p;
        p.s.app.server.setReply(statisticsPath, envelope(controllerFigures(120)));
        p.s.app.server.setReply(boardPath, boardPage(1, 20));
        QVERIFY(p.settled());
        p.controller->switchTab(LearningStatisticsController::leaderboardTab);
        QVERIFY(p.settled());
        // Both tabs are loaded by now. This only chooses which of them shows at sign-out, and with
        // it whether the leaderboard gets an error of its own.
        p.controller->switchTab(tab);
        QVERIFY(p.controller->hasStatistics() && p.controller->hasLeaderboard());
        // Shows that the calendar was stored under this user's key, so that finding it empty after
        // the sign-out means it was removed.
        QVERIFY(!p.s.store->getString(u"learning_statistics_u-1_learning_calendar"_qs).isEmpty());

        p.s.auth.signOut();
        QVERIFY(p.settled());
        QVERIFY(!p.controller->hasStatistics());
        QVERIFY(p.controller->achievements().isEmpty());
        QVERIFY(!p.controller->hasLeaderboard());
        QVERIFY(p.controller->hasError());
        QCOMPARE(p.controller->errorMessage(), u"加载学习统计数据失败，请稍后重试"_qs);
        // The leaderboard reports an error only if its tab was showing. On the statistics tab it
        // is cleared without a message, while the statistics error appears in both cases.
        QCOMPARE(p.controller->leaderboardRowsModel()->error(), tab == 1 ? u"请先登录后查看排行榜"_qs : QString());
        for (const char *suffix : {"today", "recent_seven_days", "learning_calendar"})
            QVERIFY(p.s.store->getString(u"learning_statistics_u-1_" + QLatin1String(suffix)).isEmpty());
        QVERIFY(p.s.store->getString(u"leaderboard_cache_u-1"_qs).isEmpty());
        // Still the one request from before the sign-out: the reload fails without reaching the
        // server.
        QCOMPARE(p.s.sent(statisticsPath), 1);
    }

    // An answer to a load that a newer one replaced (another user signed in
    // meanwhile) changes nothing: the newer answer stands, without an error.
    void lateAnswerOfAnEarlierSession()
    {
        Page p(std::nullopt, false);
        p.s.app.server.setReplies(
            statisticsPath, {slowEnvelope(controllerFigures(111)), envelope(controllerFigures(222))});
        p.controller->start();
        // The first request must have arrived before the user changes, so that it takes the slow
        // reply with 111 and the second one takes the quick reply with 222.
        QTRY_COMPARE(p.s.sent(statisticsPath), 1);
        // The token is set before the user record, because the change of the record starts the
        // reload, which should already run with the new user's token.
        p.s.users.setSessionToken(u"token-u-2"_qs);
        p.s.users.updateLoginUserInfo(userNamed(u"u-2"_qs));
        QTRY_COMPARE(p.s.sent(statisticsPath), 2);
        QTRY_COMPARE(p.controller->statistics() ? p.controller->statistics()->totalLearnedWords : 0, qint64(222));
        // Without this wait the checks below would pass before the late answer had a chance to
        // overwrite 222, raise an error or leave the loading state wrong.
        QTest::qWait(400); // past the first answer's delay
        QVERIFY(!p.controller->hasError());
        QVERIFY(!p.controller->isLoading());
        QCOMPARE(p.controller->statistics()->totalLearnedWords, qint64(222));
    }

    // The closing times fall into the two waits before the first dialog: 400 ms into the first
    // 500, and 1200 ms into the second that follows. -1 means the page is never closed.
    void milestoneDialogs_data()
    {
        QTest::addColumn<qint64>("closeAtMs");
        QTest::addColumn<int>("dialogs");
        QTest::addRow("page stays") << qint64(-1) << 2;
        QTest::addRow("closed at 400 ms") << qint64(400) << 0;
        QTest::addRow("closed at 1200 ms") << qint64(1200) << 0;
    }
    // Two milestones the figures reach for the first time: their dialogs come
    // 500 ms + 1 s after the load; a page closed before that shows none, and
    // leaves them to be announced later.
    void milestoneDialogs()
    {
        QFETCH(qint64, closeAtMs);
        QFETCH(int, dialogs);
        Page p(std::nullopt, false);
        // 120 words reach words_100 and a streak of 8 days reaches streak_7, so exactly two
        // milestones are new.
        p.s.app.server.setReply(statisticsPath, envelope(controllerFigures(120, 0, 8)));
        // From here on waits end only when the test advances the clock, so the page can be closed
        // in the middle of one.
        p.s.clock.passEveryWait(false);
        p.controller->start();
        QVERIFY(p.settled());
        const qint64 loaded = p.s.clock.nowMs();
        if (closeAtMs >= 0) {
            p.s.clock.advance(closeAtMs);
            p.controller->close();
        }
        // The dialogs' own waits may resume on a later turn of the loop.
        for (int step = 0; step < 40; ++step) {
            p.s.clock.advance(100);
            QTest::qWait(5);
        }
        QCOMPARE(p.dialogs.size(), dialogs);
        if (dialogs == 2) {
            QCOMPARE(p.dialogs[0].first, u"streak_7"_qs);
            QCOMPARE(p.dialogs[0].second - loaded, qint64(1500));
            QCOMPARE(p.dialogs[1].first, u"words_100"_qs);
        }
        // Asks the service again with the same figures. After two dialogs nothing is new (2 - 2 =
        // 0); after an early close both milestones are still reported (2 - 0 = 2), so they count
        // as announced only once shown.
        LearningMilestoneService *milestones = LearningMilestoneService::to();
        QCOMPARE(milestones->detectNewMilestones(*LearningStatisticsDto::fromJson(controllerFigures(120, 0, 8))).size(),
            2 - dialogs);
    }

    // A reload with the same figures announces nothing again.
    void milestonesOnce()
    {
        Page p;
        p.s.app.server.setReply(statisticsPath, envelope(controllerFigures(120, 0, 8)));
        QVERIFY(p.settled());
        QTRY_COMPARE(p.dialogs.size(), 2);
        // Loads the same figures a second time and waits for the load itself; the short wait after
        // it gives a repeated dialog time to appear.
        QCoro::waitFor(p.controller->loadStatistics());
        QTest::qWait(50);
        QCOMPARE(p.dialogs.size(), 2);
    }

    // Three requests are the first load and one reload for each of the two marks. Closing after
    // the marks leaves only the first load.
    void learningSessionsReload_data()
    {
        QTest::addColumn<qint64>("closeAtMs");
        QTest::addColumn<int>("requests");
        QTest::addRow("page stays") << qint64(-1) << 3;
        QTest::addRow("closed at 1 s") << qint64(1000) << 1;
    }
    // Every end of a learning session reloads 3 s later, while the page is
    // open; the flag stays raised.
    void learningSessionsReload()
    {
        QFETCH(qint64, closeAtMs);
        QFETCH(int, requests);
        Page p(std::nullopt, false);
        p.s.app.server.setReply(statisticsPath, envelope(controllerFigures(10)));
        p.s.clock.passEveryWait(false);
        p.controller->start();
        QVERIFY(p.settled());
        // Lets the controller's learningWatchDelayMs pass before the first mark, so that both
        // marks come after that delay.
        p.s.clock.advance(LearningStatisticsController::learningWatchDelayMs);
        LearningCompletion::markCompleted();
        p.s.clock.advance(500);
        // The flag is already true from the first mark, 500 ms earlier. This mark must still bring
        // a reload of its own, so a mere change from false to true is not enough to count
        // sessions.
        LearningCompletion::markCompleted();
        if (closeAtMs >= 0) {
            p.s.clock.advance(closeAtMs);
            p.controller->close();
        }
        p.s.clock.advance(2000);
        // With the page open it is now 2500 ms after the first mark, short of the 3000 its reload
        // needs. With the page closed it is 3500 ms, when both reloads would be due, and still
        // only the first load was sent.
        QCOMPARE(p.s.sent(statisticsPath), 1);
        // Takes the open page to 7500 ms after the first mark, past both due times of 3000 and
        // 3500.
        p.s.clock.advance(5000);
        QTRY_COMPARE(p.s.sent(statisticsPath), requests);
        QVERIFY(p.settled());
        QVERIFY(p.flag->value());
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output has to be included below
// it.
QY_REGISTER_TEST(TestStatisticsController);
#include "tst_statistics_controller.moc"
