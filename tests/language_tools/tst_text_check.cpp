/*
 * Tests the Russian text check from the HTTP answer up to the QML page, with a fresh fake
 * application server for each test. One class decodes answers through the API service, one drives
 * the controller by its public calls, and one presses keys in a window and reads item properties
 * back. A reply is set for the endpoint's path before the check starts. The check is asynchronous,
 * so tests either block on the returned task or poll the controller's state. Fixtures tear down in
 * the reverse order of their init, because the service is handed a plain pointer to the server's
 * HTTP client.
 */
#include "../design/design_fixture.h"
#include "../design/qml_window.h"
#include "fake_app_server.h"
#include "language_tools_fixture.h"
#include "framework/registry.h"
#include "modules/text_check/text_check_api_service.h"
#include "modules/text_check/text_check_controller.h"
#include "test_paths.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace TextCheckTest {
using namespace LanguageToolsTest;
// Used both to set replies and to count requests, so the two sides of a test cannot drift to
// different endpoints.
const QString checkPath = u"/api/text-check/check"_qs;
// Passes the input rule, so a check with it reaches the server. Its two mistakes, учусь and
// руский, are the ones the development fixture's answer corrects.
const QString checkSample = u"Я учусь руский язык каждый день."_qs;

// Keeps the model's order, so comparing the list checks which cards exist and where they stand.
QStringList kindsOf(const GadgetListModel<TextCheckRow> &rows)
{
    QStringList kinds;
    for (const TextCheckRow &row : rows.items())
        kinds.append(row.kind);
    return kinds;
}
} // namespace TextCheckTest

using namespace TextCheckTest;

// The text check's endpoint and records: the request, every answer the
// server may give, and the toast each failure shows.
class TestTextCheckService : public QObject
{
    Q_OBJECT
    using Reply = FakeHttpServer::Reply;

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_app;

    // Blocks on the coroutine with a local event loop, so a test can use the answer as a return
    // value and look at the toasts straight after. The optional is empty when the call fails or
    // the body cannot be decoded; a refusal with success false still gives a value.
    std::optional<TextCheckResponse> check(const QString &text) const
    {
        // The service has to live until the task is finished, which the blocking wait in the next
        // statement ensures.
        const TextCheckApiService api(m_app->http.get());
        return textCheckAnswer(QCoro::waitFor(api.checkText(TextCheckRequest {text})));
    }

private Q_SLOTS:
    void init()
    {
        m_clock = laterClock();
        m_app = std::make_unique<FakeAppServer>();
    }
    void cleanup()
    {
        // The server and its HTTP client go first, so they never outlive the clock they were
        // created under.
        m_app.reset();
        m_clock.reset();
    }

    void request()
    {
        // The smallest answer that counts as a response, so the rest of the test depends only on
        // what was sent.
        m_app->server.setReply(checkPath, Reply::json(R"({"success": true})"));
        QVERIFY(check(checkSample));
        const QList<FakeHttpServer::Request> requests = m_app->server.requestsTo(checkPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, u"POST"_qs);
        // Compares parsed JSON, so key order and the escaping of Cyrillic do not matter, while an
        // extra field in the body would still fail.
        QVERIFY(m_app->lastBody(checkPath) == (Json {{"russianText", checkSample.toStdString()}}));
        // The application server's client: its headers go along.
        QVERIFY(requests.first().hasHeader("app-id"));
        QVERIFY(requests.first().hasHeader("timezone"));
    }

