/*
 * Checks DeclensionService::analyze() on its own, without the controller, against a scripted
 * server and a fake clock. startAnalysis() launches the coroutine and hands back a shared slot for
 * its result; analyzed() adds a bounded wait, while timeOut() takes the slot itself so that it can
 * move the clock while the query runs. A failed query is judged by its error text, its toast and
 * its log line; a pronoun known to PronounDeclensionData succeeds in the same situation, from the
 * local table and without a toast. The table and truncate() are also tested directly.
 */
#include "domain/morphology/declension_service.h"
#include "domain/morphology/pronoun_declension_data.h"
#include "fake_morphology_server.h"
#include "language_tools_fixture.h"
#include "test_support.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace DeclensionServiceTest {
using namespace LanguageToolsTest;
// Fixes the order in which the forms column of answers_data() must list its texts.
QStringList formsOf(const Cases &cases)
{
    return {cases.nominative, cases.genitive, cases.dative, cases.accusative, cases.instrumental, cases.prepositional};
}

// Expected where the server gives no usable message of its own, as with null data or a 404 whose
// error holds only details.
const QString serviceFailed = u"变格查询失败"_qs;

using Analysis = std::shared_ptr<std::optional<Result<AnalysisData>>>;

// Starts a query; its result lands in the answer once it ends.
Analysis startAnalysis(const QString &word)
{
    // Shared by the coroutine and the caller: if analyzed() gives up first, a late result still
    // has somewhere to land.
    auto answer = std::make_shared<std::optional<Result<AnalysisData>>>();
    // The word and the slot are parameters, not captures: parameters are copied into the
    // coroutine's frame, while captures would go with the temporary lambda at the end of the
    // statement, before a suspended query resumes. The task starts at once, so nobody has to await
    // it.
    [](QString asked, Analysis into) -> QCoro::Task<> {
        into->emplace(co_await DeclensionService::instance().analyze(asked));
    }(word, answer);
    return answer;
}

Result<AnalysisData> analyzed(const QString &word)
{
    const Analysis answer = startAnalysis(word);
    // Runs the event loop, which the network reply needs, until the result is there or patienceMs
    // is over. The text of the failure below then tells a query that did not end from the
    // service's own failures.
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, TestSupport::patienceMs))
        return Result<AnalysisData>::failure(u"no answer"_qs);
    return **answer;
}
} // namespace DeclensionServiceTest

using namespace DeclensionServiceTest;

// The declension query's client: what it sends of a word, both answer
// shapes, every failure with its log line and toast, the pronoun table
// standing in, and the 10 s bound of the whole exchange.
class TestDeclensionService : public QObject
{
    Q_OBJECT
    using Reply = FakeHttpServer::Reply;

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeMorphologyServer> m_morphology;

    FakeHttpServer &server() { return m_morphology->server; }
    QList<FakeHttpServer::Request> analyzeRequests() const
    {
        return m_morphology->server.requestsTo(u"/api/analyze"_qs);
    }

private Q_SLOTS:
    void init()
    {
        m_clock = laterClock();
        m_morphology = std::make_unique<FakeMorphologyServer>();
    }
    void cleanup()
    {
        m_morphology.reset();
        m_clock.reset();
    }

