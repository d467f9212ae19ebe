/*
 * Checks the feedback client at two levels against a fake HTTP server: first the API's bodies, its
 * rules for accepting an answer and its list parsing, then the form's controller with submitting,
 * reloading, toasts and counts. Around each controller test, init() sets up a later clock and a
 * new server, and cleanup() takes them down in reverse. Where a test needs a running controller,
 * start() builds it and waits out the first load, so counts of list requests begin at one. Replies
 * are set per path before the call that is to receive them.
 */
#include "base/apis/feedback_api.h"
#include "fake_app_server.h"
#include "help_fixture.h"
#include "modules/help/feedback_controller.h"
#include "started_task.h"
#include "test_support.h"
#include "toast_log.h"

#include <QTest>

namespace FeedbackTests {

const QString createPath = QStringLiteral("/api/feedback");
const QString listPath = QStringLiteral("/api/feedback/my");

// Gives the members in the order the object yields them, so comparing with a list checks their
// order as well as their presence.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// Numbers the entries from 1 in the order given: two statuses make "fb-1" and "fb-2". The statuses
// keep their letter case, which loads() relies on.
QByteArray listAnswer(const QStringList &statuses)
{
    // An explicit array, so that no statuses give "data":[] and not null.
    Json data = Json::array();
    int n = 0;
    for (const QString &status : statuses)
        data.push_back({{"objectId", "fb-" + std::to_string(++n)}, {"content", "反馈 " + std::to_string(n)},
                        {"status", status.toStdString()}, {"statusDescription", "状态"}});
    return QByteArray::fromStdString(Json{{"success", true}, {"code", 2000}, {"data", data}}.dump());
}

} // namespace FeedbackTests

using namespace FeedbackTests;