    // The rows fall into three groups. A decodable object gives a response, and a refusal adds a
    // toast with the server's message. A wrong type or a body that is no object gives no response
    // and a 文本检查异常 toast. An empty or null body, an HTTP error or a broken connection gives no
    // response and a 文本检查失败 toast.
    void answers_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("given"); // a response comes back
        QTest::addColumn<QString>("toast"); // empty: none
        QTest::addRow("success alone") << Reply::json(R"({"success": true})") << true << QString();
        // The score is a floating-point field, and a JSON integer has to be accepted for it.
        QTest::addRow("integer scores") << Reply::json(R"({"success": true, "data": {"overallScore": 85}})") << true
                                        << QString();
        // With no message the toast keeps its prefix and has nothing after the colon.
        QTest::addRow("refused without a message") << Reply::json(R"({"success": false})") << true << u"错误:"_qs;
        QTest::addRow("refused") << Reply::json(R"({"success": false, "message": "今日次数已用完", "code": 4001})")
                                 << true << u"错误:今日次数已用完"_qs;
        // Numbers in text form are not converted. One bad field inside one error discards the
        // whole response, not just that error.
        QTest::addRow("position as text")
            << Reply::json(R"({"success": true, "data": {"grammarErrors": [{"position": "3"}]}})") << false
            << u"错误:文本检查异常: 字段 \"position\" 类型错误，应为整数"_qs;
        QTest::addRow("a number among the suggestions")
            << Reply::json(R"({"success": true, "data": {"suggestions": ["多读", 2]}})") << false
            << u"错误:文本检查异常: 字段 \"suggestions\" 类型错误，应为文本列表"_qs;
        // The toast names the list field, since the faulty element itself has no name.
        QTest::addRow("an error that is no object")
            << Reply::json(R"({"success": true, "data": {"spellingErrors": ["руский"]}})") << false
            << u"错误:文本检查异常: 字段 \"spellingErrors\" 类型错误，应为对象"_qs;
        QTest::addRow("success of another kind") << Reply::json(R"({"success": "true"})") << false
                                                 << u"错误:文本检查异常: 字段 \"success\" 类型错误，应为布尔值"_qs;
        // The array holds an object that would be valid alone; it is not unwrapped.
        QTest::addRow("an array body") << Reply::json(R"([{"success": true}])") << false
                                       << u"错误:文本检查异常: 数据不是 JSON 对象"_qs;
        QTest::addRow("an HTML page") << Reply {.body = "<html>维护中</html>", .contentType = "text/html"} << false
                                      << u"错误:文本检查异常: 数据不是 JSON 对象"_qs;
        // An empty body and a JSON null share this outcome and are kept apart from other bodies
        // that are no object, which are reported as 异常.
        QTest::addRow("empty body") << Reply::json("") << false << u"错误:文本检查失败: 响应数据为空"_qs;
        QTest::addRow("JSON null") << Reply::json("null") << false << u"错误:文本检查失败: 响应数据为空"_qs;
        // The body alone would pass, so this row shows that the HTTP status decides before the
        // body is looked at.
        QTest::addRow("500") << Reply::json(R"({"success": true})", 500) << false
                             << u"错误:文本检查失败: 服务器错误（HTTP 500）"_qs;
        // The JSON text is complete, so only the broken connection can make this row fail. It must
        // not be read as a success.
        QTest::addRow("cut off") << Reply {.body = R"({"success": true, "data": {}})", .cutOff = true} << false
                                 << u"错误:文本检查失败: 网络或者服务器连接失败，请检查网络设置或稍后重试"_qs;
    }
    void answers()
    {
        QFETCH(Reply, reply);
        QFETCH(bool, given);
        QFETCH(QString, toast);
        m_app->server.setReply(checkPath, reply);
        // Has to exist before the check, because the toast is shown while the check runs.
        const ShownToasts toasts;
        const std::optional<TextCheckResponse> response = check(checkSample);
        QCOMPARE(response.has_value(), given);
        // Comparing whole lists also catches a second toast, or a toast where none is expected.
        QCOMPARE(toasts.shown(), toast.isEmpty() ? QStringList() : QStringList {toast});
    }

    void noServer()
    {
        // Points the client at a local port where nothing is expected to listen. A refused
        // connection must show the same text as the cut-off reply in the answers table.
        m_app->http->setBaseUrl(u"http://127.0.0.1:9"_qs);
        const ShownToasts toasts;
        QVERIFY(!check(checkSample));
        QCOMPARE(
            toasts.shown(), QStringList {u"错误:文本检查失败: 网络或者服务器连接失败，请检查网络设置或稍后重试"_qs});
    }

    // Decodes without a server, to check defaults, the order of errors and the way back to JSON.
    void records()
    {
        const Result<TextCheckResponse> read = TextCheckResponse::fromJson(Json::parse(R"({
            "success": true, "code": 2000,
            "data": {"overallScore": 85, "grammarScore": 70.5,
                     "grammarErrors": [{"position": 1, "errorText": "a"}, {"position": 2, "errorText": "b"}],
                     "spellingErrors": [{"position": 3, "errorText": "c"}],
                     "suggestions": ["多读"]}})"));
        // The value may only be dereferenced after this check; on failure the decoder's own
        // message is printed.
        QVERIFY2(read, qPrintable(read.error()));
        const TextCheckData &data = *read->data;
        QCOMPARE(data.overallScore, 85.0);
        QCOMPARE(data.grammarScore, 70.5);
        // Absent from the JSON above: a missing score reads as 0 and is no error.
        QCOMPARE(data.spellingScore, 0.0);
        QStringList order;
        // Grammar errors come before spelling errors, each list in the order it arrived: a and b,
        // then c.
        for (const TextError &error : data.allErrors())
            order.append(error.errorText);
        QCOMPARE(order, (QStringList {u"a"_qs, u"b"_qs, u"c"_qs}));
        // The default tag does not depend on the list the error came in, so a spelling error can
        // carry the grammar tag. The controller's errorKinds test shows what follows for labels
        // and counts.
        QCOMPARE(data.spellingErrors.first().errorType, u"grammar"_qs); // no errorType given
        // What it writes reads back the same.
        QVERIFY(TextCheckResponse::fromJson(read->toJson()).value() == read.value());
        // Looks at the written JSON itself, which the round trip above sees only through fromJson.
        QVERIFY(read->toJson().at("data").at("grammarErrors").size() == 2);
        // A response without data writes the key with an explicit null; at would throw if the key
        // were left out.
        QVERIFY(TextCheckResponse {}.toJson().at("data").is_null());
    }
};

