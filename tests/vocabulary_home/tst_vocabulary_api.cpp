/*
 * Runs VocabularyApi against a local fake HTTP server and checks both directions of the traffic.
 * One table pins the path, method and JSON body that a call sends; the others feed in crafted
 * answers and check what the caller gets back. The tests share one fake server, rebuilt for every
 * row, and follow the same order: set the reply for a path, make the call, wait for the coroutine,
 * then look at the request or the result. Answer parsing differs by endpoint: saving needs a real
 * boolean, records are checked member by member, and a book's word page is read leniently.
 */
#include "domain/learning/learning_mode.h"
#include "domain/learning/vocabulary_api.h"
#include "fake_app_server.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>

#include <functional>

// Lets a callable be stored in a QVariant, which is how Qt Test keeps table cells. Without it
// neither addColumn nor QFETCH could handle the "call" column.
Q_DECLARE_METATYPE(std::function<void(const VocabularyApi &)>)

using Call = std::function<void(const VocabularyApi &)>;

// What each endpoint posts, and how its answer is read.
class TestVocabularyApi : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_fake;

private Q_SLOTS:
    // Qt Test runs this before every data row, not once per table, so the request counts and
    // canned replies of one row cannot leak into the next.
    void init() { m_fake = std::make_unique<FakeAppServer>(); }
    void cleanup() { m_fake.reset(); }

    // Each row holds a deferred call, the path it must reach and the exact body it must post. The
    // calls run later, in requestBodies, once that row's server is up.
    void requestBodies_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // Builds the call for one mode. The inner lambda copies the mode because it is stored in
        // the table and runs long after this function has returned.
        const auto records = [](LearningMode mode) {
            return Call([mode](const VocabularyApi &api) {
                QCoro::waitFor(api.getLearningRecords(LearningModes::wireName(mode)));
            });
        };
        const QString recordsPath = QStringLiteral("/api/learning/records");
        QTest::addRow("records, traditional") << records(LearningMode::traditional) << recordsPath
                                              << QByteArray("{\"learningMode\":\"traditional\"}");
        // The name on the wire differs from the enumerator for two modes: wordFlashcard travels as
        // "flashcard" and sentenceFlashcard, in the next row, as "combined".
        QTest::addRow("records, word flashcard") << records(LearningMode::wordFlashcard) << recordsPath
                                                 << QByteArray("{\"learningMode\":\"flashcard\"}");
        QTest::addRow("records, sentence flashcard") << records(LearningMode::sentenceFlashcard) << recordsPath
                                                     << QByteArray("{\"learningMode\":\"combined\"}");
        QTest::addRow("records, progressive") << records(LearningMode::progressive) << recordsPath
                                              << QByteArray("{\"learningMode\":\"progressive\"}");
        QTest::addRow("words")
            << Call([](const VocabularyApi &api) {
                   // The argument order is not the body order: the goal 20 comes first here but
                   // third in the JSON, and the book id comes last here but first there.
                   QCoro::waitFor(api.getLearningWords(20, QStringLiteral("combined"), true, QStringLiteral("b1")));
               })
            << QStringLiteral("/api/learning/words")
            << QByteArray("{\"wordbookId\":\"b1\",\"learningMode\":\"combined\",\"learningGoal\":20,\"review\":true}");
        QTest::addRow("update records")
            << Call([](const VocabularyApi &api) {
                   // The two lists are paired by position, so w1 is reported right and w2 wrong.
                   // Unequal values in correctList would expose a reversed list.
                   QCoro::waitFor(api.updateLearningRecords({true, false}, QStringLiteral("progressive"), false,
                                                            {QStringLiteral("w1"), QStringLiteral("w2")},
                                                            QStringLiteral("b1")));
               })
            << QStringLiteral("/api/learning/updateRecords")
            << QByteArray("{\"wordbookId\":\"b1\",\"learningMode\":\"progressive\",\"wordIds\":[\"w1\",\"w2\"],"
                          "\"correctList\":[true,false],\"review\":false}");
        QTest::addRow("slash words")
            << Call([](const VocabularyApi &api) {
                   QCoro::waitFor(api.slashWords(QStringLiteral("b1"), QStringLiteral("flashcard"), {QStringLiteral("w9")}));
               })
            << QStringLiteral("/api/learning/slashWords")
            << QByteArray("{\"wordbookId\":\"b1\",\"learningMode\":\"flashcard\",\"wordIds\":[\"w9\"]}");
        const QString wordsPath = QStringLiteral("/api/wordbooks/words");
        // Page 2 and size 30 differ on purpose, as two adjacent integers could be swapped without
        // any type error.
        QTest::addRow("book words, no keyword")
            << Call([](const VocabularyApi &api) { QCoro::waitFor(api.getWordbookWords(QStringLiteral("b1"), 2, 30)); })
            << wordsPath << QByteArray("{\"wordbookId\":\"b1\",\"page\":2,\"pageSize\":30}");
        // A null string passed as the keyword must give the same members as leaving the argument
        // out: no "keyword" at all, rather than an empty one.
        QTest::addRow("book words, empty keyword")
            << Call([](const VocabularyApi &api) {
                   QCoro::waitFor(api.getWordbookWords(QStringLiteral("b1"), 1, 20, QString()));
               })
            << wordsPath << QByteArray("{\"wordbookId\":\"b1\",\"page\":1,\"pageSize\":20}");
        // The dump writes Cyrillic as plain UTF-8 instead of escapes, so the expected text can
        // contain the word itself.
        QTest::addRow("book words, keyword")
            << Call([](const VocabularyApi &api) {
                   QCoro::waitFor(api.getWordbookWords(QStringLiteral("b1"), 1, 20, QStringLiteral("дом")));
               })
            << wordsPath << QByteArray("{\"wordbookId\":\"b1\",\"page\":1,\"pageSize\":20,\"keyword\":\"дом\"}");
        QTest::addRow("delete")
            << Call([](const VocabularyApi &api) { QCoro::waitFor(api.deleteWordbook(QStringLiteral("b7"))); })
            << QStringLiteral("/api/wordbooks/delete") << QByteArray("{\"wordbookId\":\"b7\"}");
    }
    // Replays one row and compares the single recorded request with the expected text. The
    // expected members are not in alphabetical order, so the comparison also relies on a JSON type
    // that keeps insertion order; one that sorts its keys would fail here.
    void requestBodies()
    {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // The answer has no data because its content is ignored here; it just lets the call
        // finish.
        m_fake->server.setReply(path, FakeHttpServer::Reply::json("{\"code\":2000,\"data\":null}"));
        // The temporary api object lives until the end of this statement. That is long enough,
        // because the stored lambda blocks in waitFor until the coroutine is done.
        call(VocabularyApi(m_fake->http.get()));
        const QList<FakeHttpServer::Request> requests = m_fake->server.requestsTo(path);
        // Must come before constFirst below: a failed QCOMPARE leaves the function, so an empty
        // list is not dereferenced.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.constFirst().method, QStringLiteral("POST"));
        // Member order and kinds as written: 20 stays an integer, true a boolean.
        QCOMPARE(QByteArray::fromStdString(m_fake->lastBody(path).dump()), body);
    }

    // A save counts only when "data" is the boolean true, whatever the code.
    void savedOnlyWhenDataTrue_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addRow("true") << QByteArray("{\"code\":2000,\"data\":true}") << true;
        QTest::addRow("false with 2000") << QByteArray("{\"code\":2000,\"data\":false}") << false;
        QTest::addRow("missing") << QByteArray("{\"code\":2000}") << false;
        // Neither the text "true" nor the number 1 is converted to a boolean, although both would
        // pass a loose truth test.
        QTest::addRow("text true") << QByteArray("{\"code\":2000,\"data\":\"true\"}") << false;
        QTest::addRow("number 1") << QByteArray("{\"code\":2000,\"data\":1}") << false;
        // The reverse of the 2000 row with false: code 5000 does not cancel a save whose data is
        // true.
        QTest::addRow("true with another code") << QByteArray("{\"code\":5000,\"data\":true}") << true;
    }
    void savedOnlyWhenDataTrue()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, saved);
        const QString path = QStringLiteral("/api/learning/updateRecords");
        m_fake->server.setReply(path, FakeHttpServer::Reply::json(answer));
        const VocabularyApi api(m_fake->http.get());
        const ApiResult<bool> result = QCoro::waitFor(
            api.updateLearningRecords({true}, QStringLiteral("traditional"), false, {QStringLiteral("w1")}, QStringLiteral("b1")));
        // The pointer is tested first because an answer without a usable boolean may carry no
        // data. Both that case and an explicit false count as not saved.
        QCOMPARE(result.data() != nullptr && *result.data(), saved);
    }

    // Records whose members have the wrong kind are left out; integers and
    // reals stay apart.
    void strictRecords_data()
    {
        // Holds one raw JSON member, which strictRecords splices into a record, so kinds such as
        // 300 and 300.0 reach the parser exactly as typed.
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<bool>("kept");
        QTest::addRow("integer total") << QByteArray("\"totalCount\":300") << true;
        QTest::addRow("real total") << QByteArray("\"totalCount\":300.0") << false;
        QTest::addRow("text index") << QByteArray("\"lastLearnedIndex\":\"3\"") << false;
        // Null is accepted like a missing member, unlike the text "3" in the row above, which
        // costs the record its place.
        QTest::addRow("null index") << QByteArray("\"lastLearnedIndex\":null") << true;
        QTest::addRow("review ids no list") << QByteArray("\"reviewWordIds\":\"w1\"") << false;
        QTest::addRow("count as number") << QByteArray("\"learnedCount\":12") << true;
        // The integer rule for totalCount does not extend to the nested word count: 120.0 is
        // accepted there, while 300.0 drops the record above.
        QTest::addRow("real word count") << QByteArray("\"wordbook\":{\"wordbookId\":\"b\",\"wordCount\":120.0}") << true;
        QTest::addRow("word book no object") << QByteArray("\"wordbook\":\"b\"") << false;
    }
    void strictRecords()
    {
        QFETCH(QByteArray, member);
        QFETCH(bool, kept);
        const QString path = QStringLiteral("/api/learning/records");
        // Record "a" carries the member under test and record "z" is plain and valid. A bad member
        // must cost just its own record, so the list shrinks from 2 to 1 and the answer as a whole
        // still succeeds.
        m_fake->server.setReply(path, FakeHttpServer::Reply::json(
                                          "{\"code\":2000,\"data\":[{\"wordbookId\":\"a\"," + member + "},{\"wordbookId\":\"z\"}]}"));
        const ApiResult<QList<LearningRecordBean>> result
            = QCoro::waitFor(VocabularyApi(m_fake->http.get()).getLearningRecords(QStringLiteral("traditional")));
        QVERIFY(result.isSuccess());
        QVERIFY(result.data());
        QCOMPARE(result.data()->size(), kept ? 2 : 1);
        // With one record left this proves that "a" was dropped and not "z"; with two it proves
        // that the order was kept.
        QCOMPARE(result.data()->constLast().wordbookId, std::optional(QStringLiteral("z")));
    }

    // A book's word page is read leniently: only a code other than 2000
    // refuses, the success flag is not consulted, a page that cannot be read
    // says why, and an answer without "data" has no page.
    void bookWordsAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("words"); // -1: no page
        QTest::addColumn<QString>("error");
        const QByteArray page = R"({"words":[{"wordId":"w1","word":"дом"}],"totalCount":1})";
        QTest::addRow("no code") << "{\"data\":" + page + "}" << true << 1 << QString();
        // The flag says failure and the code says 2000; the code wins, and the page with its one
        // word is delivered.
        QTest::addRow("success false, code 2000") << R"({"success":false,"code":2000,"data":)" + page + "}" << true << 1
                                                  << QString();
        QTest::addRow("no data") << QByteArray(R"({"code":2000,"message":"ok","total":3})") << true << -1 << QString();
        QTest::addRow("null data") << QByteArray(R"({"code":2000,"data":null})") << true << -1 << QString();
        // A readable page is included on purpose: once the code refuses, the page must not be
        // handed out, and no parse error is reported either.
        QTest::addRow("refused") << R"({"code":4001,"message":"无权访问","data":)" + page + "}" << false << -1
                                 << QString();
        // The text "2000" is not the number 2000, so it counts as another code and refuses.
        QTest::addRow("code as text") << R"({"code":"2000","data":)" + page + "}" << false << -1 << QString();
        // The request still counts as successful here; the fault shows in dataError alone. In the
        // next row the whole answer is no object, and then success is false as well.
        QTest::addRow("data not an object") << QByteArray(R"({"code":2000,"data":[1]})") << true << -1
                                            << u"data 不是对象"_qs;
        QTest::addRow("not an object") << QByteArray("[1,2]") << false << -1 << u"返回的不是 JSON 对象"_qs;
    }
    void bookWordsAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(int, words);
        QFETCH(QString, error);
        const QString path = QStringLiteral("/api/wordbooks/words");
        m_fake->server.setReply(path, FakeHttpServer::Reply::json(body));
        const VocabularyApi api(m_fake->http.get());
        const auto result = QCoro::waitFor(api.getWordbookWords(QStringLiteral("b1"), 1, 20));
        QCOMPARE(result.isSuccess(), success);
        QCOMPARE(result.dataError(), error);
        // Two layers can be empty: the data pointer, and the optional page behind it. Both are
        // folded into -1, which keeps a missing page apart from a page with zero words.
        const bool hasPage = result.data() && result.data()->has_value();
        QCOMPARE(hasPage ? int((*result.data())->words.size()) : -1, words);
    }
};

QY_REGISTER_TEST(TestVocabularyApi);
#include "tst_vocabulary_api.moc"
