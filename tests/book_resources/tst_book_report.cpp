/*
 * Tests the model behind the report sheet without any UI: choosing a reason, limiting the
 * description, and sending both as feedback text. A fake server logs the request and gives the
 * answer, and a fake clock lets waits between retries pass without real time. Each submission goes
 * through `submitToEnd()`, after which the tests read the toasts, the `accepted` signal and the
 * server's log. An accepted report is signalled once, while a failed one leaves the input as it
 * was.
 */
#include "fake_app_server.h"
#include "fake_clock.h"
#include "modules/book_resources/book_resource_report.h"
#include "started_task.h"
#include "test_support.h"
#include "toast_log.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace BookReportTest {

const QString feedbackPath = QStringLiteral("/api/feedback");

// Apart from `success` only the message changes. A refusal still has code 2000 and a full `data`
// object, so the flag alone must be enough to tell it from an accepted report.
QByteArray storedFeedback(bool success)
{
    const Json data = {{"objectId", "f1"}, {"category", "图书资源举报"}, {"content", "x"}, {"status", "pending"},
                       {"userId", "u1"}, {"createdAt", "2026-12-01T10:00:00Z"}, {"updatedAt", "2026-12-01T10:00:00Z"}};
    return QByteArray::fromStdString(
        Json{{"success", success}, {"code", 2000}, {"message", success ? "ok" : "资源不存在"}, {"data", data}}.dump());
}

BookResourceResponse reportedBook()
{
    BookResourceResponse book;
    book.objectId = QStringLiteral("book-7");
    book.title = QStringLiteral("格变化速查表");
    return book;
}

} // namespace BookReportTest

using namespace BookReportTest;

// The report: its reason choice, the text it sends, and what each answer leaves.
class TestBookReport : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_app;
    std::unique_ptr<FakeClock> m_clock;

    // The shared client retries a failed call after 2 s and 4 s of the clock.
    void submitToEnd(BookResourceReport &report)
    {
        // The task runs on by itself and sets the flag when finished. Each poll before that moves
        // the fake clock by one second, so the 2 s and 4 s waits take six polls and not six real
        // seconds. `patienceMs` limits the real time spent.
        const std::shared_ptr<bool> done = TestSupport::started(report.submit());
        QVERIFY(QTest::qWaitFor([&] {
            if (!*done)
                m_clock->advance(1000);
            return *done;
        }, TestSupport::patienceMs));
    }

private Q_SLOTS:
    void init()
    {
        // Static, because `init()` runs anew for each data row: the first starts at
        // 1'700'000'060'000 and each later one a minute further on.
        static qint64 start = 1'700'000'000'000;
        start += 60'000; // a toast of the row before is no repeat
        m_clock = std::make_unique<FakeClock>(start);
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_app = std::make_unique<FakeAppServer>();
        // Reports built without a client of their own send through the shared one, which has to
        // lead to this fake server.
        m_app->serveSharedClient();
    }
    void cleanup()
    {
        // The app server goes while the fake clock is still in place, the reverse of how `init()`
        // built them.
        m_app.reset();
        m_clock.reset();
    }

    // A different reason replaces the chosen one, and the same reason again clears it. The
    // description is cut from 250 to 200 characters. Submitting with the choice cleared gives a
    // warning and must not reach the server.
    void reasonToggles()
    {
        BookResourceReport report;
        report.chooseReason(u"链接失效"_qs);
        QCOMPARE(report.selectedReason(), u"链接失效"_qs);
        report.chooseReason(u"侵犯版权"_qs);
        QCOMPARE(report.selectedReason(), u"侵犯版权"_qs);
        report.chooseReason(u"侵犯版权"_qs);
        QCOMPARE(report.selectedReason(), QString());
        report.setDescription(QString(250, u'字'));
        QCOMPARE(report.description().size(), 200);
        TestSupport::ToastLog toasts;
        submitToEnd(report);
        QCOMPARE(toasts.byKind(), QStringList{u"warning:请选择举报原因"_qs});
        QVERIFY(m_app->server.requestsTo(feedbackPath).isEmpty());
    }

    // Only a truly empty description is replaced by 无; three spaces are sent as three spaces, so
    // nothing is trimmed.
    void theBodySent_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("written");
        QTest::addRow("empty") << QString() << u"无"_qs;
        QTest::addRow("spaces as typed") << u"   "_qs << u"   "_qs;
        QTest::addRow("text") << u"链接打不开"_qs << u"链接打不开"_qs;
    }
    void theBodySent()
    {
        QFETCH(QString, description);
        QFETCH(QString, written);
        m_app->server.setReply(feedbackPath, FakeHttpServer::Reply::json(storedFeedback(true)));
        BookResourceReport report;
        report.setResource(reportedBook());
        report.chooseReason(u"链接失效"_qs);
        report.setDescription(description);
        // The spy and the toast log have to exist before the submission, as they see only what
        // happens after they are set up.
        QSignalSpy accepted(&report, &BookResourceReport::accepted);
        TestSupport::ToastLog toasts;
        submitToEnd(report);
        const Json body = Json::parse(m_app->server.requestsTo(feedbackPath).constLast().body.toStdString());
        const std::string content = "举报图书资源：\n资源标题：格变化速查表\n资源ID：book-7\n举报原因：链接失效\n详细描述："
                                    + written.toStdString() + "\n";
        // Compared as text, so the key order counts too. `contactInfo` is sent as an empty string,
        // not left out.
        QCOMPARE(jsonText(body), jsonText(Json{{"content", content}, {"category", "图书资源举报"}, {"contactInfo", ""}}));
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(toasts.byKind(), QStringList{u"success:举报已提交，感谢您的反馈！"_qs});
    }

    // Each kind of failure has its own wording: a refusal shows the server's message, an HTTP
    // error its status text, and a lost connection a general request to try later.
    void aRefusedReportKeepsTheInput_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addRow("refused") << FakeHttpServer::Reply::json(storedFeedback(false)) << u"error:提交失败: 资源不存在"_qs;
        QTest::addRow("server error") << FakeHttpServer::Reply::json("{}", 500)
                                      << u"error:提交失败: Internal Server Error"_qs;
        QTest::addRow("dropped after the request was read")
            << FakeHttpServer::Reply{.drop = true}
            << u"error:提交失败，请稍后重试"_qs;
    }
    void aRefusedReportKeepsTheInput()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(QString, toast);
        m_app->server.setReply(feedbackPath, reply);
        // One that tries a failed call again: a report the server may hold is still sent once.
        const std::unique_ptr<HttpUtils> retrying = m_app->retryingClient();
        // The report holds a plain pointer to the client, so `retrying` is declared first and
        // outlives it.
        BookResourceReport report(retrying.get());
        report.setResource(reportedBook());
        report.chooseReason(u"虚假信息"_qs);
        report.setDescription(u"内容与标题不符"_qs);
        QSignalSpy accepted(&report, &BookResourceReport::accepted);
        TestSupport::ToastLog toasts;
        submitToEnd(report);
        QCOMPARE(accepted.size(), 0);
        // Reason and description must survive the failure so the user can submit again without
        // retyping, and the submitting state must have ended for that to be possible.
        QCOMPARE(report.selectedReason(), u"虚假信息"_qs);
        QCOMPARE(report.description(), u"内容与标题不符"_qs);
        QVERIFY(!report.isSubmitting());
        QCOMPARE(toasts.byKind(), QStringList{toast});
        QCOMPARE(m_app->server.requestsTo(feedbackPath).size(), 1);
    }
};

QY_REGISTER_TEST(TestBookReport);

#include "tst_book_report.moc"