// The text check page's controller: the input rule, one check and its
// result rows, each failure's toasts, and clearing.
class TestTextCheckController : public QObject
{
    Q_OBJECT
    using Reply = FakeHttpServer::Reply;

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_app;
    std::unique_ptr<TextCheckController> m_controller;
    std::unique_ptr<CopiedTexts> m_copied;

    // Sets the text first, because the check takes its input from the controller. The wait relies
    // on isChecking being true as soon as executeCheckText returns, which clearingDropsTheAnswer
    // verifies; for refused text it ends at once. A timeout returns only from this helper, so the
    // calling test still runs its own comparisons.
    void checkAndWait(const QString &text)
    {
        m_controller->updateInput(text);
        m_controller->executeCheckText();
        QTRY_VERIFY(!m_controller->isChecking());
    }
    // A result with the given errors (JSON lists) and optional parts.
    void serve(const char *data)
    {
        // The text is spliced in as raw JSON, so data must be one complete value: "{}" ends up as
        // "data": {} inside the envelope.
        m_app->server.setReply(
            checkPath, Reply::json(QByteArray(R"({"success": true, "message": "ok", "data": )") + data + "}"));
    }

private Q_SLOTS:
    void init()
    {
        m_clock = laterClock();
        m_app = std::make_unique<FakeAppServer>();
        m_controller = std::make_unique<TextCheckController>();
        // Must come before any check, so that the controller talks to the fake server.
        m_controller->setApi(TextCheckApiService(m_app->http.get()));
        m_copied = std::make_unique<CopiedTexts>();
    }
    void cleanup()
    {
        // The controller goes before the server, since its API was given that server's HTTP client
        // as a plain pointer.
        m_copied.reset();
        m_controller.reset();
        m_app.reset();
        m_clock.reset();
    }