    // What is sent of a word, or why nothing is.
    void cleaning_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("sent"); // empty: nothing is sent
        QTest::addColumn<QString>("refusal"); // the failure when nothing is sent
        QTest::addRow("quotes and a stress mark") << u"«до́ма»"_qs << u"дома"_qs << QString();
        QTest::addRow("the first run only") << u"Сергей Петрович"_qs << u"Сергей"_qs << QString();
        QTest::addRow("a hyphen is kept") << u"северо-запад"_qs << u"северо-запад"_qs << QString();
        // An apostrophe and an acute are dropped without ending the run, so до and м join to дом;
        // a space does end it, as in the row with two words above.
        QTest::addRow("apostrophes and an acute") << u" ’до´м’! "_qs << u"дом"_qs << QString();
        // Nothing Cyrillic is left, so the refusal is that of an empty word.
        QTest::addRow("Latin letters") << u"house"_qs << QString() << u"单词不能为空"_qs;
        QTest::addRow("punctuation only") << u"?!…"_qs << QString() << u"单词不能为空"_qs;
        QTest::addRow("50 letters") << QString(50, u'а') << QString(50, u'а') << QString();
        QTest::addRow("51 letters") << QString(51, u'а') << QString() << u"单词长度不能超过50个字符"_qs;
    }
    void cleaning()
    {
        QFETCH(QString, word);
        QFETCH(QString, sent);
        QFETCH(QString, refusal);
        const ShownToasts toasts;
        const Result<AnalysisData> result = analyzed(word);
        QVERIFY(!result); // nothing is scripted: even a sent word fails
        // A refusal before sending stays silent: the service gives back the error and leaves the
        // toast to its caller.
        if (sent.isEmpty()) {
            QCOMPARE(result.error(), refusal);
            QVERIFY(analyzeRequests().isEmpty());
            QVERIFY(toasts.messages().isEmpty());
            return;
        }
        const QList<FakeHttpServer::Request> requests = analyzeRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, u"POST"_qs);
        // Compared as parsed JSON, so spacing does not matter, but an extra field beside word
        // would fail.
        QVERIFY(Json::parse(requests.first().body.toStdString()) == (Json {{"word", sent.toStdString()}}));
        QVERIFY(requests.first().header("content-type").startsWith("application/json"));
        // The query must not carry the headers that tell of a session or a user.
        for (const QByteArray header : {"session-token", "userid", "app-id", "timezone"})
            QVERIFY2(!requests.first().hasHeader(header), header.constData());
    }

    // Two shapes of answer are read: the standard one, with success and data, and the flat one,
    // with cases at the top level. Rows with forms expect success; rows without expect the failure
    // text, which the toast and the log repeat.
    void answers_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QStringList>("forms"); // empty: the query fails
        QTest::addColumn<QString>("normalForm");
        QTest::addColumn<QString>("failure"); // the failure's text
        QTest::addColumn<QString>("logLine"); // a line of the log file; empty: none looked for
        QTest::addRow("standard")
            << u"стол"_qs
            << Reply::json(R"({"success": true, "data": {"original": "стол", "normal_form": "стол", "pos": "NOUN",
                 "gender": "masc", "number": "sing", "cases": {"nominative": "стол", "genitive": "стола",
                 "dative": "столу", "accusative": "стол", "instrumental": "столом", "prepositional": "столе"}}})")
            << QStringList {u"стол"_qs, u"стола"_qs, u"столу"_qs, u"стол"_qs, u"столом"_qs, u"столе"_qs} << u"стол"_qs
            << QString() << QString();
        // A true success is not enough: with null data the query fails, and the log quotes the
        // body.
        QTest::addRow("standard, null data")
            << u"стол"_qs << Reply::json(R"({"success": true, "data": null})") << QStringList() << QString()
            << serviceFailed << u"业务失败(标准结构): {\"success\": true, \"data\": null}"_qs;
        QTest::addRow("standard, refused with a message")
            << u"стол"_qs
            << Reply::json(R"({"success": false, "data": null, "error": {"message": "词不存在", "code": "E1"}})")
            << QStringList() << QString() << u"词不存在"_qs << u"业务失败(标准结构)"_qs;
        QTest::addRow("standard, data of another kind")
            << u"стол"_qs << Reply::json(R"({"success": true, "data": {"cases": {"nominative": 1}}})") << QStringList()
            << QString() << u"字段 \"nominative\" 类型错误，应为文本"_qs << QString();
        // Missing forms come out empty and do not fail the query.
        QTest::addRow("flat, cases only")
            << u"стол"_qs << Reply::json(R"({"cases": {"nominative": "стол"}})")
            << QStringList {u"стол"_qs, QString(), QString(), QString(), QString(), QString()} << QString() << QString()
            << QString();
        QTest::addRow("flat, refused") << u"стол"_qs << Reply::json(R"({"success": "yes", "cases": {}})")
                                       << QStringList() << QString() << serviceFailed << u"业务失败(扁平结构)"_qs;
        QTest::addRow("flat, cases not an object") << u"стол"_qs << Reply::json(R"({"cases": []})") << QStringList()
                                                   << QString() << u"字段 \"cases\" 类型错误，应为对象"_qs << QString();
        QTest::addRow("neither shape") << u"стол"_qs << Reply::json(R"({"result": "стол"})") << QStringList()
                                       << QString() << serviceFailed << u"未知响应结构: {\"result\": \"стол\"}"_qs;
        QTest::addRow("200, no JSON") << u"стол"_qs << Reply::json("стол") << QStringList() << QString()
                                      << u"响应不是有效的 JSON"_qs << QString();
        QTest::addRow("404 with a message") << u"стол"_qs << Reply::json(R"({"error": {"message": "not found"}})", 404)
                                            << QStringList() << QString() << u"not found"_qs << u"错误响应体: "_qs;
        QTest::addRow("404, error without a message")
            << u"стол"_qs << Reply::json(R"({"error": {"details": "x"}})", 404) << QStringList() << QString()
            << serviceFailed << QString();
        // Without JSON to take a message from, the error names the HTTP status, and the log keeps
        // the body.
        QTest::addRow("502 HTML") << u"стол"_qs
                                  << Reply {.status = 502,
                                         .body = "<html>Bad gateway</html>",
                                         .contentType = "text/html"}
                                  << QStringList() << QString() << u"变格查询失败（HTTP 502）"_qs
                                  << u"无法解析错误响应体: <html>Bad gateway</html>"_qs;
        QTest::addRow("500 for меня: the table")
            << u"меня"_qs << Reply::json(R"({"error": {"message": "boom"}})", 500)
            << QStringList {u"я"_qs, u"меня"_qs, u"мне"_qs, u"меня"_qs, u"мной"_qs, u"мне"_qs} << u"я"_qs << QString()
            << u"使用本地代词数据: меня"_qs;
        // The table steps in for a refusal under status 200 too, not just for an HTTP error. себя
        // has no nominative, which the table writes as a hyphen.
        QTest::addRow("200 refusal for себя: the table")
            << u"себя"_qs << Reply::json(R"({"result": 0})")
            << QStringList {u"-"_qs, u"себя"_qs, u"себе"_qs, u"себя"_qs, u"собой"_qs, u"себе"_qs} << u"себя"_qs
            << QString() << u"使用本地代词数据: себя"_qs;
    }
    void answers()
    {
        QFETCH(QString, word);
        QFETCH(Reply, reply);
        QFETCH(QStringList, forms);
        QFETCH(QString, normalForm);
        QFETCH(QString, failure);
        QFETCH(QString, logLine);
        m_morphology->answer(u"analyze"_qs, word, reply);
        const ShownToasts toasts;
        const TestSupport::LogMark mark;
        const Result<AnalysisData> result = analyzed(word);
        if (forms.isEmpty()) {
            QVERIFY(!result);
            QCOMPARE(result.error(), failure);
            // The same failure is worded twice: for "not found" the toast reads 变格查询异常: not found,
            // and the log 请求异常: not found.
            QCOMPARE(toasts.messages(), QStringList {u"变格查询异常: " + failure});
            QVERIFY(mark.text().contains(u"请求异常: " + failure));
        } else {
            QVERIFY2(result, qPrintable(result.error()));
            QCOMPARE(formsOf(result->cases), forms);
            QCOMPARE(result->normalForm, normalForm);
            QVERIFY(toasts.messages().isEmpty());
        }
        if (!logLine.isEmpty())
            QVERIFY2(mark.text().contains(logLine), qPrintable(mark.text()));
    }

    // The whole exchange ends after 10 s on the program's clock, whatever the server does.
    void timeOut_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("fromTable");
        QTest::addRow("not in the table") << u"стол"_qs << false;
        QTest::addRow("a pronoun") << u"меня"_qs << true;
    }
    void timeOut()
    {
        QFETCH(QString, word);
        QFETCH(bool, fromTable);
        // The answer is held back longer than the 10 s bound, so only the time-out can end the
        // query.
        m_morphology->answer(u"analyze"_qs, word, Reply {.delayMs = 12'000});
        const ShownToasts toasts;
        const Analysis running = startAnalysis(word);
        // The clock moves only once the request has arrived; moved earlier, it could run on before
        // the exchange is under way.
        QTRY_COMPARE(analyzeRequests().size(), 1);
        // One millisecond short of 10 s; the 50 ms of real waiting give a premature time-out the
        // chance to show. The step of 1 below then reaches 9,999 + 1 = 10,000.
        m_clock->advance(9'999);
        QTest::qWait(50);
        QVERIFY(!running->has_value());
        m_clock->advance(1);
        QTRY_VERIFY(running->has_value());
        const Result<AnalysisData> result = **running;
        QCOMPARE(bool(result), fromTable);
        if (fromTable) {
            QCOMPARE(result->normalForm, u"я"_qs);
            QVERIFY(toasts.messages().isEmpty());
        } else {
            QCOMPARE(result.error(), u"请求超时"_qs);
            QCOMPARE(toasts.messages(), QStringList {u"变格查询异常: 请求超时"_qs});
        }
    }

    void noServer()
    {
        // Nothing is expected to listen at this address: the connection fails before there is any
        // HTTP status.
        MorphologyService::baseUrl = u"http://127.0.0.1:9"_qs;
        const ShownToasts toasts;
        const Result<AnalysisData> result = analyzed(u"стол"_qs);
        QVERIFY(!result);
        QCOMPARE(toasts.messages(), QStringList {u"变格查询异常: " + result.error()});
        QVERIFY(result.error().contains(u"网络"));
    }

    // The table's entries in the query's shape.
    void pronounRecords()
    {
        // Spaces around the word and its capital do not matter to the lookup.
        const std::optional<AnalysisData> self = PronounDeclensionData::getAnalysisData(u" Себя "_qs);
        QVERIFY(self);
        QCOMPARE(self->normalForm, u"себя"_qs);
        QCOMPARE(self->pos, u"NPRO"_qs);
        QCOMPARE(self->cases.nominative, u"-"_qs);
        QCOMPARE(self->cases.genitive, u"себя"_qs);
        QCOMPARE(self->gender, QString());
        QCOMPARE(self->number, u"sing"_qs);
        QCOMPARE(PronounDeclensionData::getAnalysisData(u"они"_qs)->number, u"sing"_qs);
        QVERIFY(!PronounDeclensionData::getAnalysisData(u"стол"_qs));
    }

    // 500 characters pass whole; at 501 the first 500 stay and the full length follows, as
    // ...(501).
    void truncation()
    {
        QCOMPARE(DeclensionService::truncate(QString(500, u'я')), QString(500, u'я'));
        QCOMPARE(DeclensionService::truncate(QString(501, u'я')), QString(500, u'я') + u"...(501)");
    }
};

QY_REGISTER_TEST(TestDeclensionService);
#include "tst_declension_service.moc"
