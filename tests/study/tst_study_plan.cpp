/*
 * Tests the daily learning goal, the upload of a finished session and the loading of words and
 * word books. The goal tests put an SpService on a temporary database into the Registry, where the
 * goal functions find it. The other two classes give a FakeAppServer a canned reply, run the
 * coroutine to its end with QCoro::waitFor() and compare both the decoded result and the exact
 * JSON text that was sent. The helpers at the top build those replies, so a change to the envelope
 * affects both classes.
 */
#include "base/sp_service.h"
#include "domain/learning/study_plan_api.h"
#include "domain/learning/vocabulary_api.h"
#include "fake_app_server.h"
#include "domain/learning/learning_goal_service.h"
#include "domain/learning/learning_record_sync_service.h"
#include "framework/registry.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
using Reply = FakeHttpServer::Reply;

// Each path is used twice, to place the reply and to look up what was sent, so both sides stay in
// step.
const QString wordsPath = QStringLiteral("/api/learning/words");
const QString recordsPath = QStringLiteral("/api/learning/records");
const QString updatePath = QStringLiteral("/api/learning/updateRecords");

// Any code other than 2000 also turns "success" to false, while the message stays the same.
// envelope(true, 4000) thus has success false, code 4000 and data true.
QByteArray envelope(const Json &data, int code = 2000)
{
    Json answer{{"success", code == 2000}, {"message", "操作成功"}, {"code", code}};
    // A discarded value must not be inserted: dump() would write it as text that is not JSON.
    if (!data.is_discarded())
        answer["data"] = data;
    return QByteArray::fromStdString(answer.dump());
}

// Each id yields one record: "a" becomes wordId "a" with the word "слово-a".
Json wordsNamed(std::initializer_list<const char *> ids)
{
    // Starting from an explicit array makes an empty list come out as [] and not as null, which
    // the empty batch in allWordsStop_data() relies on.
    Json words = Json::array();
    for (const char *id : ids)
        words.push_back({{"wordId", id}, {"word", std::string("слово-") + id}, {"translation", "词"}});
    return words;
}

// Keeps order and repeats, so comparing the ids also reveals a wrong order or a duplicate.
QStringList idsOf(const QList<TodayWordDto> &words)
{
    QStringList ids;
    for (const TodayWordDto &word : words)
        ids << word.id;
    return ids;
}

// A data value that leaves "data" out of the envelope.
const Json noData = Json(Json::value_t::discarded);
} // namespace

// The daily goal lives in the store; out-of-bounds goals are refused.
class TestLearningGoal : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Registered in init() and not deleted by this class. The test that resets the registry early
    // does not use the pointer afterwards.
    SpService *m_store = nullptr;

private Q_SLOTS:
    void init()
    {
        m_store = new SpService(m_dir.filePath(QStringLiteral("goal.sqlite")));
        QVERIFY(m_store->init());
        Registry::instance().put<SpService>(m_store);
        // The directory belongs to the test object, so every row opens the same file. Without
        // this, the goal of 50 set in one row would still be there when the next row expects the
        // default.
        m_store->remove(QStringLiteral("daily_learning_goal"));
    }
    void cleanup() { TestSupport::resetRegistry(); }

    // A goal must lie between 5 and 400, both included, and be a multiple of 5.
    void bounds_data()
    {
        QTest::addColumn<int>("goal");
        QTest::addColumn<bool>("stored");
        QTest::addRow("lowest") << 5 << true;
        QTest::addRow("highest") << 400 << true;
        QTest::addRow("a multiple of 5") << 35 << true;
        QTest::addRow("below") << 4 << false;
        QTest::addRow("above") << 401 << false;
        // Only the upper bound can refuse 405, whereas 401 breaks both rules. In the same way 33
        // breaks only the multiple rule.
        QTest::addRow("above, a multiple of 5") << 405 << false;
        QTest::addRow("not a multiple") << 33 << false;
        QTest::addRow("zero") << 0 << false;
        // Divisible by 5, so only the lower bound can refuse it.
        QTest::addRow("negative multiple") << -5 << false;
    }
    // Sets the goal twice, first over nothing and then over 50. With 35 the readings are 20, 35
    // and 35; with the refused 33 they are 20, 20 and 50.
    void bounds()
    {
        QFETCH(int, goal);
        QFETCH(bool, stored);
        // 20 is what is read when no goal is stored.
        QCOMPARE(LearningGoalService::getDailyGoal(), 20);
        QCOMPARE(QCoro::waitFor(LearningGoalService::setDailyGoal(goal)), stored);
        QCOMPARE(LearningGoalService::getDailyGoal(), stored ? goal : 20);
        // A refused goal leaves an earlier one alone.
        QVERIFY(QCoro::waitFor(LearningGoalService::setDailyGoal(50)));
        QCOMPARE(QCoro::waitFor(LearningGoalService::setDailyGoal(goal)), stored);
        QCOMPARE(LearningGoalService::getDailyGoal(), stored ? goal : 50);
    }

    // The bounds apply when a goal is set, not when it is read, so a 3 written straight into the
    // store comes back as 3.
    void storedValueIsReadUnchecked()
    {
        m_store->setInt(QStringLiteral("daily_learning_goal"), 3);
        QCOMPARE(LearningGoalService::getDailyGoal(), 3);
        // Takes the store away in the middle of the test. 25 is a valid goal, so the refusal below
        // can only come from the missing store. cleanup() then resets the registry a second time.
        TestSupport::resetRegistry();
        QCOMPARE(LearningGoalService::getDailyGoal(), 20); // no store open
        QVERIFY(!QCoro::waitFor(LearningGoalService::setDailyGoal(25)));
    }
};