    // The accepted rows use Latin and Russian letters, plain spaces, tabs, line breaks and a fixed
    // set of punctuation. One character outside the set refuses the whole text: "Привет 你好" fails
    // although its first word is fine.
    void inputRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addRow("Latin and Cyrillic, comma, !") << u"Hello, мир! Это Москва."_qs << true;
        QTest::addRow("«» and dashes") << u"«Да» — сказал он – тихо."_qs << true;
        QTest::addRow("lines, tabs, quotes, brackets") << u"Он: \"Да\";\n\t'нет' (может)?\r"_qs << true;
        // These two letters lie outside the contiguous Unicode range from А to я, so a rule built
        // on that range alone would refuse them.
        QTest::addRow("ё and Ё") << u"Ёжик ест ёлку"_qs << true;
        QTest::addRow("a year in digits") << u"Я родился в 1990 году."_qs << false;
        QTest::addRow("curly quotes") << u"Он сказал “да”."_qs << false;
        QTest::addRow("an ellipsis character") << u"Ну…"_qs << false;
        // Belongs to the Cyrillic block but not to the Russian alphabet, so accepting the whole
        // block would be too wide.
        QTest::addRow("Ukrainian ї") << u"їжак"_qs << false;
        // Lies beyond the 16-bit range and takes two QChar units in a QString; neither may slip
        // through.
        QTest::addRow("an emoji") << u"Привет 😀"_qs << false;
        QTest::addRow("Chinese") << u"Привет 你好"_qs << false;
        // QChar::isSpace accepts this character, so a rule built on it would let the text pass.
        QTest::addRow("a no-break space") << u"Привет\u00A0мир"_qs << false;
        QTest::addRow("an accented Latin letter") << u"café"_qs << false;
    }
    void inputRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(TextCheckController::isValidRuzezonText(text), valid);
    }

    // Blank text consists of characters the input rule allows, so it needs a check and a message
    // of its own. Both rows are warnings, not errors.
    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast");
        QTest::addRow("spaces and line breaks") << u"  \n\t \n"_qs << u"警告:请输入要检查的俄语文本"_qs;
        QTest::addRow("digits") << u"Мне 20 лет."_qs << u"警告:只能输入俄语文本和标点符号，不支持其他语言或表情符号"_qs;
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, text);
        QFETCH(QString, toast);
        const ShownToasts toasts;
        checkAndWait(text);
        QCOMPARE(toasts.shown(), QStringList {toast});
        // The refusal happens in the controller, before any request is made.
        QVERIFY(m_app->server.requestsTo(checkPath).isEmpty());
        // The refused text stays exactly as entered, blanks and line breaks included, so the user
        // can correct it.
        QCOMPARE(m_controller->inputText(), text);
    }

    // The development server's graded sentence, end to end.
    void sampleSentence()
    {
        QVERIFY(m_app->server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        const ShownToasts toasts;
        // The blanks and the line break around the sentence must be gone from the request: the
        // body below holds the bare sentence.
        checkAndWait(u"  " + checkSample + u"\n");
        QVERIFY(m_app->lastBody(checkPath) == (Json {{"russianText", checkSample.toStdString()}}));
        QCOMPARE(toasts.shown(), QStringList {u"成功:文本检查完成"_qs});
        QVERIFY(m_controller->showResult());
        const TextCheckData &data = *m_controller->checkResult();
        QCOMPARE(data.correctedText, u"Я учу русский язык каждый день."_qs);
        // The statistics hold one count per list, with the two list names as keys.
        QCOMPARE(m_controller->getErrorStatistics(), (QVariantMap {{u"grammar"_qs, 1}, {u"spelling"_qs, 1}}));
        QCOMPARE(m_controller->getScoreColor(), QColor(u"#FFC107"_qs));
        // The row order is fixed, and the indexes below depend on it: 0 is the score, 5 and 6 are
        // the errors with grammar first, and 8 to 10 are the suggestions.
        QCOMPARE(kindsOf(m_controller->resultRows()),
            (QStringList {u"score"_qs, u"statistics"_qs, u"comment"_qs, u"corrected"_qs, u"errorsHead"_qs, u"error"_qs,
                u"error"_qs, u"suggestionsHead"_qs, u"suggestion"_qs, u"suggestion"_qs, u"suggestion"_qs}));
        const TextCheckRow &score = m_controller->resultRows().at(0);
        QCOMPARE(score.scoreText, u"73"_qs); // 72.5, half away from zero
        QCOMPARE(score.grade, u"中等"_qs);
        QCOMPARE(m_controller->resultRows().at(6).errorText, u"руский"_qs);
        QCOMPARE(m_controller->resultRows().at(6).kindLabel, u"拼写错误"_qs);
        // Suggestions are numbered from 1, so the third one, in row 10, carries 3.
        QCOMPARE(m_controller->resultRows().at(10).number, 3);

        m_controller->copyCorrectedText();
        // Exactly one entry, so the check itself put nothing on the clipboard.
        QCOMPARE(m_copied->texts, QStringList {data.correctedText});
    }

    // A decoded answer without a result gives one toast, the server's message. When there is no
    // response at all, two follow in a fixed order: the service's detailed reason, then the
    // controller's general 文本检查失败.
    void failedChecks_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QStringList>("toasts");
        // Success without data leaves nothing to show, so the controller treats it as a failure
        // and shows the message as an error.
        QTest::addRow("success without data")
            << Reply::json(R"({"success": true, "message": "没有结果"})") << QStringList {u"错误:没有结果"_qs};
        QTest::addRow("refused: its message once") << Reply::json(R"({"success": false, "message": "今日次数已用完"})")
                                                   << QStringList {u"错误:今日次数已用完"_qs};
        QTest::addRow("server error") << Reply::json(
            "{}", 500) << QStringList {u"错误:文本检查失败: 服务器错误（HTTP 500）"_qs, u"错误:文本检查失败"_qs};
        QTest::addRow("undecodable") << Reply::json(R"({"success": true, "data": {"overallScore": "高"}})")
                                     << QStringList {u"错误:文本检查异常: 字段 \"overallScore\" 类型错误，应为数字"_qs,
                                            u"错误:文本检查失败"_qs};
    }
    void failedChecks()
    {
        QFETCH(Reply, reply);
        QFETCH(QStringList, toasts);
        m_app->server.setReply(checkPath, reply);
        const ShownToasts shown;
        checkAndWait(checkSample);
        QCOMPARE(shown.shown(), toasts);
        QVERIFY(!m_controller->showResult());
        QVERIFY(!m_controller->checkResult());
        QCOMPARE(m_controller->resultRows().count(), 0);
        // A failed check keeps the input, so it can be repeated without typing it again.
        QCOMPARE(m_controller->inputText(), checkSample);
    }

    // A new check hides the last result at once; clearing drops the answer
    // of the check on its way.
    void clearingDropsTheAnswer()
    {
        // A first result has to be on show, or the checks that the second run hides it would prove
        // nothing.
        serve(R"({"overallScore": 95})");
        checkAndWait(checkSample);
        QVERIFY(m_controller->showResult());

        // The delay keeps the second check open long enough for the clearing to happen before its
        // answer arrives.
        m_app->server.setReply(
            checkPath, {.body = R"({"success": true, "data": {"overallScore": 40}})", .delayMs = 300});
        m_controller->executeCheckText();
        // No event loop runs between the call and these checks, so executeCheckText itself must
        // have set the flag and dropped the old result and rows.
        QVERIFY(m_controller->isChecking());
        QVERIFY(!m_controller->showResult());
        QVERIFY(!m_controller->checkResult());
        QCOMPARE(m_controller->resultRows().count(), 0);

        // Created only now, so the success toast of the first check is not recorded.
        const ShownToasts toasts;
        m_controller->executeClearInput();
        QVERIFY(!m_controller->isChecking());
        QCOMPARE(m_controller->inputText(), QString());
        // Two requests counting the first check. Waiting for the second shows that it really
        // reached the server, so there is an answer to drop.
        QTRY_COMPARE(m_app->server.requestsTo(checkPath).size(), 2);
        // Longer than the 300 ms delay of the reply. Without this wait the checks below could pass
        // simply because the answer had not come yet.
        QTest::qWait(500);
        QVERIFY(!m_controller->showResult());
        QVERIFY(!m_controller->checkResult());
        // An accepted late answer would also add a toast, so the list must hold the clearing's
        // toast alone.
        QCOMPARE(toasts.shown(), QStringList {u"成功:已清空"_qs});
    }

    // The shown number is rounded, but colour and grade follow the exact score: 89.6 is shown as
    // 90 and still graded 良好, while 90.0 is 优秀. The fraction is the score divided by 100 and
    // limited to 0 through 1, so 120 gives 1.0 although the text still says 120.
    void bands_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<double>("fraction");
        QTest::addRow("89.6") << 89.6 << u"90"_qs << u"#8bc34a"_qs << u"良好"_qs << 0.896;
        QTest::addRow("90") << 90.0 << u"90"_qs << u"#4caf50"_qs << u"优秀"_qs << 0.9;
        QTest::addRow("79.99") << 79.99 << u"80"_qs << u"#ffc107"_qs << u"中等"_qs << 0.7999;
        QTest::addRow("60") << 60.0 << u"60"_qs << u"#ff9800"_qs << u"及格"_qs << 0.6;
        QTest::addRow("59.99") << 59.99 << u"60"_qs << u"#f44336"_qs << u"需要改进"_qs << 0.5999;
        QTest::addRow("above 100") << 120.0 << u"120"_qs << u"#4caf50"_qs << u"优秀"_qs << 1.0;
        // Halves round away from zero on the negative side too, so -0.5 is shown as -1, while the
        // fraction stops at 0.
        QTest::addRow("negative") << -0.5 << u"-1"_qs << u"#f44336"_qs << u"需要改进"_qs << 0.0;
    }
    void bands()
    {
        QFETCH(double, score);
        QFETCH(QString, shown);
        QFETCH(QString, color);
        QFETCH(QString, grade);
        QFETCH(double, fraction);
        TextCheckData data;
        data.overallScore = score;
        // Builds the rows straight from the data, without controller or server. The score row
        // comes first even when only the score is set.
        const TextCheckRow row = TextCheckView::rows(data).first();
        QCOMPARE(row.scoreText, shown);
        // QColor::name gives lower-case hex digits, which is why the table's colours are written
        // that way.
        QCOMPARE(row.color.name(), color);
        QCOMPARE(row.grade, grade);
        // QCOMPARE allows doubles a tiny relative difference, so 89.6 / 100 need not match 0.896
        // to the last bit.
        QCOMPARE(row.fraction, fraction);
    }

    // An error's label comes from its errorType, but the counts come from the list it arrived in.
    // The two may therefore disagree, as in the first row: labelled 语法错误, counted as spelling.
    void errorKinds_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("grammar");
        QTest::addColumn<int>("spelling");
        QTest::addRow("spelling without a type: tagged grammar, counted as spelling")
            << QByteArray(R"({"spellingErrors": [{"errorText": "руский"}]})") << QStringList {u"语法错误"_qs} << 0 << 1;
        QTest::addRow("another kind") << QByteArray(R"({"grammarErrors": [{"errorType": "punctuation"}]})")
                                      << QStringList {u"其他"_qs} << 1 << 0;
        // "Grammar" with a capital is not the known type and falls to 其他, yet it still counts as
        // one grammar error because of its list.
        QTest::addRow("kinds compared exactly") << QByteArray(
            R"({"grammarErrors": [{"errorType": "Grammar"}], "spellingErrors": [{"errorType": "spelling"}]})")
                                                << QStringList {u"其他"_qs, u"拼写错误"_qs} << 1 << 1;
        QTest::addRow("no errors") << QByteArray("{}") << QStringList() << 0 << 0;
    }
    void errorKinds()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, labels);
        QFETCH(int, grammar);
        QFETCH(int, spelling);
        serve(data.constData());
        checkAndWait(checkSample);
        QStringList shown;
        bool noErrorsCard = false;
        for (const TextCheckRow &row : m_controller->resultRows().items()) {
            if (row.kind == u"error")
                shown.append(row.kindLabel);
            noErrorsCard = noErrorsCard || row.kind == u"noErrors";
        }
        QCOMPARE(shown, labels);
        // The card for a clean text appears exactly when there are no error rows, never beside
        // one.
        QCOMPARE(noErrorsCard, labels.isEmpty());
        const TextCheckRow &score = m_controller->resultRows().at(0);
        // Only the sum is checked on the score row; the split into the two kinds is checked on the
        // statistics below.
        QCOMPARE(score.grammarCount + score.spellingCount, grammar + spelling);
        QCOMPARE(
            m_controller->getErrorStatistics(), (QVariantMap {{u"grammar"_qs, grammar}, {u"spelling"_qs, spelling}}));
    }

    // Empty comment and suggestions have no card; the corrected text always
    // has one, and an empty one leaves the clipboard alone.
    void optionalCards()
    {
        serve(R"({"correctedText": "", "overallComment": "", "suggestions": []})");
        checkAndWait(checkSample);
        QCOMPARE(kindsOf(m_controller->resultRows()),
            (QStringList {u"score"_qs, u"statistics"_qs, u"corrected"_qs, u"noErrors"_qs}));
        // Created after the check, so the list holds only what the copy attempt shows.
        const ShownToasts toasts;
        m_controller->copyCorrectedText();
        QVERIFY(m_copied->texts.isEmpty());
        QCOMPARE(toasts.shown(), QStringList {u"提示:没有可复制的内容"_qs});
    }

    // Requires a contrast ratio of at least 4.5 between each adjusted colour and the card, in both
    // light and dark mode. On a card of luminance 1 the text may reach about 0.183, since 1.05 /
    // 0.233 is 4.5; on a card of luminance 0 it needs at least 0.175.
    void readableColours()
    {
        for (const char *band : {"#4CAF50", "#8BC34A", "#FFC107", "#FF9800", "#F44336", "#9E9E9E", "#6849DD"}) {
            for (const bool dark : {false, true}) {
                const QColor card = TextCheckColors::cardColor(dark);
                const QColor text = TextCheckView::readableOn(QColor(QString::fromLatin1(band)), card);
                // Relative luminance: each sRGB channel is made linear first, then weighted, with
                // green counting most.
                const auto luminance = [](const QColor &c) {
                    const auto channel
                        = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
                    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
                };
                // The text may be darker or lighter than the card, so the ratio below puts the
                // larger luminance on top.
                const double a = luminance(text), b = luminance(card);
                QVERIFY2((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 4.5, band);
            }
        }
    }
};

