/*
 * Runs a flashcard session from opening to closing against a fake HTTP server and a fake speech
 * service, and checks what is shown, spoken and posted. A test sets the server's replies on its
 * Fixture first, since opening a session already starts the load, and then opens the controller,
 * swipes or slashes, and lets time pass with step or runUntil. Judgements collect in the
 * controller's stats. They leave as one record through the saver, which can outlive the
 * controller, so several tests close the session and go on counting posts. Functions ending in
 * _data supply the rows for the test of the same name.
 */
#include "flashcard_fixture.h"
#include "json_rows.h"
#include "test_paths.h"
#include "test_support.h"

using namespace Flashcards;

namespace {
// "слово0" … with ids "w0" ….
Json numberedWords(int count)
{
    // An explicit array keeps a count of 0 an empty list; a default Json value would be null.
    Json words = Json::array();
    // Numbers start at 0 so that a card's index and the number in its word agree: index 3 shows
    // "слово3", which fastSwipes relies on.
    for (int i = 0; i < count; ++i)
        words.push_back(word("w" + std::to_string(i), "слово" + std::to_string(i), "词" + std::to_string(i)));
    return words;
}
// As numberedWords, each with the example "Это слово N.".
Json numberedExamples(int count)
{
    // The example and its translation give each card a second clip to fetch, so tests of the
    // download order can tell word clips from sentence clips.
    Json words = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        words.push_back(word("w" + n, "слово" + n, "词" + n, "Это слово " + n + ".", "这是词" + n + "。"));
    }
    return words;
}
// Every clip asked for, one at a time or in a batch, as "language text".
QStringList fetchedClips(const FakeSpeech &speech)
{
    // Joins two separate records, the single calls in the log and the entries of the word batches.
    // Duplicates are kept, so a clip fetched twice stands in the list twice and makes a comparison
    // with the expected list fail. The order is that of the two records, not of time.
    QStringList clips;
    for (const FakeSpeech::Call &call : speech.log) {
        if (call.kind == u"preload")
            clips.append(call.language + u' ' + call.text);
    }
    for (const QList<QVariantMap> &batch : speech.wordBatches) {
        for (const QVariantMap &entry : batch)
            clips.append(entry.value(u"language"_qs).toString() + u' ' + entry.value(u"text"_qs).toString());
    }
    return clips;
}
// Stands for an empty optional in loadOutcomes, so that "no reason" and a real reason fit one int
// column. It must differ from the value of each LearningEmptyReason.
constexpr int noReason = -1;
} // namespace

