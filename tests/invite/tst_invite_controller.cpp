/*
 * Drives InviteController against a local fake server and compares what it holds with what the
 * server was asked. init() builds a new server and new invite answers for each test row; a test
 * then sets replacements or delays, makes its own controller and starts loads. Loads that return a
 * task are awaited with QCoro::waitFor, while those started by selectRewardStatus() are polled for
 * with QTRY macros. The signed-in user and the share backend live outside the fixture, so
 * cleanup() has to put them back.
 */
#include "fake_app_server.h"
#include "fake_clock.h"
#include "fake_invite_server.h"
#include "invite_fixture.h"
#include "json_rows.h"
#include "modules/invite/invite_controller.h"
#include "platform/share_platform.h"
#include "test_support.h"
#include "toast_log.h"

#include <QCoroTask>
#include <QTest>
#include <memory>

namespace InviteControllerTest {

// The JSON bodies of the records requests, in order.
QList<Json> recordBodies(const FakeAppServer &app)
{
    // A body that does not parse is kept as a discarded value instead of throwing, so the list's
    // size still equals the number of requests. Several tests rely on that size to prove that a
    // request was or wasn't sent.
    QList<Json> bodies;
    for (const FakeHttpServer::Request &request : app.server.requestsTo(FakeInviteServer::recordsPath))
        bodies.append(Json::parse(request.body.toStdString(), nullptr, false));
    return bodies;
}

QList<int> recordIds(const InviteController &controller)
{
    QList<int> ids;
    for (const InviteRecord &record : controller.records())
        ids.append(int(record.id));
    return ids;
}

} // namespace InviteControllerTest

using namespace InviteControllerTest;
using namespace InviteFixture;

// The invite data: the request bodies, paging by the reported total, the
// records and counters as read, stale and unreadable answers, copying the code.
class TestInviteController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_app;
    std::unique_ptr<FakeInviteServer> m_invites;

    // The API object works on the app's HTTP client by plain pointer, so a controller must be gone
    // before cleanup() drops m_app. Keeping it as a local of the test ensures this.
    std::unique_ptr<InviteController> controller() const
    {
        return std::make_unique<InviteController>(InviteApi(m_app->http.get()));
    }