// The page over its controller: the input card and buttons by keyboard, the
// result rows, plain server text and clearing.
class TestTextCheckPage : public QObject
{
    Q_OBJECT
    using Reply = FakeHttpServer::Reply;

    std::unique_ptr<DesignFixture> m_fixture;
    std::unique_ptr<FakeAppServer> m_app;
    // Not deleted by this class: init puts it in the Registry and cleanup takes it out, after
    // which the pointer is cleared.
    TextCheckController *m_controller = nullptr;

    // Tall enough that every row of a short result is built.
    static QmlWindow pageWindow()
    {
        // The QML names no controller, so the one from init must already be in the Registry when
        // the window is built.
        return QmlWindow("import Queyan.TextCheck\nWindow { width: 800; height: 2000\n"
                         "TextCheckPage { anchors.fill: parent } }");
    }
    // One entry for each item that exists at the moment. A list view builds only the rows near its
    // visible part, so a missing text may just be scrolled away.
    static QStringList texts(const QmlWindow &window, const QString &name)
    {
        QStringList found;
        for (QQuickItem *item : QmlWindow::itemsNamed(window.window()->contentItem(), name))
            found.append(item->property("text").toString());
        return found;
    }

private Q_SLOTS:
    void init()
    {
        // Comes first so that warnings during the rest of init count as well. Qt Test forgets the
        // pattern after each test function, so it has to be set again every time.
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_fixture = std::make_unique<DesignFixture>(QString::fromLatin1(QTest::currentTestFunction()));
        QVERIFY(m_fixture->start(false));
        m_app = std::make_unique<FakeAppServer>();
        m_controller = Registry::instance().put<TextCheckController>(new TextCheckController);
        m_controller->setApi(TextCheckApiService(m_app->http.get()));
    }
    void cleanup()
    {
        // The controller goes before the server whose client it uses. Each test's window is a
        // local of the test function and is already closed by then.
        Registry::instance().remove<TextCheckController>();
        m_controller = nullptr;
        m_app.reset();
        m_fixture.reset();
    }