// The feedback endpoints: the bodies they send and which answers they accept.
class TestFeedbackApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No contact and an empty contact are two different things to the request: the first leaves
    // "contactInfo" out, the second sends it as "".
    void bodies_data()
    {
        QTest::addColumn<std::optional<QString>>("contact");
        QTest::addColumn<QStringList>("keys");
        QTest::addRow("content only") << std::optional<QString>() << QStringList{"content"};
        QTest::addRow("an empty contact is sent") << std::optional<QString>(u""_qs)
                                                  << QStringList{"content", "contactInfo"};
    }
    void bodies()
    {
        QFETCH(std::optional<QString>, contact);
        QFETCH(QStringList, keys);
        FeedbackCreateRequest request;
        request.content = u"内容"_qs;
        request.contactInfo = contact;
        const Json body = request.toJson();
        // The whole key list is compared, so a member that was left unset must be absent, not
        // written as null.
        QCOMPARE(keysOf(body), keys);
        if (contact)
            QCOMPARE(body["contactInfo"].get<std::string>(), std::string());
    }

    // Accepted only with "success" true and code 0 or 2000; every other
    // answer says why in the toast text its caller shows.
    void acceptance_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("toast");
        // Only fills the column for accepted rows; acceptance() reads the toast for refused
        // answers alone.
        const QString fine;
        QTest::addRow("code 0") << QByteArray(R"({"success":true,"code":0,"data":{"objectId":"f1"}})") << 200
                                << true << fine;
        QTest::addRow("code 2000, extra null") << QByteArray(R"({"success":true,"code":2000,"extra":null})") << 200
                                               << true << fine;
        QTest::addRow("no code") << QByteArray(R"({"success":true,"message":"缺少代码"})") << 200 << false
                                 << u"提交反馈失败: 缺少代码"_qs;
        // Without a message the prefix and its colon still stand, followed by nothing.
        QTest::addRow("no code, no message") << QByteArray(R"({"success":true})") << 200 << false
                                             << u"提交反馈失败: "_qs;
        QTest::addRow("success false") << QByteArray(R"({"success":false,"code":2000,"message":"内容违规"})") << 200
                                       << false << u"提交反馈失败: 内容违规"_qs;
        // The body alone would be accepted; the HTTP status overrules it, and the status text
        // takes the place of a message.
        QTest::addRow("HTTP 500") << QByteArray(R"({"success":true,"code":2000})") << 500 << false
                                  << u"提交反馈失败: Internal Server Error"_qs;
        QTest::addRow("empty body") << QByteArray() << 200 << false << u"提交反馈失败: 响应数据为空"_qs;
        // From this row on the body is valid JSON of the wrong shape. There is no message to quote
        // then, so the toast is the general one, without a colon.
        QTest::addRow("an array body") << QByteArray(R"([{"success":true,"code":2000}])") << 200 << false
                                       << u"提交反馈失败，请稍后重试"_qs;
        QTest::addRow("a numeric objectId") << QByteArray(R"({"success":true,"code":2000,"data":{"objectId":7}})")
                                            << 200 << false << u"提交反馈失败，请稍后重试"_qs;
        // 2000.0 equals 2000 in value but parses as a floating-point number, so the code has to be
        // an integer in kind too.
        QTest::addRow("a real code") << QByteArray(R"({"success":true,"code":2000.0})") << 200 << false
                                     << u"提交反馈失败，请稍后重试"_qs;
        // Null is accepted for "extra" in a row above; an empty array is not.
        QTest::addRow("extra of another kind") << QByteArray(R"({"success":true,"code":0,"extra":[]})") << 200
                                               << false << u"提交反馈失败，请稍后重试"_qs;
    }
    void acceptance()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QFETCH(QString, toast);
        FakeAppServer app;
        app.server.setReply(createPath, FakeHttpServer::Reply::json(body, status));
        // Given the client as a raw pointer, so it is declared after app and goes before it.
        const FeedbackApi api(app.http.get());
        FeedbackCreateRequest request;
        request.content = u"内容"_qs;
        // The holder stays empty until the call has ended; the wait below keeps the event loop
        // running meanwhile, which the answer needs to arrive.
        auto result = TestSupport::started(api.createFeedback(request));
        QTRY_VERIFY(result->has_value());
        QCOMPARE(result->value().isSuccess(), accepted);
        if (!accepted)
            QCOMPARE(FeedbackToast::failure(result->value(), u"提交反馈失败"_qs), toast);
    }

    // One record comes with a reply and an explicit null, the other with only an id and a content,
    // so that null and missing members are both covered.
    void listRecords()
    {
        FakeAppServer app;
        app.server.setReply(listPath, FakeHttpServer::Reply::json(R"({"success":true,"code":0,"data":[
            {"objectId":"b","content":"第二条","status":"completed","statusDescription":"已解决","adminReply":"已修复",
             "createdAt":"2025-03-07T09:05:00","contactInfo":null},
            {"objectId":"a","content":"第一条"}]})"));
        const FeedbackApi api(app.http.get());
        auto result = TestSupport::started(api.getMyFeedbacks());
        QTRY_VERIFY(result->has_value());
        QVERIFY(result->value().isSuccess());
        // The fallback in dataOr() is used when the answer carries no "data", as in the last part
        // of this test.
        const QList<FeedbackResponseDto> entries = result->value().dataOr({});
        QCOMPARE(entries.size(), 2);
        // In the server's order; absent members empty or none.
        QCOMPARE(entries[0].objectId, u"b"_qs);
        QVERIFY(entries[0].hasReply());
        QCOMPARE(entries[0].reply(), u"已修复"_qs);
        QCOMPARE(entries[0].contactInfo, std::nullopt);
        QCOMPARE(entries[1].status, QString());
        QCOMPARE(entries[1].statusDescription, QString());
        QVERIFY(!entries[1].hasReply());
        // Written back whole, in the server's member order, absent ones as null.
        const Json written = entries[1].toJson();
        // Two members came in and fifteen go out. This differs from the create request, whose
        // unset contact is left out.
        QCOMPARE(keysOf(written),
                 (QStringList{"objectId", "category", "categoryDescription", "contactInfo", "content", "username",
                              "adminReply", "status", "statusDescription", "userId", "device", "version", "createdAt",
                              "updatedAt", "adminReplyAt"}));
        QVERIFY(written["adminReply"].is_null());
        QCOMPARE(written["content"].get<std::string>(), std::string("第一条"));
        QCOMPARE(app.server.requestsTo(listPath).constFirst().method, u"GET"_qs);

        // Accepted without "data": an empty list.
        app.server.setReply(listPath, FakeHttpServer::Reply::json(R"({"success":true,"code":2000})"));
        auto empty = TestSupport::started(api.getMyFeedbacks());
        QTRY_VERIFY(empty->has_value());
        QVERIFY(empty->value().isSuccess());
        QVERIFY(empty->value().dataOr({}).isEmpty());
    }
};
QY_REGISTER_TEST(TestFeedbackApi);