// A finished flashcard session's results go to the server.
class TestLearningRecordSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The outcome rests on "data" being the boolean true. A false, a missing value and the text
    // "yes" all count as not stored.
    void outcome_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("stored");
        QTest::addRow("stored") << Reply::json(envelope(true)) << true;
        QTest::addRow("refused by data") << Reply::json(envelope(false)) << false;
        QTest::addRow("no data") << Reply::json(envelope(noData)) << false;
        QTest::addRow("data of another kind") << Reply::json(envelope("yes")) << false;
        // The code is not examined.
        QTest::addRow("refusal code, data true") << Reply::json(envelope(true, 4000)) << true;
        // The body would mean "stored" if it were complete, so the broken transfer alone has to
        // make this false.
        QTest::addRow("cut off") << Reply{.body = envelope(true), .cutOff = true} << false;
    }
    void outcome()
    {
        QFETCH(Reply, reply);
        QFETCH(bool, stored);
        // Declared before the service, and so destroyed after it, because the service works
        // through this object's http client.
        FakeAppServer fake;
        fake.server.setReply(updatePath, reply);
        LearningRecordSyncService service(new VocabularyApi(fake.http.get()));
        // The list of outcomes runs parallel to the list of ids: w1 was right and w2 wrong.
        const bool result = QCoro::waitFor(service.saveLearningRecordLocally(
            QStringLiteral("book-7"), {true, false}, true, QStringLiteral("combined"), {u"w1"_qs, u"w2"_qs}));
        QCOMPARE(result, stored);
        // Comparing the dumped text fixes the order of the fields as well as their values.
        QCOMPARE(fake.lastBody(updatePath).dump(),
                 R"({"wordbookId":"book-7","learningMode":"combined","wordIds":["w1","w2"],"correctList":[true,false],"review":true})");
    }

    // An empty word list gives false without any request. The check covers all paths, not just the
    // one for updates.
    void noWordsSendsNothing()
    {
        FakeAppServer fake;
        LearningRecordSyncService service(new VocabularyApi(fake.http.get()));
        QVERIFY(!QCoro::waitFor(
            service.saveLearningRecordLocally(QStringLiteral("b"), {}, false, QStringLiteral("flashcard"), {})));
        QVERIFY(fake.server.requests().isEmpty());
    }
};

