/*
 * Tests how answers travel from the data service to the server and what becomes of them when a
 * post fails. The data service collects answers and saves them as one batch;
 * LearningRecordSaveService has that batch in the store before it is posted and, at its next
 * start, resends what got no usable answer. The save tests script the server's replies in order,
 * act, and compare the posted word ids, which checks order and number of posts together. restart()
 * plays a new program start over the same store. The other tests cover loading words, recording
 * answers and building questions.
 */
#include "test_support.h"
#include "traditional_learning_fixture.h"

#include <QDeadlineTimer>

using namespace TraditionalLearning;

namespace LearningRecordSaveTest {
// Holds a single word, so that its id alone identifies the batch in the lists that postedIds()
// returns.
LearningRecordBatch batchOf(const QString &id)
{
    return {QStringLiteral("b1"), QStringLiteral("traditional"), {id}, {true}, false};
}

QStringList postedIds(const Fixture &fx)
{
    // Takes the first word id of each posted body, in posting order; a batch that was sent twice
    // therefore appears twice.
    QStringList ids;
    for (const Json &body : fx.postedRecords())
        ids << QString::fromStdString(body["wordIds"][0].get<std::string>());
    return ids;
}

// The program ends and starts again over the same store.
void restart(Fixture &fx, HttpUtils *http)
{
    // The old saver has to be really gone before the new one reads the store, so its pending
    // deletion is delivered here instead of waiting for the event loop. The HTTP client passed in
    // must outlive the new saver.
    Registry::instance().remove<LearningRecordSaveService>({}, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fx.saves = Registry::instance().put<LearningRecordSaveService>(new LearningRecordSaveService(http));
}
} // namespace LearningRecordSaveTest

using namespace LearningRecordSaveTest;

// The four-choice data: load outcomes, recorded answers, the one save and
// the statistics. Answers are dropped only once the server stored them: kept
// in the store across a restart, sent again in order, never on their way twice.
class TestTraditionalLearningData : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fx;
    std::unique_ptr<TraditionalLearningDataService> m_data;

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<Fixture>();
        m_data = std::make_unique<TraditionalLearningDataService>(m_fx->fake.http.get());
    }
    void cleanup()
    {
        // The data service goes first because it holds the HTTP client that belongs to the
        // fixture.
        m_data.reset();
        m_fx.reset();
    }

    void loadOutcome_data()
    {
        // "status" is the HTTP status and "code" the one inside the JSON body; the two vary
        // independently. "flag" names the one completion state expected to be set, and an empty
        // flag means that all three must stay off.
        QTest::addColumn<bool>("review");
        QTest::addColumn<bool>("practising");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("withWords");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("toast");
        const QString none;
        QTest::addRow("2302 review") << true << false << 200 << 2302 << none << false << false << "noReview"
                                     << "暂无到期的复习单词，稍后再来试试～";
        // The same code 2302 as in the row above counts as loaded here, without flag or toast,
        // because the batch being practised is still there to work on.
        QTest::addRow("2302 review, practising a batch") << true << true << 200 << 2302 << none << false << true
                                                         << none << none;
        QTest::addRow("2302 new words") << false << false << 200 << 2302 << none << false << false << "noLearning"
                                        << none;
        QTest::addRow("400 with message") << false << false << 200 << 400 << "今天的词学完了" << false << false
                                          << "daily" << "今天的词学完了";
        // Without a message from the server the service shows a text of its own; the row above
        // shows that the server's message wins when there is one.
        QTest::addRow("400 without message") << false << false << 200 << 400 << none << false << false << "daily"
                                             << "此词书今日学习已完成";
        QTest::addRow("400 review") << true << false << 200 << 400 << none << false << false << "noLearning" << none;
        QTest::addRow("2000 without words") << false << false << 200 << 2000 << none << false << false
                                            << "noLearning" << "暂无学习内容，请稍后再试";
        QTest::addRow("2000 with words") << false << false << 200 << 2000 << none << true << true << none << none;
        QTest::addRow("HTTP 500") << false << false << 500 << 5000 << none << false << false << none
                                  << "网络请求失败，请检查网络连接";
    }
    void loadOutcome()
    {
        QFETCH(bool, review);
        QFETCH(bool, practising);
        QFETCH(int, status);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(bool, withWords);
        QFETCH(bool, loaded);
        QFETCH(QString, flag);
        QFETCH(QString, toast);
        m_data->setIsReviewMode(review);
        if (practising) {
            m_data->setLearningWords(LearningWordsResponse::fromJson(threeWords()).words);
            m_data->setIsPracticeReview(true);
        }
        // Without words the reply still carries an empty array, so the rows test "no words" and
        // not a missing field.
        const Json data = withWords ? Json{{"words", threeWords()}} : Json{{"words", Json::array()}};
        m_fx->fake.server.setReply(wordsPath, envelope(code, data, message.toStdString(), status));
        // The spy is set up before the load, since a toast shown during the load would otherwise
        // be missed.
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QCOMPARE(QCoro::waitFor(m_data->loadLearningWords(QStringLiteral("b1"), 20)), loaded);
        QCOMPARE(m_data->isDailyGoalCompleted(), flag == u"daily");
        QCOMPARE(m_data->hasNoReviewContent(), flag == u"noReview");
        QCOMPARE(m_data->hasNoLearningContent(), flag == u"noLearning");
        QCOMPARE(toastMessages(toasts), toast.isEmpty() ? QStringList() : QStringList{toast});
        const Json body = m_fx->fake.lastBody(wordsPath);
        QVERIFY(body["learningMode"] == "traditional");
        QVERIFY(body["review"] == review);
        QVERIFY(body["wordbookId"] == "b1");
        // The three words come from the reply in the "2000 with words" row, but in the practising
        // row they are the ones set beforehand, which the empty reply must not wipe.
        if (loaded)
            QCOMPARE(m_data->learningWords().size(), 3);
    }

    void noBookRequestsNothing()
    {
        // Without a book the load reports false before any request goes out.
        QVERIFY(!QCoro::waitFor(m_data->loadLearningWords(std::nullopt, 20)));
        QVERIFY(m_fx->fake.server.requestsTo(wordsPath).isEmpty());
    }

    // The same word answered right, wrong, right; a second word comes after it.
    void recording_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<QList<bool>>("expected");
        QTest::addRow("review: once wrong stays wrong") << true << QList<bool>{false, true};
        QTest::addRow("new words: the newest counts") << false << QList<bool>{true, true};
    }
    void recording()
    {
        QFETCH(bool, review);
        QFETCH(QList<bool>, expected);
        m_data->setIsReviewMode(review);
        // w2 is answered right, wrong, right. In review mode the one mistake sticks and gives
        // false; for new words the last answer gives true. Either way w2 keeps its place before
        // w1, because order follows the first answer.
        m_data->recordAnswerResult(QStringLiteral("w2"), true);
        m_data->recordAnswerResult(QStringLiteral("w2"), false);
        m_data->recordAnswerResult(QStringLiteral("w2"), true);
        m_data->recordAnswerResult(QStringLiteral("w1"), true);
        QCOMPARE(m_data->answeredWordIds(), (QStringList{"w2", "w1"}));
        QCOMPARE(m_data->correctList(), expected);
    }

    // One post while the first is on its way and after it succeeded; the
    // statistics still count the answers.
    void savedOnce()
    {
        // The last argument delays the answer by 100 ms, which keeps the first save on its way
        // while the second one is asked for.
        m_fx->fake.server.setReply(recordsPath, envelope(2000, true, "操作成功", 200, 100));
        m_data->setIsReviewMode(true);
        m_data->recordAnswerResult(QStringLiteral("w1"), true);
        m_data->recordAnswerResult(QStringLiteral("w2"), false);
        m_data->recordAnswerResult(QStringLiteral("w3"), true);
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QCoro::Task<> first = m_data->saveLearningRecords(QStringLiteral("b1"));
        // This call overlaps the first save; the one after the first has finished checks the other
        // case, a save that already succeeded. Neither may post.
        QCoro::waitFor(m_data->saveLearningRecords(QStringLiteral("b1")));
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(m_data->saveLearningRecords(QStringLiteral("b1")));
        const QList<Json> posted = m_fx->postedRecords();
        QCOMPARE(posted.size(), 1);
        // The lists run in parallel: position 1 in both stands for w2, answered wrong.
        const Json expected{{"wordbookId", "b1"}, {"learningMode", "traditional"}, {"wordIds", {"w1", "w2", "w3"}},
                            {"correctList", {true, false, true}}, {"review", true}};
        QCOMPARE(posted.first().dump(), expected.dump());
        QCOMPARE(toastMessages(toasts), QStringList{"学习进度已保存"});
        // The goal is 10 words: 3 answered give a progress of 0.3, and 2 of those 3 correct give
        // an accuracy of 2/3.
        const LearningStatistics stats = m_data->getLearningStatistics(10);
        QCOMPARE(stats.totalAnswered, 3);
        QCOMPARE(stats.correctCount, 2);
        QVERIFY(qFuzzyCompare(stats.accuracy, 2.0 / 3.0));
        QVERIFY(qFuzzyCompare(stats.progress, 0.3));
    }

    void failedSaveIsSentAgain()
    {
        m_fx->fake.server.setReplies(recordsPath, {envelope(5000, false, "忙"), envelope(2000, true)});
        m_data->recordAnswerResult(QStringLiteral("w1"), true);
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QCoro::waitFor(m_data->saveLearningRecords(QStringLiteral("b1")));
        // The server answered with a refusal, so the session keeps its answers and may save again.
        // In the next test, with a 503, the saver takes the batch over and the session stays
        // locked.
        QVERIFY(!m_data->isSaveLocked());
        QCOMPARE(m_data->answeredWordIds(), QStringList{"w1"});
        QCoro::waitFor(m_data->saveLearningRecords(QStringLiteral("b1")));
        const QList<Json> posted = m_fx->postedRecords();
        QCOMPARE(posted.size(), 2);
        // The second post must equal the first completely, so nothing was lost or added by the
        // failure.
        QCOMPARE(posted.at(0).dump(), posted.at(1).dump());
        QCOMPARE(toastMessages(toasts), (QStringList{"学习进度保存失败，但不影响学习", "学习进度已保存"}));
    }

    void unansweredBatchSurvivesARestartAndGoesFirst()
    {
        m_fx->fake.server.setReplies(recordsPath, {envelope(5000, false, "忙", 503), envelope(2000, true),
                                                   envelope(2000, true)});
        m_data->recordAnswerResult(QStringLiteral("w1"), true);
        QCoro::waitFor(m_data->saveLearningRecords(QStringLiteral("b1")));
        // The session goes on, but the saver holds the batch now, in the store too.
        QVERIFY(m_data->isSaveLocked());
        QVERIFY(!SpService::to()->getString(LearningRecordSaveService::unsentKey()).isEmpty());

        restart(*m_fx, m_fx->fake.http.get());
        // The first w1 is the failed post, the second the resend that the new saver makes by
        // itself, before anyone asks for a save.
        QTRY_COMPARE(postedIds(*m_fx), (QStringList{"w1", "w1"}));
        QCoro::waitFor(m_fx->saves->save(batchOf(QStringLiteral("w2"))));
        QCOMPARE(postedIds(*m_fx), (QStringList{"w1", "w1", "w2"}));
        QTRY_VERIFY(SpService::to()->getString(LearningRecordSaveService::unsentKey()).isEmpty());
    }

    // The client's own three tries, each a single post whatever the
    // connection does (Qt resends a request whose connection closed before
    // any answer), then the batch waits with the saver: neither the
    // session's later saves nor a later batch send it again in this run;
    // the next start does, once.
    void droppedConnectionPostsAtMostThreeTimes_data()
    {
        // Both rows lose the connection without a complete answer, so the client cannot know
        // whether the server stored the batch.
        QTest::addColumn<FakeHttpServer::Reply>("failure");
        QTest::addRow("cut off mid-answer") << FakeHttpServer::Reply{.cutOff = true};
        QTest::addRow("closed before any answer") << FakeHttpServer::Reply{.drop = true};
    }
    void droppedConnectionPostsAtMostThreeTimes()
    {
        QFETCH(FakeHttpServer::Reply, failure);
        // This test needs a client of its own, built with options that point it at the fake server
        // and make its network check answer yes, so that the failing post itself is what gets
        // retried.
        HttpUtils::Options options;
        options.applicationServer = m_fx->fake.server.baseUrl();
        options.networkCheck = []() -> QCoro::Task<bool> { co_return true; };
        HttpUtils retrying(std::move(options));
        // The saver made in the fixture uses another client; this replaces it with one that posts
        // through the retrying client.
        restart(*m_fx, &retrying);
        m_fx->fake.server.setReply(recordsPath, failure);
        m_data->recordAnswerResult(QStringLiteral("w1"), false);
        // The retries wait on the program's clock: it moves until the task ends.
        const auto untilDone = [this](QCoro::Task<> task) {
            bool done = false;
            // The inner coroutine captures nothing and takes the task as a parameter, so the task
            // lives in the coroutine's own frame until it has ended.
            const auto run = [](QCoro::Task<> task, bool *done) -> QCoro::Task<> {
                co_await std::move(task);
                *done = true;
            };
            QCoro::Task<> running = run(std::move(task), &done);
            // A bound in real time, so that a task that never ends fails the test instead of
            // hanging it.
            QDeadlineTimer deadline(60'000);
            while (!done && !deadline.hasExpired()) {
                // Moves the program's clock for the retry delays; the short real wait after it
                // lets the sockets deliver their data.
                m_fx->step(500, 50);
                QTest::qWait(5);
            }
            return done;
        };
        const auto saveOnce = [this] { return m_data->saveLearningRecords(QStringLiteral("b1")); };
        QVERIFY(untilDone(saveOnce()));
        QCOMPARE(postedIds(*m_fx), (QStringList{"w1", "w1", "w1"}));
        // Leaving and completing save again: nothing more goes out.
        QVERIFY(untilDone(saveOnce()));
        QVERIFY(untilDone(saveOnce()));
        // Lets a good stretch of the program's time pass, in which a forgotten retry timer would
        // show up as a fourth post.
        m_fx->step(10'000, 50);
        QCOMPARE(m_fx->postedRecords().size(), 3);
        QCOMPARE(m_fx->saves->unsentCount(), 1);
        // The connection is back: the next batch goes alone.
        m_fx->fake.server.setReply(recordsPath, envelope(2000, true));
        // Sent through the saver directly, because the session is still locked on its own batch.
        // Only w2 may go out, although w1 is waiting and the server answers again.
        const auto saveNext = [this]() -> QCoro::Task<> { co_await m_fx->saves->saveOrKeep(batchOf(u"w2"_qs)); };
        QVERIFY(untilDone(saveNext()));
        QCOMPARE(postedIds(*m_fx), (QStringList{"w1", "w1", "w1", "w2"}));
        // The next start sends the kept one, once.
        restart(*m_fx, &retrying);
        QTRY_COMPARE(postedIds(*m_fx), (QStringList{"w1", "w1", "w1", "w2", "w1"}));
        QTRY_VERIFY(SpService::to()->getString(LearningRecordSaveService::unsentKey()).isEmpty());
        // The saver holds a pointer to the local client "retrying", so it has to be removed and
        // deleted before this function returns.
        Registry::instance().remove<LearningRecordSaveService>({}, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every batch is in the store before its first post and leaves it with
    // the server's answer: a start over the store as a kill left it, one
    // batch on its way and one waiting, sends both once; once acknowledged,
    // no start sends them again.
    void killedBeforeTheAnswerLosesNothing()
    {
        // The first answer takes 300 ms, long enough to catch the moment when w1 is on its way and
        // w2 still waits behind it.
        m_fx->fake.server.setReplies(recordsPath, {envelope(2000, true, "操作成功", 200, 300), envelope(2000, true)});
        SpService *store = SpService::to();
        const auto storedIds = [store] {
            QStringList ids;
            // Parsing without exceptions turns text that is not JSON into a discarded value, which
            // is no array and therefore counts as no batches.
            const Json list = Json::parse(store->getString(LearningRecordSaveService::unsentKey()).toStdString(), nullptr, false);
            for (const Json &batch : list.is_array() ? list : Json::array())
                ids << QString::fromStdString(batch["wordIds"][0].get<std::string>());
            return ids;
        };
        QCoro::Task<ApiResult<bool>> first = m_fx->saves->saveOrKeep(batchOf(u"w1"_qs));
        QCoro::Task<ApiResult<bool>> second = m_fx->saves->saveOrKeep(batchOf(u"w2"_qs));
        // Nothing has run the event loop since the two calls, so both batches must have been
        // stored as part of the calls themselves, before any answer could arrive.
        QCOMPARE(storedIds(), (QStringList{"w1", "w2"}));
        QTRY_COMPARE(postedIds(*m_fx), QStringList{"w1"});
        // What the disk holds if the program is killed now.
        const QString atKill = store->getString(LearningRecordSaveService::unsentKey());
        QVERIFY(LearningRecordSaveService::stored(QCoro::waitFor(std::move(first))));
        QVERIFY(LearningRecordSaveService::stored(QCoro::waitFor(std::move(second))));
        QCOMPARE(storedIds(), QStringList());

        // Puts the copy back, as if the program had died before it saw either answer. The server
        // has w1 and w2 already, so the restart sends each of them a second time.
        QVERIFY(store->setString(LearningRecordSaveService::unsentKey(), atKill));
        restart(*m_fx, m_fx->fake.http.get());
        QTRY_COMPARE(postedIds(*m_fx), (QStringList{"w1", "w2", "w1", "w2"}));
        QTRY_COMPARE(storedIds(), QStringList());
        // Acknowledged: the start after this sends nothing before a new batch.
        restart(*m_fx, m_fx->fake.http.get());
        // Kept batches go before new ones, so a wrongly kept batch would show up ahead of w3 in
        // the list below.
        QVERIFY(LearningRecordSaveService::stored(QCoro::waitFor(m_fx->saves->save(batchOf(u"w3"_qs)))));
        QCOMPARE(postedIds(*m_fx), (QStringList{"w1", "w2", "w1", "w2", "w3"}));
    }

    // A batch asked for while the kept ones are still on their way waits for
    // them: they reach the server first, each once.
    void laterBatchWaitsForTheKeptOnes()
    {
        // Three replies in order: a 503 so that w1 is kept, a slow success for its resend, and a
        // success for w2.
        m_fx->fake.server.setReplies(recordsPath, {envelope(5000, false, "忙", 503), envelope(2000, true, "操作成功", 200, 300),
                                                   envelope(2000, true)});
        QCoro::waitFor(m_fx->saves->saveOrKeep(batchOf(QStringLiteral("w1"))));
        restart(*m_fx, m_fx->fake.http.get());
        QCoro::Task<ApiResult<bool>> later = m_fx->saves->save(batchOf(QStringLiteral("w2")));
        // Once the resend of w1 is out, w2 has been asked for but not posted, and it must stay so
        // until the resend is answered.
        QTRY_COMPARE(postedIds(*m_fx), (QStringList{"w1", "w1"}));
        QTest::qWait(100); // the resend's answer is still 200 ms away
        QCOMPARE(postedIds(*m_fx), (QStringList{"w1", "w1"}));
        QVERIFY(LearningRecordSaveService::stored(QCoro::waitFor(std::move(later))));
        QCOMPARE(postedIds(*m_fx), (QStringList{"w1", "w1", "w2"}));
    }

    // A kept batch that the server answers and refuses would be refused
    // again: dropped, logged.
    void refusedResendIsDropped()
    {
        // The 503 makes the saver keep w1; code 4001 then answers the resend with a refusal, which
        // ends the batch instead of keeping it for another start.
        m_fx->fake.server.setReplies(recordsPath, {envelope(5000, false, "忙", 503), envelope(4001, false, "参数错误"),
                                                   envelope(2000, true)});
        QCoro::waitFor(m_fx->saves->saveOrKeep(batchOf(QStringLiteral("w1"))));
        // The mark has to come before the restart, as the resend and its log line follow from
        // that.
        const TestSupport::LogMark mark;
        restart(*m_fx, m_fx->fake.http.get());
        QTRY_COMPARE(postedIds(*m_fx).size(), 2);
        QTRY_VERIFY(SpService::to()->getString(LearningRecordSaveService::unsentKey()).isEmpty());
        QCOMPARE(m_fx->saves->unsentCount(), 0);
        QTRY_VERIFY(mark.text().contains(u"暂存的学习记录被服务器拒绝，已放弃"));
        // A later batch still goes out, and w1 does not come along with it.
        QCoro::waitFor(m_fx->saves->save(batchOf(QStringLiteral("w2"))));
        QCOMPARE(postedIds(*m_fx), (QStringList{"w1", "w1", "w2"}));
    }
    void practiceSavesNothing()
    {
        m_data->recordAnswerResult(QStringLiteral("w1"), true);
        // The answer given before this call is dropped, and the one after it belongs to practice,
        // so the save has nothing to post and shows no toast.
        m_data->resetForPracticeReview();
        m_data->recordAnswerResult(QStringLiteral("w1"), false);
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QCoro::waitFor(m_data->saveLearningRecords(QStringLiteral("b1")));
        QVERIFY(m_fx->postedRecords().isEmpty());
        QCOMPARE(toasts.size(), 0);
    }

    void questions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("language");
        QTest::addRow("Ruzezon") << "молоко" << "选择正确的中文翻译" << "ru";
        // "Ё" lies outside the Unicode run from "А" to "я", so a plain range check on the first
        // letter would miss it.
        QTest::addRow("capital Cyrillic") << "Ёж" << "选择正确的中文翻译" << "ru";
        QTest::addRow("Chinese") << "牛奶" << "选择正确的俄语单词" << "zh";
    }
    void questions()
    {
        QFETCH(QString, text);
        QFETCH(QString, prompt);
        QFETCH(QString, language);
        // Two words are fewer than the four options a question has, so this also covers filling up
        // the options. The text under test comes first because only the first question is examined
        // closely.
        m_data->setLearningWords(
            LearningWordsResponse::fromJson(Json::array({word("x", text.toStdString(), "某"), word("y", "хлеб", "面包")}))
                .words);
        const QList<LearningQuestion> questions = m_data->convertWordsToQuestions();
        QCOMPARE(questions.size(), 2);
        QCOMPARE(questions.first().prompt, prompt);
        QCOMPARE(questions.first().language, language);
        QCOMPARE(questions.first().wordId, QStringLiteral("x"));
        QCOMPARE(questions.first().options.size(), 4);
        QVERIFY(questions.first().correctIndex() >= 0);
    }
};

QY_REGISTER_TEST(TestTraditionalLearningData);
#include "tst_learning_data.moc"