// The feedback form's controller over a fake server.
class TestFeedbackController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_app;
    // Declared last, so it would also be destroyed first; the client it works with belongs to
    // m_app or to the test.
    std::unique_ptr<FeedbackController> m_controller;

    // A started controller whose first load has ended.
    void start(const QByteArray &list = listAnswer({}), HttpUtils *http = nullptr)
    {
        // The reply has to be in place first: start() already asks for the list.
        m_app->server.setReply(listPath, FakeHttpServer::Reply::json(list));
        m_controller = std::make_unique<FeedbackController>(http ? http : m_app->http.get());
        m_controller->start();
        QTRY_VERIFY(!m_controller->isLoadingFeedbacks());
    }
    // The defaults stand for an untouched form: no contact, and -1 for no category chosen.
    void fill(const QString &content, const QString &contact = {}, int category = -1)
    {
        m_controller->setContent(content);
        m_controller->setContactInfo(contact);
        m_controller->setSelectedCategory(category);
    }

private Q_SLOTS:
    void init()
    {
        m_clock = HelpFixture::laterClock();
        m_app = std::make_unique<FakeAppServer>();
    }
    void cleanup()
    {
        // The controller was given a raw pointer to the client in m_app, so it has to go before
        // m_app does.
        m_controller.reset();
        m_app.reset();
        m_clock.reset();
    }

    // Spaces and a line break count as blank. The refusal leaves the other fields alone, so
    // nothing has to be entered twice.
    void blankContentSendsNothing()
    {
        start();
        TestSupport::ToastLog toasts;
        fill(u"  \n "_qs, u"me@queyan.example"_qs, 1);
        m_controller->submit();
        // Checked without waiting: the refusal has to happen within submit() itself, before
        // anything is sent.
        QCOMPARE(toasts.byKind(), QStringList{u"warning:请填写反馈内容"_qs});
        QVERIFY(!m_controller->isSubmitting());
        QCOMPARE(m_app->server.requestsTo(createPath).size(), 0);
        QCOMPARE(m_controller->contactInfo(), u"me@queyan.example"_qs);
        QCOMPARE(m_controller->selectedCategory(), 1);
    }

    // The body the form sends: trimmed texts, the category's code, a blank
    // contact or no category left out, the fallback device.
    void formBody_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("keys");
        // Category 2 stands for "bug"; the spaces around the number must be gone from the body.
        QTest::addRow("everything") << u" 13800000000 "_qs << 2
                                    << QStringList{"content", "category", "contactInfo", "device", "version"};
        QTest::addRow("a blank contact, no category") << u"   "_qs << -1 << QStringList{"content", "device", "version"};
    }
    void formBody()
    {
        QFETCH(QString, contact);
        QFETCH(int, category);
        QFETCH(QStringList, keys);
        start();
        m_app->server.setReply(createPath, FakeHttpServer::Reply::json(R"({"success":true,"code":2000})"));
        fill(u"  闪卡不能翻面  "_qs, contact, category);
        m_controller->submit();
        // submit() returns before the request is out, so the test waits until the server has seen
        // it.
        QTRY_COMPARE(m_app->server.requestsTo(createPath).size(), 1);
        const Json body = m_app->lastBody(createPath);
        QCOMPARE(keysOf(body), keys);
        QCOMPARE(body["content"].get<std::string>(), std::string("闪卡不能翻面"));
        // Without a category those members are absent, and reading a missing key from a const JSON
        // object is not allowed; the comparison of the keys has already covered that row.
        if (category >= 0) {
            QCOMPARE(body["category"].get<std::string>(), std::string("bug"));
            QCOMPARE(body["contactInfo"].get<std::string>(), std::string("13800000000"));
        }
        QCOMPARE(body["device"].get<std::string>(), std::string("Unknown Device"));
        QCOMPARE(body["version"].get<std::string>(), std::string("1.0.0"));
    }

    // A stored feedback empties the form, reloads the list and then says so,
    // once; a second press while it is on the way sends nothing more.
    void successClearsReloadsAndToasts()
    {
        start();
        TestSupport::ToastLog toasts;
        FakeHttpServer::Reply slow = FakeHttpServer::Reply::json(R"({"success":true,"code":0})");
        // Keeps the first submission on its way while the button is pressed again.
        slow.delayMs = 150;
        m_app->server.setReply(createPath, slow);
        // Replaces the empty list before the submission, so the reload that follows has one entry
        // to bring.
        m_app->server.setReply(listPath, FakeHttpServer::Reply::json(listAnswer({u"pending"_qs})));
        fill(u"希望增加听力练习"_qs, u"me@queyan.example"_qs, 1);
        m_controller->submit();
        // The flag must be up as soon as submit() returns, since it is what a second press runs
        // into.
        QVERIFY(m_controller->isSubmitting());
        m_controller->submit();
        QTRY_VERIFY(!m_controller->isSubmitting());
        QCOMPARE(m_app->server.requestsTo(createPath).size(), 1);
        QCOMPARE(m_controller->content(), QString());
        QCOMPARE(m_controller->contactInfo(), QString());
        QCOMPARE(m_controller->selectedCategory(), -1);
        // One load from start() and one after the submission. The checks here do not wait, so the
        // controller may lower its submitting flag only once the reload has ended and the toast is
        // out.
        QCOMPARE(m_app->server.requestsTo(listPath).size(), 2);
        QCOMPARE(m_controller->totalCount(), 1);
        QCOMPARE(toasts.byKind(), QStringList{u"success:反馈提交成功，我们会尽快处理"_qs});
    }

    // A refused or failed submission keeps the form and the list.
    void rejectionKeepsTheForm_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addRow("success false") << FakeHttpServer::Reply::json(R"({"success":false,"code":4001,"message":"太频繁"})")
                                       << u"error:提交反馈失败: 太频繁"_qs;
        QTest::addRow("HTTP 500") << FakeHttpServer::Reply::json("{}", 500)
                                  << u"error:提交反馈失败: Internal Server Error"_qs;
        QTest::addRow("a numeric objectId")
            << FakeHttpServer::Reply::json(R"({"success":true,"code":2000,"data":{"objectId":1}})")
            << u"error:提交反馈失败，请稍后重试"_qs;
        // The server has read the feedback and only the answer is lost. Sending it again could
        // store it twice, so one request is all that is allowed here.
        QTest::addRow("dropped after the request was read") << FakeHttpServer::Reply{.drop = true}
                                                            << u"error:提交反馈失败，请稍后重试"_qs;
    }
    void rejectionKeepsTheForm()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(QString, toast);
        // A client that tries failed calls again: a feedback the server may hold still goes once.
        const std::unique_ptr<HttpUtils> retrying = m_app->retryingClient();
        // The list starts with one completed entry, which completedCount() must still find at the
        // end.
        start(listAnswer({u"completed"_qs}), retrying.get());
        TestSupport::ToastLog toasts;
        m_app->server.setReply(createPath, reply);
        fill(u"内容"_qs, u"联系"_qs, 0);
        m_controller->submit();
        QTRY_VERIFY(!m_controller->isSubmitting());
        QCOMPARE(toasts.byKind(), QStringList{toast});
        QCOMPARE(m_controller->content(), u"内容"_qs);
        QCOMPARE(m_controller->contactInfo(), u"联系"_qs);
        QCOMPARE(m_controller->selectedCategory(), 0);
        // The one load is that of start(): a submission that failed does not ask for the list
        // again.
        QCOMPARE(m_app->server.requestsTo(listPath).size(), 1);
        QCOMPARE(m_app->server.requestsTo(createPath).size(), 1);
        QCOMPARE(m_controller->completedCount(), 1);
        // The retrying client ends with this function, while cleanup() would destroy the
        // controller only afterwards.
        m_controller.reset(); // before its client
    }

    // A refresh while a load runs does nothing; a failed load keeps the list.
    void loads()
    {
        // The mixed letter case is deliberate: "PROCESSING" and "Completed" must be counted like
        // their lower-case forms. The rejected entry shows up in the total alone, so the three
        // counts add up to 3 of 4.
        start(listAnswer({u"pending"_qs, u"PROCESSING"_qs, u"rejected"_qs, u"Completed"_qs}));
        QCOMPARE(m_controller->totalCount(), 4);
        QCOMPARE(m_controller->pendingCount(), 1);
        QCOMPARE(m_controller->processingCount(), 1);
        QCOMPARE(m_controller->completedCount(), 1);

        FakeHttpServer::Reply slow = FakeHttpServer::Reply::json(listAnswer({}));
        // Leaves time for a second refresh() while the first load is still running.
        slow.delayMs = 150;
        m_app->server.setReply(listPath, slow);
        m_controller->refresh();
        QVERIFY(m_controller->isLoadingFeedbacks());
        m_controller->refresh();
        QTRY_VERIFY(!m_controller->isLoadingFeedbacks());
        // One load from start() and one from the first refresh(); the second has sent nothing.
        QCOMPARE(m_app->server.requestsTo(listPath).size(), 2);
        QCOMPARE(m_controller->totalCount(), 0);

        TestSupport::ToastLog toasts;
        // Puts an entry back into the emptied list, so the failed load below has something it
        // could lose.
        m_app->server.setReply(listPath, FakeHttpServer::Reply::json(listAnswer({u"pending"_qs})));
        m_controller->refresh();
        QTRY_VERIFY(!m_controller->isLoadingFeedbacks());
        // Valid JSON, but an array where the envelope should be, so the load counts as failed. The
        // one toast comes from it; the good refresh before it shows none.
        m_app->server.setReply(listPath, FakeHttpServer::Reply::json(R"([1,2])"));
        m_controller->refresh();
        QTRY_VERIFY(!m_controller->isLoadingFeedbacks());
        QCOMPARE(toasts.byKind(), QStringList{u"error:获取反馈列表失败，请稍后重试"_qs});
        QCOMPARE(m_controller->pendingCount(), 1);
    }

    // Local time, for a learner in China too (the program runs under TZ=Asia/Shanghai).
    void formatDateTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addRow("no zone: as written") << u"2025-03-07T09:05:00"_qs << u"2025-03-07 09:05"_qs;
        // Shanghai is eight hours ahead of UTC, so 09:05 becomes 17:05.
        QTest::addRow("UTC: local time") << u"2025-03-07T09:05:00Z"_qs << u"2025-03-07 17:05"_qs;
        // 23:30 at two hours behind UTC is 01:30 UTC on the next day, and 09:30 in Shanghai.
        QTest::addRow("an offset") << u"2025-03-07T23:30:00-02:00"_qs << u"2025-03-08 09:30"_qs;
        // 16:00 UTC is midnight in Shanghai, so day, month and year all move on; seconds and
        // fractions are not shown.
        QTest::addRow("fractions") << u"2025-12-31T16:00:00.123Z"_qs << u"2026-01-01 00:00"_qs;
        // Text that is no date comes back unchanged, so the page still shows what the server
        // wrote.
        QTest::addRow("garbage") << u"昨天下午"_qs << u"昨天下午"_qs;
        QTest::addRow("empty") << QString() << QString();
    }
    void formatDateTime()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(FeedbackController::formatDateTime(text), shown);
    }

    // Letter case does not matter to the colour. An unknown status and an empty one share the same
    // grey.
    void statusColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("pending") << u"pending"_qs << QColor(u"#FF9800"_qs);
        QTest::addRow("PROCESSING") << u"PROCESSING"_qs << QColor(u"#2196F3"_qs);
        QTest::addRow("Rejected") << u"Rejected"_qs << QColor(u"#F44336"_qs);
        QTest::addRow("Completed") << u"Completed"_qs << QColor(u"#4CAF50"_qs);
        QTest::addRow("unknown") << u"archived"_qs << QColor(u"#9E9E9E"_qs);
        QTest::addRow("empty") << QString() << QColor(u"#9E9E9E"_qs);
    }
    void statusColours()
    {
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        QCOMPARE(FeedbackController::getStatusColor(status), colour);
    }
};
QY_REGISTER_TEST(TestFeedbackController);

#include "tst_feedback.moc"