// Batches of words and the learner's books, as plain records.
class TestStudyPlanApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The words may come under "words" or as a bare list in "data". A total from the server wins,
    // as 40 does over two words; without one the number of words is used.
    void batch_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QStringList>("ids");
        const Json two = wordsNamed({"a", "b"});
        QTest::addRow("total from the server")
            << Reply::json(envelope({{"words", two}, {"totalCount", 40}})) << qint64(40) << QStringList{"a", "b"};
        QTest::addRow("no total: the batch") << Reply::json(envelope({{"words", two}})) << qint64(2)
                                              << QStringList{"a", "b"};
        QTest::addRow("a bare list") << Reply::json(envelope(two)) << qint64(2) << QStringList{"a", "b"};
        QTest::addRow("no data") << Reply::json(envelope(noData)) << qint64(0) << QStringList{};
        // Code 4003 also makes "success" false, yet the words are taken because they are there.
        QTest::addRow("refusal code with data is used")
            << Reply::json(envelope({{"words", two}, {"totalCount", 9}}, 4003)) << qint64(9) << QStringList{"a", "b"};
        QTest::addRow("server error") << Reply::json("oops", 500) << qint64(0) << QStringList{};
        QTest::addRow("cut off") << Reply{.body = envelope(two), .cutOff = true} << qint64(0) << QStringList{};
    }
    void batch()
    {
        QFETCH(Reply, reply);
        QFETCH(qint64, total);
        QFETCH(QStringList, ids);
        FakeAppServer fake;
        fake.server.setReply(wordsPath, reply);
        const StudyPlanApi api(fake.http.get());
        // dataOr({}) turns a failed call into an empty page, which is why the failing rows expect
        // a total of 0 and no ids.
        const TodayWordsPage page =
            QCoro::waitFor(api.getWords(QStringLiteral("book-1"), true, QStringLiteral("progressive"), 3, 25)).dataOr({});
        QCOMPARE(page.total, total);
        QCOMPARE(idsOf(page.items), ids);
        // The page number stays out of the request.
        QCOMPARE(fake.lastBody(wordsPath).dump(),
                 R"({"wordbookId":"book-1","learningMode":"progressive","learningGoal":25,"review":true})");
    }

    // The id is read from "wordId" or from "id", a null pronunciation becomes an empty string, and
    // one unreadable word does not cost the others.
    void wordFields()
    {
        FakeAppServer fake;
        const Json words = Json::array({
            {{"wordId", "w1"}, {"word", "мир"}, {"translation", "世界"}, {"pronunciation", "mir"},
             {"examples", "Мир большой."}, {"exampleTranslation", "世界很大。"}, {"partOfSpeech", "名词"}},
            {{"id", "2"}, {"word", "дом"}, {"translation", "房子"}, {"pronunciation", nullptr}},
            // A numeric id is of the wrong kind: the word is left out.
            {{"id", 3}, {"word", "кот"}, {"translation", "猫"}},
        });
        fake.server.setReply(wordsPath, Reply::json(envelope({{"words", words}})));
        const StudyPlanApi api(fake.http.get());
        const TodayWordsPage page =
            QCoro::waitFor(api.getWords(QStringLiteral("b"), false, QStringLiteral("traditional"), 1, 20)).dataOr({});
        // Checked first, since at() below needs both items to exist.
        QCOMPARE(page.items.size(), 2);
        QCOMPARE(page.items.at(0), (TodayWordDto{"w1", "мир", "世界", "mir", "Мир большой.", "世界很大。", "名词"}));
        // The part of speech is not given here and keeps its default, as it is absent from the
        // word.
        QCOMPARE(page.items.at(1), (TodayWordDto{"2", "дом", "房子", "", "", ""}));
    }

    // A caller that pages on stops once a batch brings nothing new, however
    // the server answers the repeated request.
    void allWordsStop_data()
    {
        // The scripted replies in the order in which they are to be served. "requests" then tells
        // after how many of them the loop must have ended.
        QTest::addColumn<QList<Reply>>("replies");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("requests");
        // Only a first batch without a readable answer leaves the book unknown.
        QTest::addColumn<bool>("failed");
        // The total is set apart from the ids, so a row can promise 10 words and deliver fewer.
        const auto batch = [](std::initializer_list<const char *> ids, int total) {
            return Reply::json(envelope({{"words", wordsNamed(ids)}, {"totalCount", total}}));
        };
        QTest::addRow("the same batch again") << QList<Reply>{batch({"a", "b"}, 10)} << QStringList{"a", "b"} << 2
                                              << false;
        // The promised 10 are never reached, so the empty third batch is what ends the loop.
        QTest::addRow("next words, then an empty batch")
            << QList<Reply>{batch({"a", "b"}, 10), batch({"c"}, 10), batch({}, 10)} << QStringList{"a", "b", "c"} << 3
            << false;
        // The second batch adds only c. The third holds c and a, both known, so it ends the loop
        // although it is not empty.
        QTest::addRow("overlapping batches")
            << QList<Reply>{batch({"a", "b"}, 10), batch({"b", "c"}, 10), batch({"c", "a"}, 10)}
            << QStringList{"a", "b", "c"} << 3 << false;
        // Two words and one more make the promised 3, so no third request is needed to find the
        // end.
        QTest::addRow("all of the total held")
            << QList<Reply>{batch({"a", "b"}, 3), batch({"c"}, 3)} << QStringList{"a", "b", "c"} << 2 << false;
        QTest::addRow("no answer") << QList<Reply>{Reply{.cutOff = true}} << QStringList{} << 1 << true;
        QTest::addRow("server error") << QList<Reply>{Reply::json("{}", 500)} << QStringList{} << 1 << true;
        // An error after the first batch ends the loop but is not reported as a failure, so the
        // caller gets a and b.
        QTest::addRow("a later batch fails: the words held stay")
            << QList<Reply>{batch({"a", "b"}, 10), Reply::json("{}", 500)} << QStringList{"a", "b"} << 2 << false;
        // A refusal is still a readable answer, so the list is empty while "failed" stays false.
        QTest::addRow("refused: the server's word, nothing to learn")
            << QList<Reply>{Reply::json(R"({"success":false,"code":2302,"message":"暂无","data":null})")}
            << QStringList{} << 1 << false;
    }
    void allWordsStop()
    {
        QFETCH(QList<Reply>, replies);
        QFETCH(QStringList, ids);
        QFETCH(int, requests);
        QFETCH(bool, failed);
        FakeAppServer fake;
        fake.server.setReplies(wordsPath, replies);
        // Created with new so that it can be destroyed while the task is still unfinished.
        auto *api = new StudyPlanApi(fake.http.get());
        auto task = StudyPlan::allWords(*api, QStringLiteral("b"), false, QStringLiteral("flashcard"), 20);
        delete api; // the loop keeps what it needs
        const StudyPlan::AllWords all = QCoro::waitFor(task);
        QCOMPARE(idsOf(all.words), ids);
        QCOMPARE(all.failed, failed);
        // Counts the requests because the ids alone would not show a loop that asks once too
        // often.
        QCOMPARE(fake.server.requestsTo(wordsPath).size(), requests);
    }

    void userWordbooks_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QStringList>("titles");
        // Records 1 and 4 survive. A record without a word book or with an empty id is left out,
        // while the numeric id 4 is accepted here and read as "4", unlike the numeric id of a word
        // in wordFields().
        const Json records = Json::array({
            {{"wordbookId", "1"}, {"wordbook", {{"wordbookId", "1"}, {"title", "基础俄语"}, {"category", "基础俄语"}}}},
            {{"wordbookId", "2"}},                                                    // no word book
            {{"wordbookId", "3"}, {"wordbook", {{"wordbookId", ""}, {"title", "空"}}}}, // empty id
            {{"wordbookId", "4"}, {"wordbook", {{"wordbookId", 4}, {"title", "商务"}}}},
        });
        QTest::addRow("records") << Reply::json(envelope(records)) << QStringList{"基础俄语", "商务"};
        QTest::addRow("no data") << Reply::json(envelope(noData)) << QStringList{};
        QTest::addRow("cut off") << Reply{.body = envelope(records), .cutOff = true} << QStringList{};
    }
    void userWordbooks()
    {
        QFETCH(Reply, reply);
        QFETCH(QStringList, titles);
        FakeAppServer fake;
        fake.server.setReply(recordsPath, reply);
        // The temporary api lives until the end of the full expression, which includes the wait,
        // so it outlasts the coroutine.
        const QList<WordbookBrief> books = QCoro::waitFor(StudyPlanApi(fake.http.get()).getUserWordbooks()).dataOr({});
        QStringList got;
        for (const WordbookBrief &book : books)
            got << book.title;
        QCOMPARE(got, titles);
        // The caller passes no mode; the request names "traditional" by itself.
        QCOMPARE(fake.lastBody(recordsPath).dump(), R"({"learningMode":"traditional"})");
        // Only the "records" row has books. The comparison of titles above has then already
        // established that there are two, which at(1) relies on.
        if (!books.isEmpty()) {
            QCOMPARE(books.at(0).category, std::optional<QString>(u"基础俄语"_qs));
            QCOMPARE(books.at(1).id, u"4"_qs);
            // A category that is absent stays unset and does not become an empty string.
            QVERIFY(!books.at(1).category);
        }
    }
};

// Each of the three classes is registered on its own, so a new test class here needs its own line
// as well.
QY_REGISTER_TEST(TestLearningGoal);
QY_REGISTER_TEST(TestLearningRecordSync);
QY_REGISTER_TEST(TestStudyPlanApi);
#include "tst_study_plan.moc"