private Q_SLOTS:
    void init()
    {
        // Qt forgets these patterns when a test function ends, so they are set again here for each
        // one.
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_app = std::make_unique<FakeAppServer>();
        m_invites = std::make_unique<FakeInviteServer>(m_app->server);
    }
    void cleanup()
    {
        m_invites.reset();
        m_app.reset();
        // This runs after a failed test too, which is why the shared user and backend are reset
        // here and not at the end of the tests that change them.
        setInviteCode(std::nullopt);
        SharePlatform::setBackend({});
    }

    void filterBodies_data()
    {
        QTest::addColumn<QVariant>("choice");
        QTest::addColumn<Json>("body");
        // With no filter chosen the request must leave "rewardStatus" out altogether, not send it
        // as null.
        QTest::addRow("全部") << QVariant() << Json {{"pageNum", 1}, {"pageSize", 10}};
        QTest::addRow("待发放") << QVariant(0) << Json {{"pageNum", 1}, {"pageSize", 10}, {"rewardStatus", 0}};
        QTest::addRow("已发放") << QVariant(1) << Json {{"pageNum", 1}, {"pageSize", 10}, {"rewardStatus", 1}};
    }
    void filterBodies()
    {
        QFETCH(QVariant, choice);
        QFETCH(Json, body);
        auto invite = controller();
        invite->selectRewardStatus(choice);
        // This waits only if loading() is already true when selectRewardStatus() returns.
        // Otherwise it would pass at once and the request list below could still be empty.
        QTRY_VERIFY(!invite->recordModel()->loading());
        QCOMPARE(jsonText(recordBodies(*m_app).constLast()), jsonText(body));
        QCOMPARE(invite->selectedRewardStatus(), choice.isNull() ? std::nullopt : std::optional(choice.toInt()));
        // The three rows expect totals of 23, 15 and 8, so the first page holds 10, 10 and 8
        // records. The 15 include the record with status 2.
        QCOMPARE(invite->total(), qint64(FakeInviteServer::countFor(invite->selectedRewardStatus())));
        QCOMPARE(invite->records().size(), std::min<qsizetype>(10, invite->total()));
    }

    // The counters are requested by a POST without content, which must still declare the form type
    // and an explicit length of 0.
    void statsGoAsAnEmptyForm()
    {
        auto invite = controller();
        QCoro::waitFor(invite->loadStats());
        const QList<FakeHttpServer::Request> requests = m_app->server.requestsTo(FakeInviteServer::statsPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.constFirst().method, u"POST"_qs);
        QVERIFY(requests.constFirst().body.isEmpty());
        QCOMPARE(requests.constFirst().header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(requests.constFirst().header("content-length"), QByteArray("0"));
    }

    // The fake's counters come in an error envelope: its data is taken, and
    // only the three kept counters are read.
    void statsOfAnErrorEnvelopeAreTaken()
    {
        auto invite = controller();
        // Before the first answer there are no counters at all, which differs from counters that
        // are zero.
        QVERIFY(!invite->stats());
        QCoro::waitFor(invite->loadStats());
        QVERIFY(invite->stats());
        QCOMPARE(invite->stats()->totalInvites, 23);
        QCOMPARE(invite->stats()->todayInvites, 2);
        QCOMPARE(invite->stats()->monthInvites, 11);
        // The fake repeats the same figures, so `received` is what tells the second answer from
        // the first.
        const quint64 first = invite->stats()->received;
        QCoro::waitFor(invite->loadStats());
        QVERIFY(invite->stats()->received != first); // a new object, equal numbers
    }

    // 23 records in pages of 10 make lists of 10, 20 and 23. The ids are compared in order, so a
    // page that was skipped, repeated or put in the wrong place would show up.
    void pagesUntilTheTotal()
    {
        auto invite = controller();
        QCoro::waitFor(invite->loadAll());
        QCOMPARE(invite->records().size(), 10);
        QCOMPARE(invite->total(), 23);
        QVERIFY(invite->hasMore());
        QCoro::waitFor(invite->loadMore());
        QCOMPARE(invite->currentPage(), 2);
        QCoro::waitFor(invite->loadMore());
        QCOMPARE(invite->currentPage(), 3);
        QCOMPARE(invite->records().size(), 23);
        QVERIFY(!invite->hasMore());
        QList<int> expected;
        for (int i = 0; i < 23; ++i)
            expected.append(1000 + i);
        QCOMPARE(recordIds(*invite), expected);

        QCoro::waitFor(invite->loadMore()); // nothing more to ask for
        // The fourth load had 23 of 23 records, so it must end without a request and the count
        // stays at 3.
        QCOMPARE(recordBodies(*m_app).size(), 3);
        QCOMPARE(bodyField(recordBodies(*m_app).constLast(), "pageNum"), 3);
    }

    // What a page's total promises, whatever came with it.
    void hasMoreFollowsTheTotal_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("hasMore");
        // An empty page doesn't end the list: 0 of 5 records are held, so there is more. Null
        // records count as an empty list here, not as a failure.
        QTest::addRow("no records, total 5") << QByteArray(R"({"data":{"records":null,"total":5}})") << 0 << true;
        QTest::addRow("rows, total 0") << QByteArray(R"({"data":{"records":[{"id":1},{"id":2}],"total":0}})") << 2
                                       << false;
        // A missing total leaves nothing to promise, so the one record held ends the list.
        QTest::addRow("rows, no total") << QByteArray(R"({"data":{"records":[{"id":1}]}})") << 1 << false;
        QTest::addRow("10 of 10") << recordsPage(10, 10) << 10 << false;
        QTest::addRow("10 of 11") << recordsPage(10, 11) << 10 << true;
    }
    void hasMoreFollowsTheTotal()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, records);
        QFETCH(bool, hasMore);
        m_invites->replaceAnswer(FakeInviteServer::recordsPath, FakeHttpServer::Reply::json(body));
        auto invite = controller();
        QCoro::waitFor(invite->loadRecords(true));
        QCOMPARE(invite->records().size(), records);
        QCOMPARE(invite->hasMore(), hasMore);
        QCoro::waitFor(invite->loadMore());
        // The replaced answer serves page 2 as well, so the list after it proves little. What
        // counts is whether a second request went out, and that it asked for page 2.
        QCOMPARE(recordBodies(*m_app).size(), hasMore ? 2 : 1);
        if (hasMore)
            QCOMPARE(bodyField(recordBodies(*m_app).constLast(), "pageNum"), 2);
    }

    // A page that failed is asked for again by the next load-more.
    void aFailedPageIsAskedAgain_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("failure");
        QTest::addRow("server error") << FakeHttpServer::Reply::json(R"({"code":500})", 500);
        QTest::addRow("cut off") << FakeHttpServer::Reply {.cutOff = true};
        // The envelope reports success, but without data the page still counts as failed.
        QTest::addRow("no data") << FakeHttpServer::Reply::json(R"({"success":true,"code":2000,"data":null})");
        // An object in place of the list is a failure, even next to a usable total.
        QTest::addRow("records not a list") << FakeHttpServer::Reply::json(R"({"data":{"records":{},"total":23}})");
        QTest::addRow("text body") << FakeHttpServer::Reply::json(R"("busy")");
    }
    void aFailedPageIsAskedAgain()
    {
        QFETCH(FakeHttpServer::Reply, failure);
        auto invite = controller();
        QCoro::waitFor(invite->loadRecords(true));
        m_invites->replaceAnswer(FakeInviteServer::recordsPath, failure);
        QCoro::waitFor(invite->loadMore());
        // The page number may move only when a page has arrived. Were it 2 already, the next load
        // would ask for page 3 and the records 11 to 20 would be missing for good.
        QCOMPARE(invite->currentPage(), 1);
        QCOMPARE(invite->records().size(), 10);
        QCOMPARE(invite->total(), 23);
        m_invites->restoreAnswer(FakeInviteServer::recordsPath);
        QCoro::waitFor(invite->loadMore());
        QCOMPARE(bodyField(recordBodies(*m_app).constLast(), "pageNum"), 2);
        QCOMPARE(invite->currentPage(), 2);
        // The failed request asked for page 2 too, so the 20 records are what show that the repeat
        // really took place.
        QCOMPARE(invite->records().size(), 20);
    }

    // After a reset whose answer fails, the list stays empty and the total stays.
    void aFailedResetKeepsTheTotal()
    {
        auto invite = controller();
        QCoro::waitFor(invite->loadRecords(true));
        m_invites->replaceAnswer(FakeInviteServer::recordsPath, FakeHttpServer::Reply::json("{}", 503));
        QCoro::waitFor(invite->loadRecords(true));
        QVERIFY(invite->records().isEmpty());
        QCOMPARE(invite->total(), 23);
    }

    // A member of the wrong kind anywhere fails the whole answer, which
    // changes nothing and is logged; nothing raises out of the load.
    void unreadableAnswersChangeNothing_data()
    {
        // The path decides which answer is replaced and so which load the test runs.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        const QString records = FakeInviteServer::recordsPath;
        const QString stats = FakeInviteServer::statsPath;
        // The first record is readable and the second is not. Neither may be added, and the total
        // of 9 must not replace the 23.
        QTest::addRow("remark 4") << records
                                  << QByteArray(R"({"data":{"records":[{"id":1},{"id":2,"remark":4}],"total":9}})");
        QTest::addRow("id as text") << records << QByteArray(R"({"data":{"records":[{"id":"7"}],"total":9}})");
        QTest::addRow("nickname as number")
            << records << QByteArray(R"({"data":{"records":[{"inviteeNickname":5}],"total":9}})");
        QTest::addRow("record not an object") << records << QByteArray(R"({"data":{"records":[3],"total":9}})");
        QTest::addRow("total as text") << records << QByteArray(R"({"data":{"records":[],"total":"9"}})");
        QTest::addRow("data a list") << records << QByteArray(R"({"data":[]})");
        QTest::addRow("counter as text") << stats << QByteArray(R"({"data":{"totalInvites":"3"}})");
        // A counter that the client doesn't keep is still checked for its kind, so it fails the
        // answer although totalInvites is fine.
        QTest::addRow("unkept counter as text")
            << stats << QByteArray(R"({"data":{"totalInvites":3,"rewardedInvites":"1"}})");
    }
    void unreadableAnswersChangeNothing()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        auto invite = controller();
        // Good data has to be in place first, both the first page and the counters, so that
        // "unchanged" can be told from "empty".
        QCoro::waitFor(invite->loadAll());
        const InviteStats stats = *invite->stats();
        m_invites->replaceAnswer(path, FakeHttpServer::Reply::json(body));
        const TestSupport::LogMark mark;
        if (path == FakeInviteServer::statsPath) {
            QCoro::waitFor(invite->loadStats());
            QCOMPARE(invite->stats(), stats);
        } else {
            // With 10 of 23 records held there is more to ask for, so this does send a request and
            // gets the unreadable body.
            QCoro::waitFor(invite->loadMore());
            QCOMPARE(invite->records().size(), 10);
            QCOMPARE(invite->total(), 23);
            QCOMPARE(invite->currentPage(), 1);
        }
        QVERIFY2(mark.text().contains(u"无法读取"), qPrintable(mark.text()));
    }

    // Fractions are cut, not rounded: 3.7 reads as 3 and 1.9 as 1, which still counts as rewarded.
    // Null or absent members read as defaults, so a null id gives 0 and an empty object equals a
    // new InviteRecord. Only a value of the wrong kind, such as an id given as text, fails the
    // answer.
    void recordsAsRead()
    {
        m_invites->replaceAnswer(FakeInviteServer::recordsPath, FakeHttpServer::Reply::json(R"({"data":{"records":[
            {"id":3.7,"inviteeEmail":"a@b.c","inviteTime":"2026-12-01 08:00","rewardStatus":1.9,"rewardType":"会员天数",
             "rewardValue":7,"remark":null},
            {"id":null,"inviteeNickname":"王小明","remark":"ok"},
            {}],"total":3}})"));
        auto invite = controller();
        QCoro::waitFor(invite->loadRecords(true));
        QCOMPARE(invite->records().size(), 3);
        const InviteRecord first = invite->records().at(0);
        QCOMPARE(first.id, 3);
        QCOMPARE(first.inviteeNickname, QString());
        QCOMPARE(first.inviteeEmail, u"a@b.c"_qs);
        QCOMPARE(first.inviteTime, u"2026-12-01 08:00"_qs);
        QCOMPARE(first.rewardStatus, 1);
        QVERIFY(first.rewarded());
        QCOMPARE(first.rewardValue, 7);
        QCOMPARE(invite->records().at(1).id, 0);
        QCOMPARE(invite->records().at(1).inviteeNickname, u"王小明"_qs);
        QCOMPARE(invite->records().at(2), InviteRecord());
    }

    // A slow answer of an earlier filter lands nowhere: the reset started another list.
    void aResetDropsOlderAnswers()
    {
        // Just the pending filter is slow, so its answer arrives after that of the granted filter
        // chosen later.
        m_invites->delayFilter(0, 400);
        auto invite = controller();
        invite->selectRewardStatus(0);
        // The first request must have reached the server before the filter changes, or there would
        // be no older answer to drop.
        QTRY_COMPARE(m_app->server.requestsTo(FakeInviteServer::recordsPath).size(), 1);
        invite->selectRewardStatus(1);
        QTRY_COMPARE(invite->records().size(), FakeInviteServer::countFor(1));
        // The wait has to outlast the 400 ms delay. If the late answer were taken, the total would
        // turn from 8 to 15 and unrewarded records would appear.
        QTest::qWait(600); // the pending list's answer has come and gone
        QCOMPARE(invite->records().size(), FakeInviteServer::countFor(1));
        QCOMPARE(invite->total(), qint64(FakeInviteServer::countFor(1)));
        for (const InviteRecord &record : invite->records())
            QVERIFY(record.rewarded());
    }

    // A reset empties the list at once and keeps the total until its answer comes.
    void aResetEmptiesAtOnce()
    {
        auto invite = controller();
        QCoro::waitFor(invite->loadRecords(true));
        QCoro::waitFor(invite->loadMore());
        // Set after the two loads, so that only the reset's answer is held back.
        m_invites->delayFilter(std::nullopt, 200);
        // No filter was chosen before either: choosing the same one again still starts the list
        // over.
        invite->selectRewardStatus(QVariant());
        // These checks run before the event loop turns again, so they see what
        // selectRewardStatus() did by itself. The page drops from 2 to 1 here, not when the answer
        // comes.
        QVERIFY(invite->records().isEmpty());
        QCOMPARE(invite->currentPage(), 1);
        QCOMPARE(invite->total(), 23);
        QTRY_COMPARE(invite->records().size(), 10);
    }

    void refreshKeepsTheFilter()
    {
        auto invite = controller();
        invite->selectRewardStatus(1);
        QTRY_VERIFY(!invite->recordModel()->loading());
        // Made after the first load has ended, so it counts the signals of the refresh alone: one
        // when it starts and one when it ends.
        QSignalSpy refreshing(invite.get(), &InviteController::refreshingChanged);
        QCoro::waitFor(invite->loadAll());
        QCOMPARE(refreshing.size(), 2);
        QVERIFY(!invite->refreshing());
        QCOMPARE(jsonText(recordBodies(*m_app).constLast()),
            jsonText(Json {{"pageNum", 1}, {"pageSize", 10}, {"rewardStatus", 1}}));
        // Choosing a filter loads records only; the single stats request comes from loadAll().
        QCOMPARE(m_app->server.requestsTo(FakeInviteServer::statsPath).size(), 1);
    }

    void copyInviteCode_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QStringList>("clipboard");
        QTest::addColumn<QStringList>("toasts");
        // A null variant stands for a user without a code. That case must warn and leave the
        // clipboard alone, as an empty code does.
        QTest::addRow("no code") << QVariant() << QStringList() << QStringList {u"警告:暂无邀请码"_qs};
        QTest::addRow("empty code") << QVariant(u""_qs) << QStringList() << QStringList {u"警告:暂无邀请码"_qs};
        QTest::addRow("a code") << QVariant(u"QY8K2M"_qs) << QStringList {u"QY8K2M"_qs}
                                << QStringList {u"成功:邀请码已复制到剪贴板"_qs};
    }
    void copyInviteCode()
    {
        QFETCH(QVariant, code);
        QFETCH(QStringList, clipboard);
        QFETCH(QStringList, toasts);
        QStringList copied;
        // Starting from the system backend keeps its other functions; only the copying is
        // redirected.
        SharePlatform::Backend backend = SharePlatform::system();
        // The function refers to a local list, so it must not be called once this test has
        // returned. cleanup() replaces the backend.
        backend.copyText = [&copied](const QString &text) { copied.append(text); };
        SharePlatform::setBackend(backend);
        setInviteCode(code.isNull() ? std::nullopt : std::optional(code.toString()));
        auto invite = controller();
        QCOMPARE(invite->getInviteCode(), code.toString());
        // Each row a minute later than the last, past the toasts' five-second repeat rule.
        static qint64 rowStart = 1'800'000'000'000;
        // The static start carries over from row to row and is raised before use, so the first row
        // runs at 1'800'000'060'000 and the second at 1'800'000'120'000.
        const FakeClock clock(rowStart += 60'000);
        const TestSupport::ToastLog toastLog;
        invite->copyInviteCode();
        QCOMPARE(copied, clipboard);
        QCOMPARE(toastLog.shown(), toasts);
    }

    // The code changes in the user manager, not through the controller, which has to notice it and
    // signal. Reading the property by name also checks that it is declared to the meta-object
    // system; an unknown name would give an empty string and fail.
    void inviteCodeFollowsTheUser()
    {
        auto invite = controller();
        QSignalSpy changed(invite.get(), &InviteController::inviteCodeChanged);
        setInviteCode(u"NEW123"_qs);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(invite->property("inviteCode").toString(), u"NEW123"_qs);
    }
};

QY_REGISTER_TEST(TestInviteController);

#include "tst_invite_controller.moc"