// A flashcard session against the fake server: the load, the judging, the
// slash, the practice runs and the record's one post.
class TestFlashcardSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, so objects waiting for a
    // deferred delete do not live on into the next one.
    void cleanup() { TestSupport::flushDeferredDeletes(); }

    // Each row pairs a server reply and the kind of session with the toast, the reason for an
    // empty deck and the number of cards. The same code can mean different things by session: 400
    // is a finished daily goal for new words, but an unknown failure without a toast in a review.
    void loadOutcomes_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<bool>("review");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("cards");
        using R = LearningEmptyReason;
        // Each of the two entries lacks one needed text, the first its id and the second its word.
        // Both must be dropped, which leaves the deck as empty as a reply with no words.
        const Json incomplete = Json::array({word("", "книга", "书"), word("w2", "", "笔")});
        QTest::addRow("words") << wordsReply() << false << "" << noReason << 3;
        // The body alone would be a good answer, with code 2000 and three words. The HTTP status
        // 500 has to win, so no card may come from it.
        QTest::addRow("HTTP 500") << envelope(2000, Json{{"words", threeWords()}}, "", 500) << false
                                  << "error:网络请求失败，请检查网络连接" << int(R::unknown) << 0;
        // The server's own message differs from the expected toast: for a review with nothing due
        // the client shows its own text.
        QTest::addRow("review, 2302") << envelope(2302, nullptr, "无到期单词") << true
                                      << "info:暂无到期的复习单词，稍后再来试试～" << int(R::noReviewContent) << 0;
        QTest::addRow("new words, 2302") << envelope(2302, nullptr) << false << "" << int(R::unknown) << 0;
        // Here the server's message is shown as it came; the next row sends an empty one and
        // expects the client's default text instead.
        QTest::addRow("new words, 400 with message") << envelope(400, nullptr, "今天的单词已学完") << false
                                                     << "info:今天的单词已学完" << int(R::dailyGoalCompleted) << 0;
        QTest::addRow("new words, 400 without message") << envelope(400, nullptr, "") << false
                                                        << "info:此词书今日学习已完成" << int(R::dailyGoalCompleted) << 0;
        QTest::addRow("review, 400") << envelope(400, nullptr) << true << "" << int(R::unknown) << 0;
        QTest::addRow("other code") << envelope(4001, nullptr, "参数错误") << false << "" << int(R::unknown) << 0;
        QTest::addRow("no words") << wordsReply(Json::array()) << false << "info:暂无学习内容，请稍后再试"
                                  << int(R::noLearningContent) << 0;
        QTest::addRow("every word incomplete") << wordsReply(incomplete) << false
                                               << "info:暂无学习内容，请稍后再试" << int(R::noLearningContent) << 0;
        // An answer that is not JSON fails before its code can be looked at, so both kinds of
        // session must end alike.
        for (const bool review : {false, true}) {
            QTest::addRow("unreadable answer, review %d", int(review))
                << FakeHttpServer::Reply::json("<html>oops</html>") << review << "error:加载失败，请稍后重试"
                << int(R::unknown) << 0;
        }
    }
    void loadOutcomes()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(bool, review);
        QFETCH(QString, toast);
        QFETCH(int, reason);
        QFETCH(int, cards);
        Fixture f;
        f.fake.server.setReply(wordsPath, reply);
        FlashcardController *controller = f.open(review);
        // Waiting for the request as well as for the end of loading ties the outcome to the
        // server's answer; a load that had not started would also count as not loading.
        QVERIFY(f.runUntil([&] { return !f.fake.server.requestsTo(wordsPath).isEmpty() && !controller->isLoading(); }));
        // An empty toast column asks for no toast at all, not for a toast with an empty text.
        QCOMPARE(f.toasts.byKind(), toast.isEmpty() ? QStringList() : QStringList{toast});
        QCOMPARE(controller->session().emptyReason() ? int(*controller->session().emptyReason()) : noReason, reason);
        QCOMPARE(controller->session().flashcards().size(), cards);
        // A deck speaks its first card; an empty one says nothing.
        f.step(200);
        QCOMPARE(f.speech->of(u"speak"_qs), cards > 0 ? QStringList{u"молоко"_qs} : QStringList());
    }

    // The limit and the mode are worked out by the client and seen only in the request body, so
    // each row gives the session's flags and the two values the body must carry.
    void limitAndMode_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<bool>("sentence");
        QTest::addColumn<int>("goal");
        QTest::addColumn<QString>("mode");
        QTest::addRow("new words: the daily goal") << false << false << 20 << "flashcard";
        QTest::addRow("review: everything due") << true << true << 9999 << "combined";
    }
    void limitAndMode()
    {
        QFETCH(bool, review);
        QFETCH(bool, sentence);
        QFETCH(int, goal);
        QFETCH(QString, mode);
        Fixture f;
        f.openLoaded(threeWords(), review, sentence);
        // The reply has no influence here; the test reads back what the client sent for the deck
        // that openLoaded has just loaded.
        const Json body = f.fake.lastBody(wordsPath);
        QCOMPARE(body["learningGoal"].get<int>(), goal);
        QCOMPARE(QString::fromStdString(body["learningMode"].get<std::string>()), mode);
        QCOMPARE(body["review"].get<bool>(), review);
        QCOMPARE(body["wordbookId"].get<std::string>(), std::string("wb-1"));
    }

    void secondLoadWhileLoadingIsIgnored()
    {
        Fixture f;
        f.fake.server.setReply(wordsPath, wordsReply());
        FlashcardController *controller = f.open();
        // Makes sure the load is still running. If it had already ended, restartPractice would be
        // an ordinary restart and the test would show nothing about a second load.
        QVERIFY(controller->isLoading());
        controller->restartPractice();
        QVERIFY(f.runUntil([&] { return !controller->isLoading(); }));
        // One request and three cards: the restart neither asked the server again nor disturbed
        // the load on its way.
        QCOMPARE(f.fake.server.requestsTo(wordsPath).size(), 1);
        QCOMPARE(controller->session().flashcards().size(), 3);
    }

    // A speech server that never answers holds no session: the first card
    // shows on its batch, and it is still asked for when it is played.
    void silentSpeechHoldsNoSession()
    {
        Fixture f;
        // Set before the session opens, because the load itself asks for the first clips.
        f.speech->preloadsHang = true;
        f.fake.server.setReply(wordsPath, wordsReply());
        FlashcardController *controller = f.open();
        QVERIFY(f.runUntil([&] { return !controller->isLoading(); }));
        QVERIFY(controller->session().currentFlashcard());
        QCOMPARE(controller->session().currentFlashcard()->word, u"молоко"_qs);
        // The clip was asked for and has had no answer, yet loading has ended: the deck does not
        // wait for speech.
        QVERIFY(f.speech->of(u"preload"_qs).contains(u"молоко"_qs));
        f.step(200);
        QCOMPARE(f.speech->of(u"speak"_qs), QStringList{u"молоко"_qs});
        // Moving on must work too while the first card's clip is still outstanding.
        f.swipe(true);
        QCOMPARE(controller->session().currentFlashcard()->word, u"хлеб"_qs);
        // Lets the held requests go while the second card is showing, and leaves 50 ms for late
        // answers to be handled with the session still open.
        f.speech->release();
        f.step(50);
    }

    // A new deck fetches each clip of its first twelve cards once: the first
    // card's first, then the next two cards', then the rest in a batch. A
    // sentence card speaks its example, so that clip is fetched once too.
    void newDeckFetchesEachClipOnce_data()
    {
        QTest::addColumn<bool>("sentence");
        QTest::addRow("word cards") << false;
        QTest::addRow("sentence cards") << true;
    }
    void newDeckFetchesEachClipOnce()
    {
        QFETCH(bool, sentence);
        Fixture f;
        // Fourteen cards are two more than the twelve that are preloaded, so a clip fetched for
        // either of the last two would turn up as an extra entry.
        f.openLoaded(numberedExamples(14), false, sentence);
        f.step(200);
        QStringList expected;
        // A word card needs two clips, its word and its example, and a sentence card just the
        // example. With twelve cards that makes 24 clips or 12.
        for (int i = 0; i < FlashcardAudioService::preloadCards; ++i) {
            if (!sentence)
                expected.append(u"ru слово%1"_qs.arg(i));
            expected.append(u"ru Это слово %1."_qs.arg(i));
        }
        QStringList fetched = fetchedClips(*f.speech);
        // The first clip is the one whose place is checked exactly. value(0) gives an empty string
        // when nothing was preloaded, so the comparison fails instead of reading past the list.
        QCOMPARE(f.speech->preloaded().value(0), sentence ? u"Это слово 0."_qs : u"слово0"_qs);
        QCOMPARE(f.speech->wordBatches.size(), 1);
        // Sorting both lists takes the order out of the comparison but keeps duplicates, so a clip
        // fetched twice or left out still shows.
        fetched.sort();
        expected.sort();
        QCOMPARE(fetched, expected);
    }

    // The last swipe completes the deck and posts its record once; the
    // completion view keeps the run's figures.
    void lastSwipePostsOnce()
    {
        Fixture f;
        f.fake.server.setReply(recordsPath, envelope(2000, true));
        FlashcardController *controller = f.openLoaded();
        f.swipe(true);
        f.swipe(true);
        // Two swipes on three cards reach the last one, at index 2, with the deck not yet judged
        // to its end.
        QCOMPARE(controller->currentIndex(), 2);
        f.swipe(false);
        QVERIFY(controller->isCompleted());
        // The toast marks the end of the save, so the count of posts below is taken after the
        // answer and not while a request is under way.
        QVERIFY(f.runUntil([&] { return f.toasts.messages().contains(u"学习进度已保存"_qs); }));
        QCOMPARE(f.postedRecords().size(), 1);
        // The text form lists the word ids, then one flag per id in the same order: 1 for
        // mastered, 0 for unmastered. Swiping true, true, false gives 1,1,0.
        QCOMPARE(Fixture::describe(f.postedRecords().at(0)), u"w1,w2,w3|1,1,0"_qs);
        QCOMPARE(controller->masteredCount(), 2);
        QCOMPARE(controller->unmasteredCount(), 1);
        // A swipe on a completed deck must do nothing: the index stays at 2 and no judgement is
        // added that closing would then post.
        f.swipe(true);
        QCOMPARE(controller->currentIndex(), 2);
        // Closing posts what is still unsent, as slashOnlyCardThenLeave shows, so an unchanged
        // count means the record was fully handed over.
        f.close();
        f.step(100);
        QCOMPARE(f.postedRecords().size(), 1);
    }

    void backStepUndoes()
    {
        Fixture f;
        FlashcardController *controller = f.openLoaded();
        // On the first card there is nothing to go back to, and the index must not fall below 0.
        controller->goToPreviousCard();
        QCOMPARE(controller->currentIndex(), 0);
        f.swipe(true);
        // Stepping back also takes back the judgement of the card returned to. The mastered count
        // falls from 1 to 0 and nothing is left to send, so judging the card again cannot count it
        // twice.
        controller->goToPreviousCard();
        QCOMPARE(controller->currentIndex(), 0);
        QCOMPARE(controller->masteredCount(), 0);
        QVERIFY(!controller->stats().hasUnsent());
    }

    // Slashing the only card ends the deck without a post; leaving posts it as mastered.
    void slashOnlyCardThenLeave()
    {
        Fixture f;
        f.fake.server.setReply(slashPath, envelope(2000, nullptr));
        f.fake.server.setReply(recordsPath, envelope(2000, true));
        FlashcardController *controller = f.openLoaded(Json::array({word("w1", "молоко", "牛奶")}));
        controller->slashCurrentWord();
        // The deck changes once the server has answered the slash, so the test waits for
        // completion instead of checking right after the call.
        QVERIFY(f.runUntil([&] { return controller->isCompleted(); }));
        QCOMPARE(f.confirmations, 1);
        QVERIFY(controller->session().flashcards().isEmpty());
        // Even a single word goes out as an array of ids.
        QCOMPARE(f.fake.lastBody(slashPath)["wordIds"].dump(), std::string(R"(["w1"])"));
        // Gives a post time to appear before its absence is checked; this deck ended by a slash
        // and not by a last swipe.
        f.step(100);
        QVERIFY(f.postedRecords().isEmpty());
        f.close();
        QVERIFY(f.runUntil([&] { return f.postedRecords().size() == 1; }));
        // The slashed word is gone from the deck but not from the stats: it is kept as mastered,
        // flag 1, until the session closes.
        QCOMPARE(Fixture::describe(f.postedRecords().at(0)), u"w1|1"_qs);
    }

    void slashLastOfLongerDeckShowsNewLast()
    {
        Fixture f;
        f.fake.server.setReply(slashPath, envelope(2000, nullptr));
        FlashcardController *controller = f.openLoaded();
        // Two swipes bring the third and last card into view, so the slash removes the card at the
        // end of the deck.
        f.swipe(true);
        f.swipe(true);
        // The catch-up's play is over (its clip never seen) before the slash.
        f.step(6000);
        QVERIFY(f.speech->of(u"speak"_qs).endsWith(u"вода"_qs));
        // Forgets what was spoken so far, so that the exact comparison at the end covers the time
        // after the slash alone.
        f.speech->clear();
        controller->slashCurrentWord();
        QVERIFY(f.runUntil([&] { return controller->session().flashcards().size() == 2; }));
        // Index 2 would lie past the end of the two cards left, so the session must fall back to
        // 1. Cards remain, so unlike the slash of an only card this does not complete the deck.
        QCOMPARE(controller->currentIndex(), 1);
        QVERIFY(!controller->isCompleted());
        f.step(600);
        QCOMPARE(f.speech->of(u"speak"_qs), QStringList{u"хлеб"_qs});
    }

    void practiceRunPostsNothing()
    {
        Fixture f;
        f.fake.server.setReply(recordsPath, envelope(2000, true));
        FlashcardController *controller = f.openLoaded();
        for (int i = 0; i < 3; ++i)
            f.swipe(true);
        // The first run's record must be out before practice begins; otherwise a later post could
        // not be told from one made by the practice run.
        QVERIFY(f.runUntil([&] { return f.postedRecords().size() == 1; }));
        // After completion this starts the same deck over from memory. The figures go back to 0,
        // and the single words request counted at the end shows that nothing was loaded again.
        controller->restartPractice();
        QVERIFY(controller->session().isPracticeMode());
        QCOMPARE(controller->currentIndex(), 0);
        QCOMPARE(controller->masteredCount(), 0);
        // Judges the whole practice deck the other way round, so a record of this run would differ
        // from the first; neither completing nor closing may post it.
        for (int i = 0; i < 3; ++i)
            f.swipe(false);
        QVERIFY(controller->isCompleted());
        f.close();
        f.step(200);
        QCOMPARE(f.postedRecords().size(), 1);
        QCOMPARE(f.fake.server.requestsTo(wordsPath).size(), 1);
    }

    // A refused record is the session's again and goes at close; one the
    // server never answered stays with the saver and is not sent again.
    void failedSaveAtClose_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<bool>("sentAgain");
        // Here the request itself succeeds, with code 2000, but its data is false. That is a clear
        // refusal, unlike the next row, where the server fails.
        QTest::addRow("refused") << envelope(2000, false, "保存失败") << true;
        QTest::addRow("server error") << envelope(5000, nullptr, "", 500) << false;
    }
    void failedSaveAtClose()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(bool, sentAgain);
        Fixture f;
        f.fake.server.setReply(recordsPath, reply);
        FlashcardController *controller = f.openLoaded();
        // The middle card is judged unmastered. The record lists mastered words first and
        // unmastered ones after them, so the swipes true, false, true on w1, w2, w3 become
        // w1,w3,w2 with the flags 1,1,0.
        for (int i = 0; i < 3; ++i)
            f.swipe(i != 1);
        QVERIFY(f.runUntil([&] { return !controller->stats().isSaving(); }));
        // The count is read and not taken to be one, since a failed save may have been posted more
        // than once by now. The later checks are relative to it.
        const qsizetype posts = f.postedRecords().size();
        QVERIFY(posts >= 1);
        // The record has one owner at a time: either the stats still hold it as unsent and the
        // saver has none, or the saver holds one and the stats are empty. Both holding it would
        // send it twice.
        QCOMPARE(controller->stats().hasUnsent(), sentAgain);
        QCOMPARE(f.saves->unsentCount(), sentAgain ? 0 : 1);
        f.close();
        // A post is waited for just where one is due. In the other case the 200 ms below give an
        // unwanted one the time to show up.
        if (sentAgain)
            QVERIFY(f.runUntil([&] { return f.postedRecords().size() == posts + 1; }));
        f.step(200);
        QCOMPARE(f.postedRecords().size(), posts + (sentAgain ? 1 : 0));
        for (const Json &record : f.postedRecords())
            QCOMPARE(Fixture::describe(record), u"w1,w3,w2|1,1,0"_qs);
    }

    // Closing while the record is on its way: the saver finishes it, nothing
    // goes twice, and nothing of the closed session is touched.
    void closeWhileSaving()
    {
        Fixture f;
        FakeHttpServer::Reply slow = envelope(2000, true);
        // The delay keeps the record on its way while the session is closed; with an immediate
        // answer the save could be over before that.
        slow.delayMs = 300;
        f.fake.server.setReply(recordsPath, slow);
        FlashcardController *controller = f.openLoaded();
        for (int i = 0; i < 3; ++i)
            f.swipe(true);
        QVERIFY(controller->stats().isSaving());
        // Asks for a second save with no new judgement since the first. It must add no post, or
        // the judgements already on their way would be recorded twice.
        controller->stats().saveLearningRecord(false, false, u"wb-1"_qs);
        f.close();
        // The session is gone from here on, so the remaining checks read the fixture's toasts,
        // posts and saver and leave the local controller pointer alone.
        QVERIFY(!f.controller);
        QVERIFY(f.runUntil([&] { return f.toasts.messages().contains(u"学习进度已保存"_qs); }));
        f.step(200);
        QCOMPARE(f.postedRecords().size(), 1);
        QCOMPARE(f.saves->unsentCount(), 0);
    }

    // Judgements made while a save is on its way go with the next save only.
    void judgementsDuringSaveGoLater()
    {
        Fixture f;
        FakeHttpServer::Reply slow = envelope(2000, true);
        slow.delayMs = 300;
        f.fake.server.setReply(recordsPath, slow);
        FlashcardController *controller = f.openLoaded();
        // The stats are driven directly, without swipes, so that the moments of judging and saving
        // can be set exactly.
        controller->stats().markAsMastered(u"w1"_qs);
        controller->stats().saveLearningRecord(false, false, u"wb-1"_qs);
        // This judgement falls between the two save calls, when the first record, holding w1, has
        // already been put together.
        controller->stats().markAsUnmastered(u"w2"_qs);
        controller->stats().saveLearningRecord(false, false, u"wb-1"_qs);
        // The second save call cannot post at once. Its record follows when the first has been
        // answered, so the wait is for two posts and for the saving to end.
        QVERIFY(f.runUntil([&] { return f.postedRecords().size() == 2 && !controller->stats().isSaving(); }));
        QCOMPARE(Fixture::describe(f.postedRecords().at(0)), u"w1|1"_qs);
        QCOMPARE(Fixture::describe(f.postedRecords().at(1)), u"w2|0"_qs);
        QVERIFY(!controller->stats().hasUnsent());
        // The figures cover the whole session: posting w1 and w2 empties the unsent part but does
        // not lower the counts.
        QCOMPARE(controller->masteredCount(), 1);
        QCOMPARE(controller->unmasteredCount(), 1);
    }

    // A book of the development server: its batch loads, the first card is
    // spoken, and the judgements are posted once, at the end.
    void developmentServerBook()
    {
        Fixture f;
        // The replies must be in place before the session opens. The path comes from a macro set
        // by the build.
        QVERIFY(f.fake.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        FlashcardController *controller = f.open();
        QVERIFY(f.runUntil([&] { return !controller->isLoading(); }));
        QVERIFY(controller->session().flashcards().size() > 1);
        // The words belong to the fixture data, so the expected one is read from the loaded deck
        // and kept before any swipe.
        const QString first = controller->session().flashcards().constFirst().word;
        f.step(200);
        QCOMPARE(f.speech->of(u"speak"_qs), QStringList{first});
        QStringList ids;
        while (!controller->isCompleted()) {
            // The id is taken before the swipe, which moves on to the next card. The count then
            // decides the judgement: 1 gives mastered, 2 unmastered, and so on in turn.
            ids.append(controller->session().currentFlashcard()->id);
            f.swipe(ids.size() % 2 == 1);
        }
        QVERIFY(f.runUntil([&] { return f.toasts.messages().contains(u"学习进度已保存"_qs); }));
        f.close();
        f.step(200);
        QCOMPARE(f.postedRecords().size(), 1);
        QCOMPARE(f.postedRecords().at(0)["wordIds"].size(), size_t(ids.size()));
    }

    // The cards ahead are fetched one at a time, nearest first, each once the
    // one before answered: after a move the next three cards' words and
    // examples; after a catch-up the next two cards' spoken clips before them.
    void cardsAheadInOrder_data()
    {
        QTest::addColumn<int>("swipes");
        QTest::addColumn<QStringList>("ahead");
        // Lists the word and then the example for each of the three cards after an index: for 1
        // that is слово2, its example, слово3, its example, слово4, its example.
        const auto cardsAfter = [](int index) {
            QStringList clips;
            for (int i = index + 1; i <= index + 3; ++i)
                clips << u"слово%1"_qs.arg(i) << u"Это слово %1."_qs.arg(i);
            return clips;
        };
        QTest::addRow("a move") << 1 << cardsAfter(1);
        // Words 4 and 5 are expected twice: first as the spoken clips of the next two cards, then
        // again in the ordinary run over the next three.
        QTest::addRow("a catch-up") << 3 << QStringList{u"слово4"_qs, u"слово5"_qs} + cardsAfter(3);
    }
    void cardsAheadInOrder()
    {
        QFETCH(int, swipes);
        Fixture f;
        FlashcardController *controller = f.openLoaded(numberedExamples(10));
        f.step(500);
        // Gives each download a length that can be seen in the recorded times, without which one
        // at a time and all at once would look alike.
        f.speech->preloadMs = 50;
        f.speech->clear();
        for (int i = 0; i < swipes; ++i) {
            if (i > 0)
                f.step(100);
            controller->handleSwipeRight();
        }
        // Three swipes 100 ms apart end in a catch-up. Stopping 10 ms before it is due and
        // clearing the log leaves just the catch-up's own downloads to compare.
        if (swipes > 1) {
            // What the first of the fast moves fetched is over before the catch-up.
            f.step(FlashcardSession::fastSwipeEndMs - 10);
            f.speech->clear();
        }
        f.step(1500);
        // The shown card's word is fetched to be played, not as a card ahead, so it is left out of
        // the list.
        const QString shown = controller->session().currentFlashcard()->word;
        QStringList ahead;
        QList<qint64> at;
        for (qsizetype i = 0; i < f.speech->log.size(); ++i) {
            const FakeSpeech::Call &call = f.speech->log.at(i);
            if (call.kind == u"preload" && call.text != shown) {
                ahead.append(call.text);
                at.append(f.speech->times.at(i));
            }
        }
        QTEST(ahead, "ahead");
        // Starts at 1 because each request is compared with the one before it: the gap must be at
        // least the 50 ms a download takes.
        for (qsizetype i = 1; i < at.size(); ++i)
            QVERIFY2(at.at(i) >= at.at(i - 1) + f.speech->preloadMs, qPrintable(ahead.at(i)));
    }

    // Three swipes 100 ms apart: the downloads are dropped, the later moves
    // are silent, and the card stopped at is spoken once, 500 ms on.
    void fastSwipes_data()
    {
        QTest::addColumn<bool>("autoPlay");
        QTest::addColumn<bool>("frontMuted");
        QTest::addColumn<bool>("spoken");
        QTest::addRow("autoplay") << true << false << true;
        // Muting the front does not silence the catch-up; of the two settings only autoplay
        // decides whether the card stopped at is spoken.
        QTest::addRow("front muted") << true << true << true;
        QTest::addRow("autoplay off") << false << false << false;
    }
    void fastSwipes()
    {
        QFETCH(bool, autoPlay);
        QFETCH(bool, frontMuted);
        QFETCH(bool, spoken);
        Fixture f;
        FlashcardController *controller = f.openLoaded(numberedWords(6));
        f.step(500);
        Fixture::setFrontMuted(frontMuted);
        f.speech->autoPlayOn = autoPlay;
        // Calls and times are emptied together so that both start from zero: further down, the
        // position of a call in one is used to look up its time in the other.
        f.speech->clear();
        f.speech->times.clear();
        controller->handleSwipeRight();
        f.step(100);
        controller->handleSwipeRight();
        f.step(100);
        // Read before the swipe, so that the 500 ms are measured from the moment the last move
        // began.
        const qint64 lastSwipe = f.clock.nowMs();
        controller->handleSwipeRight();
        f.step(1500);
        QCOMPARE(controller->currentIndex(), 3);
        // Three moves, but a single cancel: the later fast moves have no new downloads to drop.
        QCOMPARE(f.speech->calls.count(u"cancel"_qs), 1);
        QCOMPARE(f.speech->of(u"speak"_qs), spoken ? QStringList{u"слово3"_qs} : QStringList());
        // With autoplay off there is no speak call to find; indexOf would give -1, which is no
        // valid position in the times.
        if (spoken) {
            const qsizetype at = f.speech->calls.indexOf(u"speak слово3 ru"_qs);
            QVERIFY(f.speech->times.at(at) >= lastSwipe + FlashcardSession::fastSwipeEndMs);
        }
        // The second move was silent: nothing was fetched for the card it showed before the catch-up.
        const qsizetype cancelAt = f.speech->calls.indexOf(u"cancel"_qs);
        // The search begins at the cancel, so a download of the same clip from before it is not
        // mistaken for the catch-up. When none is found the result is -1 and the next check fails.
        const qsizetype catchUp = f.speech->calls.indexOf(u"preload слово3 ru"_qs, cancelAt);
        QVERIFY(catchUp > cancelAt);
        // Looks at the stretch from the cancel up to, but not including, the catch-up's first
        // download.
        QVERIFY(!f.speech->calls.mid(cancelAt, catchUp - cancelAt).contains(u"preload слово2 ru"_qs));
    }
};

QY_REGISTER_TEST(TestFlashcardSession);
#include "tst_flashcard_session.moc"
