/*
 * Checks the learned-word controller against a fake HTTP server, and the functions that turn
 * dates, words and stored values into display text. A controller test first puts a canned reply on
 * the list path, then calls the controller, waits for loading to end, and compares the request
 * that was sent and the state that was kept. The reply has to be in place before the call, because
 * the call itself starts the request. Each test and each data row gets a new server and
 * controller, so request counts start from zero. The format tests need no server, and the date
 * functions take "now" as an argument, so their results don't depend on the running clock.
 */
#include "fake_app_server.h"
#include "modules/learning_record/learning_record_controller.h"
#include "modules/learning_record/learning_record_format.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>

#include <functional>

namespace {
const QString path = QStringLiteral("/api/learning/learned-words");

// The values are not arbitrary: feedbackContext() expects the texts made from this wordbook title,
// stage 2, the unmastered flag and the traditional mode.
Json word(const std::string &id, const std::string &text = "книга")
{
    return Json{{"wordId", id}, {"word", text}, {"translation", "书"}, {"learningMode", "traditional"},
                {"wordbookTitle", "基础"}, {"memoryStage", 2}, {"isMastered", false},
                {"lastLearnedAt", "2026-03-10T08:00:00"}};
}

// Ids run from w<first> to w<first + count - 1>, so wordsFrom(0, 20) and wordsFrom(20, 20) give w0
// to w19 and w20 to w39 without overlap.
Json wordsFrom(int first, int count)
{
    // Starting from an array keeps a count of 0 an empty list; a default Json would be null.
    Json list = Json::array();
    for (int i = first; i < first + count; ++i)
        list.push_back(word("w" + std::to_string(i)));
    return list;
}

// Builds a successful answer. Only the words, hasNext, currentPage and the total follow the
// arguments; pageSize, totalPages and hasPrevious are fixed, so a test that depends on those three
// needs its own body. A delay lets a test make an earlier answer arrive after a later one.
FakeHttpServer::Reply page(const Json &words, bool hasNext, int currentPage = 1, int total = 40, int delayMs = 0)
{
    const Json body{{"success", true}, {"message", "ok"}, {"code", 2000},
                    {"data", {{"learnedWords", words}, {"totalCount", total}, {"currentPage", currentPage},
                              {"pageSize", 20}, {"totalPages", 2}, {"hasNext", hasNext}, {"hasPrevious", false}}}};
    return {.body = QByteArray::fromStdString(body.dump()), .delayMs = delayMs};
}
} // namespace

using Step = std::function<void(LearningRecordController &)>;
// Lets QTest store a Step in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(Step)

