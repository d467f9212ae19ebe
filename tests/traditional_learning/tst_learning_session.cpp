/*
 * Runs the learning controller through loading, answering, speech, sentence exercises, saving and
 * closing, with the HTTP server and the speech output faked. The fixture opens a session, the
 * tests act on its controller, session and answer objects, and then they read back the spoken
 * words, the toasts and the posted records. Timers move when a test steps the virtual clock, while
 * requests and replies need the real event loop, so waits for the network use QTRY macros,
 * QCoro::waitFor or loops that mix both. Fixture::setSetting is static, and tests that switch a
 * setting on put it back at their end. The last test needs no session and checks the sentence
 * builder alone.
 */
#include "modules/traditional_learning/traditional_learning_audio_scheduling.h"
#include "modules/traditional_learning/traditional_learning_sentence_service.h"
#include "test_support.h"
#include "traditional_learning_fixture.h"

using namespace TraditionalLearning;

// Lets the optional be stored in a QVariant, which is how Qt Test carries the "reason" column from
// the data table to QFETCH.
Q_DECLARE_METATYPE(std::optional<LearningEmptyReason>)

// A four-choice session on the fake server, fake speech and virtual time.
class TestTraditionalLearningSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fx;
    // Dereferences the fixture's current controller. m_fx->close() leaves that pointer null, so
    // after a close this may be called again only once another session is open.
    TraditionalLearningController &c() { return *m_fx->controller; }

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row too, so rows share no session, fake
    // server or speech list.
    void init() { m_fx = std::make_unique<Fixture>(); }
    void cleanup() { m_fx.reset(); }

    // Each row gives the reply and the outcome expected from it. The HTTP status and the code
    // inside the envelope are separate: code 400 arrives with status 200 here, and its meaning
    // depends on the mode.
    void emptyReason_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("hang");
        QTest::addColumn<std::optional<LearningEmptyReason>>("reason");
        QTest::addColumn<int>("toasts");
        QTest::addRow("2302 review") << true << 200 << 2302 << false
                                     << std::optional(LearningEmptyReason::noReviewContent) << 1;
        QTest::addRow("400 new words") << false << 200 << 400 << false
                                       << std::optional(LearningEmptyReason::dailyGoalCompleted) << 1;
        QTest::addRow("400 review") << true << 200 << 400 << false
                                    << std::optional(LearningEmptyReason::noLearningContent) << 0;
        QTest::addRow("HTTP 500") << false << 500 << 5000 << false << std::optional(LearningEmptyReason::unknown) << 1;
        // The reply hangs, so its 200 and 2000 never count; the load timeout alone ends the
        // loading, and without a toast.
        QTest::addRow("no answer in 45 s") << false << 200 << 2000 << true
                                           << std::optional(LearningEmptyReason::unknown) << 0;
        // An empty optional means that the load succeeded and there are questions to show.
        QTest::addRow("words") << false << 200 << 2000 << false << std::optional<LearningEmptyReason>() << 0;
    }
    void emptyReason()
    {
        QFETCH(bool, review);
        QFETCH(int, status);
        QFETCH(int, code);
        QFETCH(bool, hang);
        QFETCH(std::optional<LearningEmptyReason>, reason);
        QFETCH(int, toasts);
        FakeHttpServer::Reply reply = envelope(code, Json{{"words", threeWords()}}, "", status);
        reply.hang = hang;
        m_fx->fake.server.setReply(wordsPath, reply);
        // The spy has to exist before the session opens, or a toast raised during loading would be
        // missed.
        QSignalSpy shown(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        m_fx->open(review);
        QVERIFY(c().isLoading());
        QTRY_COMPARE(m_fx->fake.server.requestsTo(wordsPath).size(), 1);
        // A review asks for 9999 words, a session of new words for 20.
        QVERIFY(m_fx->fake.lastBody(wordsPath)["learningGoal"] == (review ? 9999 : 20));
        if (hang) {
            // Stops 10 ms short of the limit to show that loading is still on, then crosses it
            // with the last 10 ms.
            m_fx->step(TraditionalLearningSession::loadTimeoutMs - 10, 1000);
            QVERIFY(c().isLoading());
            m_fx->step(10);
        }
        QTRY_VERIFY(!c().isLoading());
        QCOMPARE(c().session().emptyReason(), reason);
        QCOMPARE(shown.size(), toasts);
        // Ties the two results together: the question list is empty exactly when a reason is
        // given.
        QCOMPARE(c().session().questions().isEmpty(), reason.has_value());
    }

    // Autoplay of a question and of its result, by the three switches.
    void autoplay_data()
    {
        // With autoplay on, the question is spoken unless it is muted, and the result is spoken
        // only if the question is muted. The simultaneous switch overrides the mute and has both
        // spoken. With autoplay off, the other two switches have no effect.
        QTest::addColumn<bool>("autoplay");
        QTest::addColumn<bool>("simultaneous");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<bool>("onQuestion");
        QTest::addColumn<bool>("onResult");
        QTest::addRow("plain") << true << false << false << true << false;
        QTest::addRow("muted question") << true << false << true << false << true;
        QTest::addRow("simultaneous") << true << true << false << true << true;
        QTest::addRow("simultaneous and muted") << true << true << true << true << true;
        QTest::addRow("autoplay off") << false << true << true << false << false;
    }
    void autoplay()
    {
        QFETCH(bool, autoplay);
        QFETCH(bool, simultaneous);
        QFETCH(bool, mute);
        QFETCH(bool, onQuestion);
        QFETCH(bool, onResult);
        Fixture::setSetting("simultaneousAudioEnabled", simultaneous);
        Fixture::setSetting("traditionalMuteQuestionAutoplay", mute);
        m_fx->speech->autoPlayOn = autoplay;
        m_fx->openLoaded();
        m_fx->step(400);
        QCOMPARE(m_fx->speech->spoken(), onQuestion ? QStringList{"молоко"} : QStringList());
        // Drops the question's speech, so that the second check sees the result's alone. Both
        // speak the same word and could not be told apart otherwise.
        m_fx->speech->clear();
        m_fx->answer(true);
        c().resultViewShown();
        m_fx->step(400);
        QCOMPARE(m_fx->speech->spoken(), onResult ? QStringList{"молоко"} : QStringList());
        Fixture::setSetting("simultaneousAudioEnabled", false);
        Fixture::setSetting("traditionalMuteQuestionAutoplay", false);
    }

    // A second switch 250 ms after the first waits for the debounce; 350 ms
    // after it plays at once.
    void fastSwitch_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("debounced");
        QTest::addRow("250 ms") << 250 << true;
        QTest::addRow("350 ms") << 350 << false;
    }
    void fastSwitch()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, debounced);
        m_fx->openLoaded(numberedWords(5));
        // Lets the opening question settle before the first switch, from which gapMs is measured.
        m_fx->step(200);
        c().session().nextQuestion();
        m_fx->step(gapMs);
        // Forgets what the opening question and the first switch have spoken, leaving the second
        // switch's word to be checked.
        m_fx->speech->clear();
        c().session().nextQuestion();
        // At 300 ms the two rows differ: after a 250 ms gap the word is still held back, after 350
        // ms it has been spoken.
        m_fx->step(300);
        QCOMPARE(c().session().currentIndex(), 2);
        QCOMPARE(c().fastSwitchManager().isFastSwitching(), debounced);
        QCOMPARE(m_fx->speech->spoken(), debounced ? QStringList() : QStringList{"слово2"});
        // By 800 ms after the second switch the debounce is over in both rows. The list holds one
        // entry, so the late word did come and the prompt one was not repeated.
        m_fx->step(500);
        QVERIFY(!c().fastSwitchManager().isFastSwitching());
        QCOMPARE(m_fx->speech->spoken(), QStringList{"слово2"});
    }

    // Only the word the learner stops at is spoken after a burst of switches.
    void burstSpeaksLastWord()
    {
        m_fx->openLoaded(numberedWords(6));
        m_fx->step(200);
        c().session().nextQuestion();
        m_fx->step(200);
        m_fx->speech->clear();
        // The first switch led to index 1, and these three lead to 2, 3 and 4. At 120 ms apart,
        // each comes before the previous word is spoken.
        for (int i = 0; i < 3; ++i) {
            c().session().nextQuestion();
            m_fx->step(120);
        }
        m_fx->step(1000);
        QCOMPARE(c().session().currentIndex(), 4);
        QCOMPARE(m_fx->speech->spoken(), QStringList{"слово4"});
    }

    // Taps on "next" 100 ms apart make one step.
    void nextIsDebounced()
    {
        m_fx->openLoaded();
        m_fx->answer(true);
        c().handleNextFromResult();
        m_fx->step(100);
        c().handleNextFromResult();
        // This is 250 ms after the first tap and 150 ms after the second, and the session has not
        // moved yet. At 400 ms it has moved by one.
        m_fx->step(150);
        QCOMPARE(c().session().currentIndex(), 0);
        m_fx->step(150);
        QCOMPARE(c().session().currentIndex(), 1);
        // Leaves time for a second step to show up, if the second tap had queued one of its own.
        m_fx->step(500);
        QCOMPARE(c().session().currentIndex(), 1);
        QVERIFY(!c().answers().isAnswered());
    }

    // Load, speak, judge, a sentence exercise, save once, completion, close.
    void fullSession()
    {
        // The sentence exercise appears after an answer only with this setting on and for a word
        // that has an example sentence.
        Fixture::setSetting("isSpellingStageEnabled", true);
        m_fx->fake.server.setReply(recordsPath, envelope(2000, true));
        m_fx->openLoaded();
        m_fx->step(200);
        QCOMPARE(m_fx->speech->spoken(), QStringList{"молоко"});

        // Checking with no choice made must leave the question unanswered.
        c().checkAnswer();
        QVERIFY(!c().answers().isAnswered());
        m_fx->answer(true);
        QVERIFY(c().answers().isAnswered());
        QVERIFY(c().answers().showSentenceReconstruction());
        QCOMPARE(c().answers().currentSentenceData()->originalSentence, QStringLiteral("Я пью молоко утром"));
        // A completed exercise stays on view for 2 s before it closes: it is still there at 1900
        // ms and gone at 2100 ms.
        c().onSentenceReconstructionCompleted({true, 4});
        m_fx->step(1900);
        QVERIFY(c().answers().showSentenceReconstruction());
        m_fx->step(200);
        QVERIFY(!c().answers().showSentenceReconstruction());

        const QList<bool> answers{false, true};
        // With the first answer right, these two make the record true, false, true, hence 2
        // correct and 1 wrong out of 3 below.
        for (bool right : answers) {
            c().handleNextFromResult();
            m_fx->step(600);
            QVERIFY(!c().answers().isAnswered());
            m_fx->answer(right);
            QVERIFY(!c().answers().showSentenceReconstruction()); // no example sentence
        }
        // Past the last question, this saves the answers and then shows the completion instead of
        // another question.
        c().handleNextFromResult();
        // The save needs real time for its reply and virtual time for the timers, so each round
        // gives some of both. The limit of 100 rounds keeps a failure from hanging the test.
        for (int i = 0; i < 100 && !c().session().showCompletion(); ++i) {
            m_fx->step(50);
            QTest::qWait(5);
        }
        QVERIFY(c().session().showCompletion());
        const LearningCompletionFigures figures = c().completionFigures();
        QCOMPARE(figures.totalAnswered, 3);
        QCOMPARE(figures.correctCount, 2);
        QCOMPARE(figures.wrongCount, 1);
        QCOMPARE(figures.totalWords, 3);
        QCOMPARE(m_fx->postedRecords().size(), 1);
        QCOMPARE(m_fx->postedRecords().first()["correctList"].dump(), Json({true, false, true}).dump());
        // The answers are already stored, so closing must not post them a second time.
        m_fx->step(600);
        m_fx->close();
        QCOMPARE(m_fx->postedRecords().size(), 1);
        Fixture::setSetting("isSpellingStageEnabled", false);
    }

    // A failed save of the last answers keeps "下一步" waiting through the
    // request and both retries (2 s, 4 s); a tap meanwhile changes nothing;
    // then the warning, and the completion.
    void failedSaveWaitsForItsRetries()
    {
        const std::unique_ptr<HttpUtils> retrying = m_fx->fake.retryingClient();
        // Replaces the registered save service with one whose client retries. This is done before
        // the session opens, so the session starts with the new service in place.
        Registry::instance().remove<LearningRecordSaveService>({}, true);
        m_fx->saves
            = Registry::instance().put<LearningRecordSaveService>(new LearningRecordSaveService(retrying.get()));
        m_fx->fake.server.setReply(recordsPath, {.status = 200, .cutOff = true});
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        // With a single word, its answer is also the last one, so the next tap goes straight to
        // saving.
        m_fx->openLoaded(Json::array({word("w1", "молоко", "牛奶")}));
        m_fx->answer(true);
        c().handleNextFromResult();
        const QString warning = u"学习进度保存失败，但不影响学习"_qs;
        // Each pass waits for one more request: the first attempt, then the two retries. Small
        // steps let the test look at the state between the attempts.
        for (const qsizetype sent : {1, 2, 3}) {
            for (int i = 0; i < 400 && m_fx->postedRecords().size() < sent; ++i) {
                m_fx->step(50);
                QTest::qWait(2);
            }
            QCOMPARE(m_fx->postedRecords().size(), sent);
            // After the third request nothing is left to wait for, and saving may end at any
            // moment, so the checks for a waiting page would no longer hold.
            if (sent == 3)
                break;
            QVERIFY(c().savingRecords());
            QCOMPARE(c().view(), u"result"_qs);
            QVERIFY(!toastMessages(toasts).contains(warning));
            // The 400 ms step outlasts the debounce of "next", so a tap that was wrongly accepted
            // would show in the view.
            c().handleNextFromResult();
            m_fx->step(400);
            QCOMPARE(c().view(), u"result"_qs);
        }
        for (int i = 0; i < 200 && c().savingRecords(); ++i) {
            m_fx->step(50);
            QTest::qWait(2);
        }
        QVERIFY(!c().savingRecords());
        QVERIFY(toastMessages(toasts).contains(warning));
        QTRY_VERIFY(c().session().showCompletion());
        // Still three requests: the taps made while waiting started no save of their own.
        QCOMPARE(m_fx->postedRecords().size(), 3);
    }

    // Practising again saves nothing, not even on closing.
    void practiceAgainPostsNothing()
    {
        m_fx->fake.server.setReply(recordsPath, envelope(2000, true));
        m_fx->openLoaded();
        m_fx->answer(true);
        // Blocks until the coroutine has finished, so the one post is in place before practice
        // restarts.
        QCoro::waitFor(c().answers().saveLearningRecords());
        QCOMPARE(m_fx->postedRecords().size(), 1);
        QCoro::waitFor(c().session().restartPractice());
        QCOMPARE(c().session().currentIndex(), 0);
        QCOMPARE(c().session().questions().size(), 3);
        // Answers and saves again in the practice round; the count of posts must stay at 1 through
        // this and the closing.
        m_fx->answer(false);
        QCoro::waitFor(c().answers().saveLearningRecords());
        m_fx->close();
        m_fx->step(100);
        QCOMPARE(m_fx->postedRecords().size(), 1);
    }

    // Closing while the save is on its way: it completes without the page;
    // a failure keeps the answers for the next save.
    void closeMidSave_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addRow("stored") << false;
        QTest::addRow("fails") << true;
    }
    void closeMidSave()
    {
        QFETCH(bool, fails);
        // The first reply is for the save that the closing overtakes; the two after it are
        // successes for whatever is posted later.
        m_fx->fake.server.setReplies(recordsPath, {fails ? envelope(5000, false, "忙", 500, 200)
                                                         : envelope(2000, true, "操作成功", 200, 200),
                                                   envelope(2000, true), envelope(2000, true)});
        m_fx->openLoaded();
        m_fx->answer(true);
        c().handleNextFromResult();
        m_fx->step(400);
        m_fx->answer(false);
        QCOMPARE(c().dataService().answeredWordIds().size(), 2);
        // Not awaited on purpose: the save has to be still running when the session closes.
        c().answers().saveLearningRecords();
        // This and the next call ask for delayed work just before the close. The 3000 ms step
        // below then runs past its due time with the controller gone.
        c().onSentenceReconstructionCompleted({true, 1});
        c().handleNextFromResult();
        m_fx->close();
        QVERIFY(!m_fx->controller);
        m_fx->step(3000, 100);
        QTRY_COMPARE(m_fx->postedRecords().size(), 1);
        // The request has arrived, but its reply has not been handled yet; this real wait gives it
        // time to come in.
        QTest::qWait(400);
        // The failed save counts as one, although it holds two answers.
        QCOMPARE(m_fx->saves->unsentCount(), fails ? 1 : 0);

        // The next session's save goes alone: the kept answers have had
        // their tries in this run, and wait for the next start.
        m_fx->openLoaded();
        m_fx->answer(true);
        QCoro::waitFor(c().answers().saveLearningRecords());
        const QList<Json> posted = m_fx->postedRecords();
        QCOMPARE(posted.size(), 2);
        QCOMPARE(posted.at(1)["wordIds"].dump(), std::string("[\"w1\"]"));
        QCOMPARE(m_fx->saves->unsentCount(), fails ? 1 : 0);
    }

    // An exercise whose 2 s close is still pending when the learner skips
    // and moves on leaves the next question's exercise alone.
    void lateExerciseCloseIsDropped()
    {
        Fixture::setSetting("isSpellingStageEnabled", true);
        m_fx->openLoaded(Json::array({word("w1", "молоко", "牛奶", "Я пью молоко"),
                                      word("w2", "хлеб", "面包", "Свежий хлеб здесь"), word("w3", "вода", "水")}));
        m_fx->answer(true);
        // Starts the 2 s wait before the exercise closes. The skip that follows hides the exercise
        // at once, with that wait still pending.
        c().onSentenceReconstructionCompleted({true, 2});
        c().skipSentenceReconstruction();
        QVERIFY(!c().answers().showSentenceReconstruction());
        c().handleNextFromResult();
        m_fx->step(400);
        QCOMPARE(c().session().currentIndex(), 1);
        // A wrong answer brings up the exercise as well, as long as the word has a sentence.
        m_fx->answer(false);
        QVERIFY(c().answers().showSentenceReconstruction());
        // Together with the 400 ms above this makes 2900 ms, well past the old 2 s close, which
        // must not touch the second exercise.
        m_fx->step(2500, 100);
        QVERIFY(c().answers().showSentenceReconstruction());
        QCOMPARE(c().answers().currentSentenceData()->originalSentence, QStringLiteral("Свежий хлеб здесь"));
        QVERIFY(c().answers().isAnswered());
        Fixture::setSetting("isSpellingStageEnabled", false);
    }

    // On the first question, going back only shows a toast. From a later one it returns to an
    // unanswered question, but the first judgement stands: wrong and then right is still recorded
    // as a single false.
    void goingBack()
    {
        m_fx->openLoaded(threeWords(), true);
        QSignalSpy shown(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QCoro::waitFor(c().session().previousQuestion());
        QCOMPARE(toastMessages(shown), QStringList{"已经是第一题了"});
        m_fx->answer(false);
        c().handleNextFromResult();
        m_fx->step(300);
        QCOMPARE(c().session().currentIndex(), 1);
        c().session().previousQuestion();
        m_fx->step(100);
        QCOMPARE(c().session().currentIndex(), 0);
        QVERIFY(!c().answers().isAnswered());
        m_fx->answer(true);
        QCOMPARE(c().dataService().correctList(), QList<bool>{false});
    }

    // The fewest and most columns bound the number of blanks, and apply only when a fill-in
    // exercise is built.
    void sentence_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("fewest");
        QTest::addColumn<int>("most");
        QTest::addRow("5 words") << "a b c d e" << 5 << 2 << 3;
        QTest::addRow("7 words") << "a b c d e f g" << 7 << 2 << 4;
        // The double space must not produce an empty word, so the count stays at 3.
        QTest::addRow("3 words, double space") << "a  b c" << 3 << 2 << 2;
        // Even a sentence of one word gets a blank, which is then the whole sentence.
        QTest::addRow("1 word") << "a" << 1 << 1 << 1;
    }
    void sentence()
    {
        QFETCH(QString, sentence);
        QFETCH(int, words);
        QFETCH(int, fewest);
        QFETCH(int, most);
        int fills = 0;
        // Fixed seeds make the random choice of type and blanks repeatable from run to run.
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator random(seed);
            const SentenceReconstructionData data
                = TraditionalLearningSentenceService::build(sentence, QStringLiteral("译"), random, 7);
            QCOMPARE(data.words.size(), words);
            // The words come back in sentence order, each carrying its own position, for both
            // types of exercise.
            for (int i = 0; i < words; ++i)
                QCOMPARE(data.words.at(i).originalIndex, i);
            if (data.type == SentenceReconstructionType::reconstruction) {
                QCOMPARE(data.id, QStringLiteral("reconstruction_7"));
                QVERIFY(data.blankIndices.isEmpty());
                continue;
            }
            ++fills;
            QCOMPARE(data.id, QStringLiteral("fill_blank_7"));
            QVERIFY(data.blankIndices.size() >= fewest && data.blankIndices.size() <= most);
            for (const SentenceWord &w : data.words)
                QCOMPARE(w.isBlank, data.blankIndices.contains(w.originalIndex));
        }
        // Both types must turn up within the 40 seeds, or one branch above would have gone
        // unchecked.
        QVERIFY(fills > 0 && fills < 40);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file rather
// than in a header.
QY_REGISTER_TEST(TestTraditionalLearningSession);
#include "tst_learning_session.moc"