    void checkByKeyboard()
    {
        QVERIFY(m_app->server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        const QmlWindow window = pageWindow();
        QVERIFY(window.ok());
        QQuickItem *input = window.find("textCheckInput");
        // Key events go to the item with focus, and the Tab order below starts from this field.
        input->forceActiveFocus();
        // Two typed keys prove the way from keyboard to controller; the Cyrillic sample is then
        // set as a property.
        QTest::keyClick(window.window(), 'O');
        QTest::keyClick(window.window(), 'k');
        QTRY_COMPARE(m_controller->inputText(), u"Ok"_qs);
        input->setProperty("text", checkSample);
        QCOMPARE(m_controller->inputText(), checkSample);
        QTest::keyClick(window.window(), Qt::Key_Tab); // out of the field, to the check button
        QTest::keyClick(window.window(), Qt::Key_Return);
        QTRY_VERIFY(m_controller->showResult());
        // Polled, because the rows' items may be built only after the controller has its result.
        QTRY_COMPARE(texts(window, u"textCheckScoreText"_qs), QStringList {u"73"_qs});
        QCOMPARE(texts(window, u"textCheckKindLabel"_qs), (QStringList {u"语法错误"_qs, u"拼写错误"_qs}));
        QCOMPARE(texts(window, u"textCheckCorrectedText"_qs), QStringList {u"Я учу русский язык каждый день."_qs});

        // Focus is still on the check button, so one more Tab reaches the clear button.
        QTest::keyClick(window.window(), Qt::Key_Tab); // the clear button
        QTest::keyClick(window.window(), Qt::Key_Space);
        QTRY_VERIFY(!m_controller->showResult());
        // The clearing must come back from the controller into the field, which had its text set
        // from outside.
        QCOMPARE(input->property("text").toString(), QString());
        QTRY_VERIFY(QmlWindow::itemsNamed(window.window()->contentItem(), u"textCheckScoreCard"_qs).isEmpty());
    }

    // Markup from the server is shown as it came, never rendered.
    void serverTextIsPlain()
    {
        // Puts a different tag into each text field the page shows, so every field is tested with
        // markup of its own.
        m_app->server.setReply(checkPath,
            Reply::json(R"({"success": true, "data": {"correctedText": "<b>Да</b>", "overallComment": "<i>ok</i>",
                "grammarErrors": [{"errorText": "<img src=x>", "correction": "<u>y</u>", "description": "<a href=x>z</a>"}],
                "suggestions": ["<h1>s</h1>"]}})"));
        const QmlWindow window = pageWindow();
        m_controller->updateInput(checkSample);
        m_controller->executeCheckText();
        QTRY_VERIFY(m_controller->showResult());
        QTRY_COMPARE(texts(window, u"textCheckCorrectedText"_qs), QStringList {u"<b>Да</b>"_qs});
        // The text property holds the markup whether or not it is rendered, so comparing texts is
        // not enough; textFormat decides.
        const auto allPlain = [&](const QStringList &names) {
            for (const QString &name : names) {
                const QList<QQuickItem *> items = QmlWindow::itemsNamed(window.window()->contentItem(), name);
                // No item means no proof. Returning false also lets the caller poll until the
                // items are built.
                if (items.isEmpty())
                    return false;
                for (QQuickItem *item : items) {
                    if (item->property("textFormat").toInt() != int(Qt::PlainText))
                        return false;
                }
            }
            return true;
        };
        QVERIFY(allPlain({u"textCheckCorrectedText"_qs, u"textCheckComment"_qs, u"textCheckErrorText"_qs,
            u"textCheckCorrection"_qs, u"textCheckDescription"_qs}));
        // Only the rows on screen are built: the suggestion is further down.
        QMetaObject::invokeMethod(window.find("textCheckList"), "positionViewAtEnd");
        // Scrolling builds the last rows only after a moment, hence the polling.
        QTRY_VERIFY(allPlain({u"textCheckSuggestionText"_qs}));
        QCOMPARE(texts(window, u"textCheckSuggestionText"_qs), QStringList {u"<h1>s</h1>"_qs});
    }
};

QY_REGISTER_TEST(TestTextCheckService);
QY_REGISTER_TEST(TestTextCheckController);
QY_REGISTER_TEST(TestTextCheckPage);
#include "tst_text_check.moc"