// The learned-word list: what each load asks, the filters, paging and the
// current word.
class TestLearningRecordController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_fake;
    // Works through a raw pointer to the client that m_fake holds, so it must be gone before
    // m_fake is.
    std::unique_ptr<LearningRecordController> m_controller;

    LearningRecordController &controller() { return *m_controller; }
    // Counts only requests to the list path. The cast to int matches the literals, since QCOMPARE
    // wants both sides of one type.
    int requests() const { return int(m_fake->server.requestsTo(path).size()); }
    void settle()
    {
        // Passes at once when no load is running, so a caller relies on loading() being set by the
        // time the triggering call returns. On a timeout the macro returns from settle() only: the
        // failure is recorded, but the calling test runs on.
        QTRY_VERIFY(!controller().words()->loading());
    }
    void loadFirstPage(const Json &words, bool hasNext)
    {
        m_fake->server.setReply(path, page(words, hasNext));
        // Runs the event loop until the load has finished, so on a new controller the list is
        // filled and requests() is 1 afterwards.
        QCoro::waitFor(controller().refreshData());
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeAppServer>();
        m_controller = std::make_unique<LearningRecordController>(m_fake->http.get());
    }
    void cleanup()
    {
        // The controller goes first because it still points at the client inside m_fake.
        m_controller.reset();
        m_fake.reset();
    }

    // Each row is a step to run on a new controller, the exact body it must send last, and the two
    // flags it must leave behind. Bodies are compared as text, so key order counts as well as
    // values.
    void requestBody_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("masteredOnly");
        QTest::addColumn<bool>("reviewOnly");
        // The common end of each body: first page, 20 words, latest learned first.
        const QByteArray tail = "\"page\":1,\"pageSize\":20,\"sortBy\":\"lastLearnedAt\",\"sortOrder\":\"desc\"}";
        QTest::addRow("fresh load") << Step([](LearningRecordController &c) { c.refresh(); })
                                    << QByteArray(R"({"masteredOnly":false,"reviewOnly":false,)") + tail << false << false;
        QTest::addRow("mode traditional")
            << Step([](LearningRecordController &c) { c.setLearningMode(QStringLiteral("traditional")); })
            << QByteArray(R"({"learningMode":"traditional","masteredOnly":false,"reviewOnly":false,)") + tail << false << false;
        // A null mode leaves the learningMode key out of the body altogether, so this row expects
        // the same text as a fresh load.
        QTest::addRow("empty mode is not sent")
            << Step([](LearningRecordController &c) { c.setLearningMode(QString()); })
            << QByteArray(R"({"masteredOnly":false,"reviewOnly":false,)") + tail << false << false;
        // The two flags exclude each other: switching one on switches the other off. The row below
        // checks the opposite order.
        QTest::addRow("mastered turns review off")
            << Step([](LearningRecordController &c) {
                   c.setReviewOnly(true);
                   c.setMasteredOnly(true);
               })
            << QByteArray(R"({"masteredOnly":true,"reviewOnly":false,)") + tail << true << false;
        QTest::addRow("review turns mastered off")
            << Step([](LearningRecordController &c) {
                   c.setMasteredOnly(true);
                   c.setReviewOnly(true);
               })
            << QByteArray(R"({"masteredOnly":false,"reviewOnly":true,)") + tail << false << true;
        // Only switching on affects the other flag. Switching mastered off must not touch review,
        // or the filter set just before would be lost.
        QTest::addRow("mastered off leaves review")
            << Step([](LearningRecordController &c) {
                   c.setReviewOnly(true);
                   c.setMasteredOnly(false);
               })
            << QByteArray(R"({"masteredOnly":false,"reviewOnly":true,)") + tail << false << true;
        // Sets a mode and a flag first, so the body matches a fresh load only if both are cleared.
        QTest::addRow("clear filters")
            << Step([](LearningRecordController &c) {
                   c.setLearningMode(QStringLiteral("flashcard"));
                   c.setReviewOnly(true);
                   c.clearFilters();
               })
            << QByteArray(R"({"masteredOnly":false,"reviewOnly":false,)") + tail << false << false;
    }
    void requestBody()
    {
        QFETCH(Step, step);
        QFETCH(QByteArray, body);
        QFETCH(bool, masteredOnly);
        QFETCH(bool, reviewOnly);
        // Set before the step runs, since the step sends its request right away.
        m_fake->server.setReply(path, page(wordsFrom(0, 1), false));
        step(controller());
        settle();
        QCOMPARE(QByteArray::fromStdString(m_fake->lastBody(path).dump()), body);
        QCOMPARE(controller().masteredOnly(), masteredOnly);
        QCOMPARE(controller().reviewOnly(), reviewOnly);
    }

    // The second page is added behind the first: 20 + 20 words make 40, and index 20 holds w20,
    // the first word of page 2.
    void loadMoreAppendsTheNextPage()
    {
        loadFirstPage(wordsFrom(0, 20), true);
        m_fake->server.setReply(path, page(wordsFrom(20, 20), false, 2));
        controller().requestMore();
        controller().requestMore(); // refused while the first runs
        settle();
        // One request for the first page and one for the two requestMore() calls together.
        QCOMPARE(requests(), 2);
        QCOMPARE(m_fake->lastBody(path)["page"].get<int>(), 2);
        QCOMPARE(controller().wordCount(), 40);
        QCOMPARE(controller().learnedWords().at(20).wordId, QStringLiteral("w20"));
        QVERIFY(!controller().words()->hasMore());
        QCoro::waitFor(controller().loadMore()); // no next page: nothing sent
        QCOMPARE(requests(), 2);
    }

    // With 20 words loaded, index 13 has 20 - 1 - 13 = 6 words after it and loads nothing, while
    // index 14 has 5 and asks for the next page. requestsAfter includes the first page's request.
    void swipeNearTheEndLoadsMore_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("requestsAfter");
        QTest::addRow("six left") << 13 << 1;
        QTest::addRow("five left") << 14 << 2;
        QTest::addRow("last word") << 19 << 2;
    }
    void swipeNearTheEndLoadsMore()
    {
        QFETCH(int, index);
        QFETCH(int, requestsAfter);
        loadFirstPage(wordsFrom(0, 20), true);
        m_fake->server.setReply(path, page(wordsFrom(20, 20), false, 2));
        // Moves the current word and, close enough to the end, starts the next load as well; both
        // effects are checked below.
        controller().swipedTo(index);
        settle();
        QCOMPARE(controller().currentWordIndex(), index);
        QCOMPARE(requests(), requestsAfter);
        QCOMPARE(controller().wordCount(), requestsAfter == 2 ? 40 : 20);
    }

    // A failed page must not cost the user the 20 words already loaded, and loading() must drop
    // again or a retry would be refused.
    void failedLoadMoreKeepsTheList()
    {
        loadFirstPage(wordsFrom(0, 20), true);
        // The server's own message, "忙", is not what the list shows; the error is a fixed text.
        m_fake->server.setReply(path, FakeHttpServer::Reply::json(R"({"success":false,"message":"忙","code":5000})"));
        QCoro::waitFor(controller().loadMore());
        QCOMPARE(controller().words()->error(), QStringLiteral("加载失败，请重试"));
        QCOMPARE(controller().wordCount(), 20);
        QVERIFY(!controller().words()->loading());
    }

    // The "全部" chip starts two fresh loads; the first answer arrives last.
    void olderFreshLoadIsDropped()
    {
        // Three words held back for 400 ms, then one word without delay, so the second answer
        // overtakes the first.
        m_fake->server.setReplies(path, {page(wordsFrom(0, 3), false, 1, 3, 400), page(wordsFrom(100, 1), false, 1, 1)});
        // The flag is already false, yet the setter still starts a load; the test needs both
        // setters to do so.
        controller().setMasteredOnly(false);
        controller().setReviewOnly(false);
        // Both requests must have reached the server before settling, otherwise the race under
        // test might not take place.
        QTRY_COMPARE(requests(), 2);
        settle();
        // Outlasts the 400 ms delay. Without this wait the checks would run before the old answer
        // came in and would pass even if it replaced the list.
        QTest::qWait(600);
        QCOMPARE(controller().wordCount(), 1);
        QCOMPARE(controller().learnedWords().at(0).wordId, QStringLiteral("w100"));
        QCOMPARE(controller().totalCount(), 1);
    }

    // The success flag decides, not the code: rows without a code still load, and code 2000
    // without the flag fails. Missing data or a missing list counts as an empty record. A field of
    // the wrong type fails the whole answer, whereas a date string that can't be read only leaves
    // that word without a date.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("count");
        QTest::addRow("no learnedWords") << QByteArray(R"({"success":true,"code":2000,"data":{"totalCount":0}})") << false << 0;
        QTest::addRow("success, no data") << QByteArray(R"({"success":true,"code":2000})") << false << 0;
        QTest::addRow("code 2000 but no success flag")
            << QByteArray(R"({"code":2000,"data":{"learnedWords":[]}})") << true << 0;
        QTest::addRow("word is a number")
            << QByteArray(R"({"success":true,"data":{"learnedWords":[{"wordId":"a","word":5}]}})") << true << 0;
        QTest::addRow("bad date is no date")
            << QByteArray(R"({"success":true,"data":{"learnedWords":[{"wordId":"a","word":"да","lastLearnedAt":"yesterday"}]}})")
            << false << 1;
        QTest::addRow("date is a number")
            << QByteArray(R"({"success":true,"data":{"learnedWords":[{"wordId":"a","word":"да","lastLearnedAt":5}]}})")
            << true << 0;
    }
    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, failed);
        QFETCH(int, count);
        m_fake->server.setReply(path, FakeHttpServer::Reply::json(body));
        QCoro::waitFor(controller().refreshData());
        QCOMPARE(controller().words()->error(), failed ? QStringLiteral("加载失败，请重试") : QString());
        QCOMPARE(controller().wordCount(), count);
        // Only the row with the unreadable date string keeps a word, so these checks show that the
        // word survives and its date is empty.
        if (count) {
            QVERIFY(!controller().learnedWords().at(0).lastLearnedAt);
            QCOMPARE(controller().learnedWords().at(0).word, QStringLiteral("да"));
        }
    }

    // An index outside the list is ignored, not clamped: with three words, 3 and -1 both leave the
    // current index at 0. The step methods return false at either end and leave the index alone.
    void currentWordStaysInTheList()
    {
        loadFirstPage(wordsFrom(0, 3), true);
        controller().setCurrentWordIndex(3);
        controller().setCurrentWordIndex(-1);
        QCOMPARE(controller().currentWordIndex(), 0);
        QVERIFY(!controller().goToPreviousWord());
        controller().setCurrentWordIndex(2);
        QVERIFY(!controller().goToNextWord()); // even with further pages on the server
        QCOMPARE(controller().currentWordIndex(), 2);
        QVERIFY(controller().goToPreviousWord());
        QCOMPARE(controller().getCurrentWord()->wordId, QStringLiteral("w1"));
        // A shorter list leaves the index past its end: no current word.
        controller().setCurrentWordIndex(2);
        // Reloading does not reset the index. It stays 2 while the list has one word, so callers
        // have to check getCurrentWord() before using it.
        loadFirstPage(wordsFrom(0, 1), false);
        QCOMPARE(controller().currentWordIndex(), 2);
        QVERIFY(!controller().getCurrentWord());
    }

    // The last-learned text is made against the "now" passed in, which keeps "今天 08:05" stable.
    void feedbackContext()
    {
        LearnedWordDto dto = LearnedWordDto::fromJson(word("w1")).value();
        // The capital letter shows that the difficulty is matched without regard to case.
        dto.difficulty = QStringLiteral("Hard");
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        dto.lastLearnedAt = QDateTime(QDate(2026, 3, 10), QTime(8, 5));
        const FeedbackInfo expected{{u"词书"_qs, u"基础"_qs}, {u"记忆阶段"_qs, u"2"_qs}, {u"掌握状态"_qs, u"学习中"_qs},
                                    {u"学习模式"_qs, u"传统模式"_qs}, {u"难度"_qs, u"困难"_qs},
                                    {u"最后学习"_qs, u"今天 08:05"_qs}};
        QCOMPARE(LearningRecordController::feedbackContext(dto, now), expected);
    }
};

// The texts the pages make from dates and words.
class TestLearningRecordFormat : public QObject
{
    Q_OBJECT

    static QDateTime now() { return QDateTime(QDate(2026, 3, 10), QTime(15, 30)); }

private Q_SLOTS:
    // Counts whole 24-hour spans, not calendar days. From 15:30 on 10 March, 16:30 the day before
    // is 23 hours back and still reads "今天", while 09:07 that day is over 30 hours back and reads
    // "昨天". From seven full days on the plain date is shown.
    void pageDate_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("text");
        QTest::addRow("same hour") << QDateTime(QDate(2026, 3, 10), QTime(15, 5)) << u"今天 15:05"_qs;
        QTest::addRow("23 hours ago") << QDateTime(QDate(2026, 3, 9), QTime(16, 30)) << u"今天 16:30"_qs;
        QTest::addRow("one day") << QDateTime(QDate(2026, 3, 9), QTime(9, 7)) << u"昨天 09:07"_qs;
        QTest::addRow("two days") << QDateTime(QDate(2026, 3, 8), QTime(15, 0)) << u"2天前"_qs;
        QTest::addRow("six days") << QDateTime(QDate(2026, 3, 4), QTime(15, 0)) << u"6天前"_qs;
        QTest::addRow("seven days") << QDateTime(QDate(2026, 3, 3), QTime(15, 0)) << u"2026-03-03"_qs;
    }
    void pageDate()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, text);
        QCOMPARE(LearningRecordFormat::pageDate(date, now()), text);
    }

    // Future dates go by calendar day, unlike pageDate(). Tomorrow at 08:00 is 16.5 hours off and
    // at 18:00 it is 26.5, yet both read "明天". 13 March at 01:00 is less than three full days
    // ahead but reads "3天后". Seven calendar days ahead gives the plain date, and a past date is
    // worded as time gone by.
    void aheadDate_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("text");
        QTest::addRow("later today") << QDateTime(QDate(2026, 3, 10), QTime(20, 0)) << u"今天 20:00"_qs;
        QTest::addRow("tomorrow, under 24 hours") << QDateTime(QDate(2026, 3, 11), QTime(8, 0)) << u"明天 08:00"_qs;
        QTest::addRow("tomorrow, over 24 hours") << QDateTime(QDate(2026, 3, 11), QTime(18, 0)) << u"明天 18:00"_qs;
        QTest::addRow("in three days") << QDateTime(QDate(2026, 3, 13), QTime(1, 0)) << u"3天后"_qs;
        QTest::addRow("in six days") << QDateTime(QDate(2026, 3, 16), QTime(1, 0)) << u"6天后"_qs;
        QTest::addRow("in a week") << QDateTime(QDate(2026, 3, 17), QTime(1, 0)) << u"2026-03-17"_qs;
        QTest::addRow("overdue") << QDateTime(QDate(2026, 3, 7), QTime(15, 0)) << u"3天前"_qs;
    }
    void aheadDate()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, text);
        QCOMPARE(LearningRecordFormat::aheadDate(date, now()), text);
    }

    // Goes by elapsed time in finer steps: under a minute, minutes, hours, then days. An invalid
    // date gives an empty string. 2 March is eight days back, so it shows as month and day without
    // leading zeros.
    void cardDate_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("text");
        QTest::addRow("no date") << QDateTime() << QString();
        QTest::addRow("seconds") << now().addSecs(-59) << u"刚刚"_qs;
        QTest::addRow("minutes") << now().addSecs(-5 * 60) << u"5分钟前"_qs;
        QTest::addRow("hours") << now().addSecs(-23 * 3600) << u"23小时前"_qs;
        QTest::addRow("one day") << now().addDays(-1) << u"昨天"_qs;
        QTest::addRow("six days") << now().addDays(-6) << u"6天前"_qs;
        QTest::addRow("a week, no zeros") << QDateTime(QDate(2026, 3, 2), QTime(9, 0)) << u"3-2"_qs;
    }
    void cardDate()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, text);
        QCOMPARE(LearningRecordFormat::cardDate(date, now()), text);
    }

    // Outer spaces are trimmed before the test, but a space inside makes it a phrase and fails.
    // One letter from another alphabet is enough to reject the word.
    void ruzezonWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("ruzezon");
        QTest::addRow("lower case") << u"книга"_qs << true;
        // Ё lies outside the А to я range in Unicode, so a plain range check would miss it.
        QTest::addRow("capital and yo") << u"Ёлка"_qs << true;
        QTest::addRow("hyphen") << u"по-русски"_qs << true;
        QTest::addRow("trimmed") << u"  дом "_qs << true;
        QTest::addRow("phrase with a space") << u"добрый день"_qs << false;
        QTest::addRow("latin letter") << u"дoм"_qs << false; // Latin o
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("chinese") << u"书"_qs << false;
    }
    void ruzezonWord()
    {
        QFETCH(QString, word);
        QFETCH(bool, ruzezon);
        QCOMPARE(LearningRecordFormat::isRuzezonWord(word), ruzezon);
    }

    // Each value goes through all three functions. One that a function doesn't know comes back
    // unchanged, in its own case: "MEDIUM" becomes "中等" as a difficulty but stays "MEDIUM" as a
    // mode. "combined" is known to none of them.
    void labels_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("shortMode");
        QTest::addRow("easy / traditional") << u"easy"_qs << u"简单"_qs << u"easy"_qs << u"easy"_qs;
        QTest::addRow("MEDIUM") << u"MEDIUM"_qs << u"中等"_qs << u"MEDIUM"_qs << u"MEDIUM"_qs;
        QTest::addRow("traditional") << u"traditional"_qs << u"traditional"_qs << u"传统模式"_qs << u"传统"_qs;
        QTest::addRow("flashcard") << u"flashcard"_qs << u"flashcard"_qs << u"卡片模式"_qs << u"卡片"_qs;
        QTest::addRow("combined as stored") << u"combined"_qs << u"combined"_qs << u"combined"_qs << u"combined"_qs;
    }
    void labels()
    {
        QFETCH(QString, value);
        QFETCH(QString, difficulty);
        QFETCH(QString, mode);
        QFETCH(QString, shortMode);
        QCOMPARE(LearningRecordFormat::difficultyText(value), difficulty);
        QCOMPARE(LearningRecordFormat::modeText(value), mode);
        QCOMPARE(LearningRecordFormat::shortModeText(value), shortMode);
    }
};

QY_REGISTER_TEST(TestLearningRecordController);
QY_REGISTER_TEST(TestLearningRecordFormat);

#include "tst_learning_record.moc"
