#include "fake_clock.h"
#include "framework/registry.h"
#include "modules/pronunciation/pronunciation_service.h"
#include "pronunciation_fakes.h"
#include "test_support.h"
#include "toast_log.h"

#include <QTest>

using namespace PronunciationFakes;

// The course's controller over a fake player, a fake speech and virtual
// time: what each tap plays, play-all, the rule filter and the quiz.
class TestPronunciationController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::shared_ptr<Log> m_log;
    FakeClipPlayer *m_player = nullptr;
    QPointer<PronunciationController> m_controller;
    std::unique_ptr<TestSupport::ToastLog> m_toasts;
    QRandomGenerator m_random;

    PronunciationController *c() const { return m_controller; }
    // Virtual time in small steps, with the turns of the loop between them
    // that the awaited waits resume on.
    void pass(qint64 ms) const
    {
        // pass(25) advances by 10, 10 and 5, with a turn of the loop before each step. A wait
        // begun during one step can thus run out within the same pass; after a single big jump it
        // would begin only at the end.
        for (qint64 done = 0; done < ms;) {
            QCoreApplication::processEvents();
            const qint64 step = std::min<qint64>(10, ms - done);
            m_clock->advance(step);
            done += step;
        }
        // Resumes what the last step made due. With ms at 0 the loop above is skipped and this
        // turn is the whole effect, which is what settle uses.
        QCoreApplication::processEvents();
    }
    void settle() const { pass(0); }
    // An idle index is 0 because a running play-all counts from 1. A failed check returns from
    // this helper and not from the test that called it, so that test goes on.
    void expectIdle() const
    {
        QVERIFY(!c()->isPlayingAudio());
        QVERIFY(!c()->isPlayingAll());
        QCOMPARE(c()->currentPlayingText(), QString());
        QCOMPARE(c()->currentPlayingIndex(), 0);
    }
    // The option of the current question that is right, or one that is not.
    QString option(bool right) const
    {
        // The first match wins: where A is right, option(false) gives B. With no match the result
        // is an empty string.
        for (const QuestionOption &o : c()->currentQuestion().options) {
            if (o.isCorrect == right)
                return o.id;
        }
        return {};
    }
    // One full round: choose, wait out the submit delay until the result shows, then wait out the
    // result step until the quiz has moved on. It has to start with no result showing, or the
    // choice is ignored, as doubleTap checks.
    void answer(bool right)
    {
        c()->answerQuestion(option(right));
        pass(PronunciationController::submitDelayMs);
        QVERIFY(c()->showResult());
        pass(PronunciationController::resultStepMs);
        QVERIFY(!c()->showResult());
    }

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<FakeClock>();
        m_log = std::make_shared<Log>();
        m_toasts = std::make_unique<TestSupport::ToastLog>();
        m_random.seed(20);
        Registry::instance().put<PronunciationService>(new PronunciationService);
        m_controller = Registry::instance().put<PronunciationController>(controllerOver(m_log, &m_player, &m_random));
    }
    void cleanup()
    {
        TestSupport::resetRegistry();
        QTRY_VERIFY(!m_controller);
        m_toasts.reset();
        m_clock.reset();
    }

    void loadsTheCourse()
    {
        QCOMPARE(c()->combinationsModel()->items().size(), 88);
        QCOMPARE(c()->playAllCount(), 88);
        QCOMPARE(c()->rulesModel()->items().size(), 10);
        QCOMPARE(c()->filteredRulesModel()->items().size(), 10);
        // The fields are the number of the current question, the total, the right answers and the
        // wrong ones.
        QCOMPARE(c()->practiceProgress(), (PracticeProgress{1, 20, 0, 0}));
        QVERIFY(c()->hasCurrentQuestion());
        QCOMPARE(c()->currentQuestion().question, u"以下哪个字母组合的发音是[pa]?"_qs);
        QCOMPARE(c()->ruleById(u"3"_qs).id, u"3"_qs);
        // An unknown or empty id gives a rule whose own id is empty, so callers can test for that.
        QCOMPARE(c()->ruleById(u"11"_qs).id, QString());
        QCOMPARE(c()->ruleById(QString()).id, QString());
        QCOMPARE(c()->tableRows().join(u""), u"бдскмнрлвцжчшщ"_qs);
        QCOMPARE(c()->tableColumns().join(u""), u"аоуыэяёие"_qs);
        // Row and column count from 0 in the two orders above: row 9 is ц and column 5 is я. The
        // grid has 14 × 9 = 126 cells for 88 syllables, so 38 stay empty and are told by their
        // empty combination. Row 14 lies past the end and gives the same.
        QCOMPARE(c()->cellAt(9, 5).combination, QString());  // ц × я
        QCOMPARE(c()->cellAt(13, 3).combination, QString()); // щ × ы
        QCOMPARE(c()->cellAt(10, 3).combination, QString()); // ж × ы: written жи
        QCOMPARE(c()->cellAt(10, 7).combination, u"жи"_qs);
        QCOMPARE(c()->cellAt(13, 8).combination, u"ще"_qs);
        QCOMPARE(c()->cellAt(0, 6).transcription, u"[bʲo]"_qs);
        QCOMPARE(c()->cellAt(14, 0).combination, QString());
    }

    // A tap while a sound plays stops it and plays nothing; the next plays.
    // The end of the stopped clip changes nothing; the played one's ends it.
    void tapWhilePlaying()
    {
        c()->playPronunciation(u"ба"_qs);
        // No settle is needed here: the fake's play never suspends, so the clip is logged by the
        // time the call returns.
        QCOMPARE(m_log->played, QStringList{u"rupd/б/ba.mp3"_qs});
        QCOMPARE(c()->currentPlayingText(), u"正在播放: ба"_qs);
        c()->playPronunciation(u"да"_qs);
        QCOMPARE(m_log->played.size(), 1);
        QCOMPARE(m_log->stops, 1);
        expectIdle();
        c()->playPronunciation(u"да"_qs);
        QCOMPARE(m_log->played.last(), u"rupd/д/da.mp3"_qs);
        QVERIFY(c()->isPlayingAudio());
        m_player->finishClip();
        settle();
        expectIdle();
        QVERIFY(m_log->speech->spoken().isEmpty());
    }

    // A syllable or letter tapped during play-all ends the run and plays at
    // once; the run never resumes, not even when the tapped clip ends.
    void tapDuringPlayAll_data()
    {
        QTest::addColumn<bool>("letter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::addRow("syllable") << false << u"ща"_qs << u"rupd/щ/shcha.wav"_qs;
        QTest::addRow("letter") << true << u"Ё"_qs << u"audio/fayingtwo/E_diaeresis.m4a"_qs;
    }
    void tapDuringPlayAll()
    {
        QFETCH(bool, letter);
        QFETCH(QString, text);
        QFETCH(QString, path);
        c()->playAllCombinations();
        QCOMPARE(m_log->played.size(), 1);
        QVERIFY(c()->isPlayingAll());
        letter ? c()->playLetterPronunciation(text) : c()->playPronunciation(text);
        QCOMPARE(m_log->played, (QStringList{u"rupd/б/ba.mp3"_qs, path}));
        QVERIFY(!c()->isPlayingAll());
        QCOMPARE(c()->currentPlayingIndex(), 0);
        QCOMPARE(c()->currentPlayingText(), u"正在播放: "_qs + text);
        m_player->finishClip();
        settle();
        // 10 s is far longer than the 300 ms pause of play-all, so a run still alive would start a
        // third clip here.
        pass(10'000);
        QCOMPARE(m_log->played.size(), 2);
        expectIdle();
        QVERIFY(m_toasts->messages().isEmpty());
    }

    // A syllable with no clip that plays, and a text that is no syllable,
    // are spoken; the status clears when the speech ends, or 2 s on when it
    // never starts playing.
    void spokenFallback_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<QStringList>("tried");
        const QStringList ba{u"rupd/б/ba.mp3"_qs, u"rupd/б/ba.wav"_qs};
        QTest::addRow("missing, spoken") << u"ба"_qs << true << true << QStringList();
        QTest::addRow("missing, never plays") << u"ба"_qs << true << false << QStringList();
        QTest::addRow("question") << u"以下哪个字母组合的发音是[pa]?"_qs << false << true << QStringList();
    }
    void spokenFallback()
    {
        QFETCH(QString, text);
        QFETCH(bool, missing);
        QFETCH(bool, plays);
        // Both kinds have to fail: with the mp3 alone unplayable, the wav would play and nothing
        // would be spoken.
        if (missing)
            m_log->unplayable = {u"rupd/б/ba.mp3"_qs, u"rupd/б/ba.wav"_qs};
        m_log->speech->keepsPlaying = plays;
        c()->playPronunciation(text);
        QVERIFY(m_log->played.isEmpty());
        QCOMPARE(m_log->speech->spoken(), QStringList{text});
        QCOMPARE(c()->currentPlayingText(), u"正在播放: "_qs + text);
        if (plays) {
            // Speech that does play has no time limit: after 10 s, five times the 2 s allowed for
            // starting, the status still stands.
            pass(10'000);
            QVERIFY(c()->isPlayingAudio());
            m_log->speech->finish();
            settle();
        } else {
            // Checks both sides of the limit: 1 ms before the last poll is due the status still
            // shows, and 1 ms later it is cleared.
            pass(PronunciationController::speechPollMs * PronunciationController::speechPolls - 1);
            QVERIFY(c()->isPlayingAudio());
            pass(1);
        }
        expectIdle();
    }

    void speechRefused()
    {
        m_log->speech->speakStarts = false;
        // Refused speech is settled within the call: the status is cleared and the toast shown
        // with no turn of the loop.
        c()->playPronunciation(u"привет"_qs);
        expectIdle();
        QCOMPARE(m_toasts->messages(), QStringList{u"TTS播放失败，请稍后重试"_qs});
    }

    // A letter tries the person's clip, then the machine's; with neither it
    // toasts and is never spoken.
    void letters()
    {
        // First the m4a alone fails, so the mp3 plays. Below, the mp3 is added to the set and
        // neither is left.
        m_log->unplayable = {u"audio/fayingtwo/Б.m4a"_qs};
        c()->playLetterPronunciation(u"Б"_qs);
        QCOMPARE(m_log->played, QStringList{u"audio/zimump3/Б.mp3"_qs});
        QCOMPARE(c()->currentPlayingText(), u"正在播放: Б"_qs);
        m_player->finishClip();
        settle();
        expectIdle();

        m_log->unplayable.insert(u"audio/zimump3/Б.mp3"_qs);
        c()->playLetterPronunciation(u"Б"_qs);
        expectIdle();
        QVERIFY(m_log->speech->spoken().isEmpty());
        QCOMPARE(m_toasts->messages(), QStringList{u"字母音频播放失败，请检查文件是否存在"_qs});
    }

    // 88 clips, each after the one before ended and 300 ms passed, counted
    // (1/88) … (88/88), then the toast and idle values.
    void playAllToTheEnd()
    {
        c()->playAllCombinations();
        // Taken before the clips are checked, this list gives the expected order. It is read at i
        // - 1 because the shown count starts at 1.
        const QList<PronunciationCombination> table = c()->combinationsModel()->items();
        for (int i = 1; i <= 88; ++i) {
            QCOMPARE(m_log->played.size(), i);
            QCOMPARE(m_log->played.last(), PronunciationAudioMapper::getAudioPaths(table.at(i - 1).combination).first());
            QCOMPARE(c()->currentPlayingIndex(), i);
            QCOMPARE(c()->currentPlayingText(),
                     u"正在播放: %1 (%2/88)"_qs.arg(table.at(i - 1).combination).arg(i));
            m_player->finishClip();
        settle();
            if (i < 88) {
                // After 299 ms the next clip must not have started; 1 ms more starts it. The 88th
                // clip has no pause after it, so the toast and the idle values are checked below
                // with no further time passed.
                pass(PronunciationController::playAllPauseMs - 1);
                QCOMPARE(m_log->played.size(), i);
                pass(1);
            }
        }
        QCOMPARE(m_toasts->messages(), QStringList{u"所有组合播放完成"_qs});
        expectIdle();
    }

    // Stopped halfway by the button, by the stop of all sound or by the
    // course's stop button: no toast, idle values, nothing plays later.
    void playAllStopped_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("inPause");
        // how picks the stopping call: 0 is a second playAllCombinations, 1 is stopAllPlayback, 2
        // is stopAudio. With inPause the 44th clip ends first, so the stop falls into the wait
        // before the 45th.
        QTest::addRow("button, clip") << 0 << false;
        QTest::addRow("button, pause") << 0 << true;
        QTest::addRow("stopAllPlayback") << 1 << false;
        QTest::addRow("stopAudio, pause") << 2 << true;
    }
    void playAllStopped()
    {
        QFETCH(int, how);
        QFETCH(bool, inPause);
        c()->playAllCombinations();
        // Ends 43 clips and waits out their pauses, which leaves the 44th of 88 playing.
        for (int i = 1; i < 44; ++i) {
            m_player->finishClip();
        settle();
            pass(PronunciationController::playAllPauseMs);
        }
        QCOMPARE(m_log->played.size(), 44);
        if (inPause)
            m_player->finishClip();
        settle();
        if (how == 0)
            c()->playAllCombinations();
        else if (how == 1)
            c()->stopAllPlayback();
        else
            c()->stopAudio();
        expectIdle();
        // An end reported after the stop must not wake the run. The 60 s that follow would hold
        // 200 pauses, so a leftover wait would show as a 45th clip.
        m_player->finishClip();
        settle();
        pass(60'000);
        QCOMPARE(m_log->played.size(), 44);
        expectIdle();
        QVERIFY(m_toasts->messages().isEmpty());
        // A stopped run isn't continued: the next one starts at ба with index 1, not at 45. For
        // the button rows it also shows that the same call starts a run again after having stopped
        // one.
        c()->playAllCombinations();
        QCOMPARE(m_log->played.last(), u"rupd/б/ba.mp3"_qs);
        QCOMPARE(c()->currentPlayingIndex(), 1);
    }

    // Play-all silences the speech before it, whose end then changes nothing.
    void playAllAfterSpeech()
    {
        c()->playPronunciation(u"привет"_qs);
        QVERIFY(m_log->speech->playing);
        c()->playAllCombinations();
        QVERIFY(!m_log->speech->playing);
        // Gives the code that waited for the speech its turn. Were it to clear the status as it
        // does after an undisturbed speech, the new run's text would be lost.
        settle();
        QVERIFY(c()->isPlayingAll());
        QCOMPARE(c()->currentPlayingText(), u"正在播放: ба (1/88)"_qs);
    }

    // A clip that fails in play-all is tried in its other kind, else skipped.
    void playAllSkipsWhatFails()
    {
        // ба keeps its wav and so still plays, while бо has neither kind left.
        m_log->unplayable = {u"rupd/б/ba.mp3"_qs, u"rupd/б/bo.mp3"_qs, u"rupd/б/bo.wav"_qs};
        c()->playAllCombinations();
        QCOMPARE(m_log->played, QStringList{u"rupd/б/ba.wav"_qs});
        m_player->finishClip();
        settle();
        pass(PronunciationController::playAllPauseMs);
        // бо keeps its place in the count and takes a pause of its own: index 2 shows with no clip
        // playing, and бу starts as number 3 one pause later.
        QCOMPARE(c()->currentPlayingIndex(), 2);
        pass(PronunciationController::playAllPauseMs);
        QCOMPARE(m_log->played.last(), u"rupd/б/bu.mp3"_qs);
        QCOMPARE(c()->currentPlayingIndex(), 3);
        // Play-all passes over such a syllable in silence, whereas a single tap would speak it.
        QVERIFY(m_log->speech->spoken().isEmpty());
    }

    void ruleFilter_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<QStringList>("ids");
        const int all = PronunciationController::allCategories;
        // allCategories leaves the category open and difficulty 0 leaves the difficulty open, so
        // this row lets the ten rules through in course order.
        QTest::addRow("all") << all << 0 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        QTest::addRow("difficulty 3") << all << 3 << QStringList{"6", "7"};
        QTest::addRow("advanced × 1") << int(RuleCategory::advanced) << 1 << QStringList();
        QTest::addRow("difficulty 5") << all << 5 << QStringList{"10"};
        QTest::addRow("advanced × 5") << int(RuleCategory::advanced) << 5 << QStringList();
        QTest::addRow("basic") << int(RuleCategory::basic) << 0 << QStringList{"1", "2", "3", "4", "5"};
        QTest::addRow("advanced") << int(RuleCategory::advanced) << 0 << QStringList{"6", "7", "8"};
        QTest::addRow("special") << int(RuleCategory::special) << 0 << QStringList{"9", "10"};
    }
    void ruleFilter()
    {
        QFETCH(int, category);
        QFETCH(int, difficulty);
        // The two choices are set by separate calls, and the second has to keep the first: in the
        // row "advanced × 5", a filter by category alone would give 6, 7 and 8 where nothing is
        // expected.
        c()->switchDifficulty(difficulty);
        c()->switchRuleCategory(category);
        QStringList ids;
        for (const PronunciationRule &rule : c()->filteredRulesModel()->items())
            ids.append(rule.id);
        QTEST(ids, "ids");
    }

    void accuracy_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("text");
        QTest::addRow("none") << 0 << 0 << u"0.0"_qs;
        QTest::addRow("two of three") << 2 << 1 << u"66.7"_qs;
        QTest::addRow("one of twenty") << 1 << 19 << u"5.0"_qs;
        QTest::addRow("all") << 3 << 0 << u"100.0"_qs;
    }
    void accuracy()
    {
        QFETCH(int, correct);
        QFETCH(int, wrong);
        // The share is taken of the questions answered and not of the 20: 2 right and 1 wrong give
        // 2 / 3, shown as 66.7. With none answered the divisor would be 0, and the text is 0.0.
        QTEST(PracticeProgress({1, 20, correct, wrong}).accuracyText(), "text");
    }

    // From 60 % of the answers given the end screen celebrates; below it,
    // and with no answer at all, it encourages.
    void passed_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<bool>("passed");
        QTest::addRow("none") << 0 << 0 << false;
        QTest::addRow("one of twenty") << 1 << 19 << false;
        QTest::addRow("eleven of twenty") << 11 << 9 << false;
        QTest::addRow("twelve of twenty") << 12 << 8 << true;
        QTest::addRow("three of five") << 3 << 2 << true;
        QTest::addRow("all") << 20 << 0 << true;
    }
    void passed()
    {
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QTEST(PracticeProgress({21, 20, correct, wrong}).passed(), "passed");
    }

    // Over 1,000 quizzes of a fixed seed: every quiz puts the answer at each
    // position 5 times of 20, and each question's answer lands at every
    // position near a quarter of the time; the options keep their texts,
    // one right option, and letters A to D as shown.
    void answerPositions()
    {
        const QList<PronunciationQuestion> stored = PronunciationService().getPracticeQuestions();
        QCOMPARE(stored.size(), 20);
        constexpr int quizzes = 1000;
        QList<QList<int>> perQuestion(stored.size(), QList<int>(4, 0));
        for (int quiz = 0; quiz < quizzes; ++quiz) {
            c()->resetPractice();
            const QList<PronunciationQuestion> &shown = c()->questionsModel()->items();
            QCOMPARE(shown.size(), stored.size());
            QCOMPARE(c()->currentQuestion(), shown.first());
            QList<int> perPosition(4, 0);
            for (qsizetype q = 0; q < shown.size(); ++q) {
                QCOMPARE(shown.at(q).id, stored.at(q).id);
                QStringList texts;
                QStringList storedTexts;
                int right = -1;
                for (qsizetype k = 0; k < shown.at(q).options.size(); ++k) {
                    const QuestionOption &option = shown.at(q).options.at(k);
                    QCOMPARE(option.id, QString(QChar(u'A' + int(k))));
                    texts.append(option.text + (option.isCorrect ? u"✓" : u""));
                    storedTexts.append(stored.at(q).options.at(k).text + (stored.at(q).options.at(k).isCorrect ? u"✓" : u""));
                    if (option.isCorrect)
                        right = int(k);
                }
                texts.sort();
                storedTexts.sort();
                QCOMPARE(texts, storedTexts);
                ++perPosition[right];
                ++perQuestion[q][right];
            }
            QCOMPARE(perPosition, QList<int>(4, 5));
        }
        // A quarter is 250; a fair draw strays past ±60 (almost 4.4 standard
        // deviations) about once in 50,000 questions.
        for (qsizetype q = 0; q < perQuestion.size(); ++q) {
            for (int count : std::as_const(perQuestion.at(q)))
                QVERIFY2(count > 190 && count < 310, qPrintable(u"question %1: %2"_qs.arg(q + 1).arg(count)));
        }
    }

    // 19 wrong answers then a right one: {21, 20, 1, 19}, shown as 20/20.
    void wholeQuiz()
    {
        for (int i = 0; i < 19; ++i)
            answer(false);
        QCOMPARE(c()->practiceProgress(), (PracticeProgress{20, 20, 0, 19}));
        // Seven characters make up the fixed start of the message: five Chinese ones, the colon
        // and the blank.
        QCOMPARE(m_toasts->messages().first().left(7), u"正确答案是: "_qs);
        answer(true);
        QCOMPARE(m_toasts->messages().last(), u"恭喜你答对了！"_qs);
        // After the last question the number runs one past the total, and no question is current.
        // shownNumber and fraction hold the display at 20 and 1.0 in that state.
        QCOMPARE(c()->practiceProgress(), (PracticeProgress{21, 20, 1, 19}));
        QVERIFY(!c()->hasCurrentQuestion());
        QCOMPARE(c()->practiceProgress().shownNumber(), 20);
        QCOMPARE(c()->practiceProgress().fraction(), 1.0);
        QCOMPARE(c()->practiceProgress().accuracyText(), u"5.0"_qs);
        // With no question left, choosing and submitting have no effect; resetPractice leads back
        // to question 1.
        c()->selectAnswer(u"A"_qs);
        c()->submitAnswer();
        QVERIFY(!c()->showResult());
        c()->resetPractice();
        QCOMPARE(c()->practiceProgress(), (PracticeProgress{1, 20, 0, 0}));
        QCOMPARE(c()->currentQuestion().id, u"1"_qs);
    }

    // Two taps within 200 ms count once, the first tap's choice; a tap
    // while the answer shows changes nothing.
    void doubleTap()
    {
        // Kept for the whole test, because option() reads the current question and that changes
        // once the result step is over.
        const QString right = option(true);
        c()->answerQuestion(right);
        pass(100);
        c()->answerQuestion(option(false));
        QCOMPARE(c()->selectedAnswer(), right);
        // The delay counts from the first tap: 100 + 100 reaches the 200 ms. Had the second tap
        // restarted it, the result would not show yet.
        pass(100);
        QVERIFY(c()->showResult());
        c()->answerQuestion(option(false));
        c()->submitAnswer();
        QCOMPARE(c()->selectedAnswer(), right);
        QCOMPARE(m_toasts->messages().size(), 1);
        // Leaves time for two steps, yet the quiz must move on by one: a second pending step would
        // bring it to question 3.
        pass(PronunciationController::resultStepMs * 2);
        QCOMPARE(c()->practiceProgress(), (PracticeProgress{2, 20, 1, 0}));
        QCOMPARE(c()->currentQuestion().id, u"2"_qs);
        QCOMPARE(c()->selectedAnswer(), QString());
    }

    // A reset before the submission or during the 2 s step drops the answer.
    void resetDropsThePendingAnswer_data()
    {
        QTest::addColumn<qint64>("resetAfter");
        // The submission comes 200 ms after the tap and its result stands for 2 s, until 2200 ms.
        // A reset at 100 falls before the submission, one at 1000 while the result shows.
        QTest::addRow("before the submission") << qint64(100);
        QTest::addRow("during the step") << qint64(1000);
    }
    void resetDropsThePendingAnswer()
    {
        QFETCH(qint64, resetAfter);
        // Finishes question 1 first, so the reset has a count and a position to clear.
        answer(true);
        c()->answerQuestion(option(true));
        pass(resetAfter);
        c()->resetPractice();
        QVERIFY(!c()->showResult());
        // Longer than the delay and the step together, so an answer still pending after the reset
        // would show up in the checks below.
        pass(10'000);
        QCOMPARE(c()->practiceProgress(), (PracticeProgress{1, 20, 0, 0}));
        QCOMPARE(c()->currentQuestion().id, u"1"_qs);
        QCOMPARE(c()->selectedAnswer(), QString());
        // The new round works as usual: one wrong answer counts once and moves on by one question.
        answer(false);
        QCOMPARE(c()->practiceProgress(), (PracticeProgress{2, 20, 0, 1}));
    }

    void submitWithNothingSelected()
    {
        // An empty selection counts neither as right nor as wrong, so even after 10 s the quiz
        // stands at question 1 with no toast.
        c()->submitAnswer();
        pass(10'000);
        QVERIFY(!c()->showResult());
        QCOMPARE(c()->practiceProgress(), (PracticeProgress{1, 20, 0, 0}));
        QVERIFY(m_toasts->messages().isEmpty());
    }

    // Closing the course stops what plays; a run or a speech in progress
    // ends with it and nothing plays after.
    void closeStopsTheSound_data()
    {
        QTest::addColumn<int>("what");
        QTest::addRow("clip") << 0;
        QTest::addRow("play-all") << 1;
        QTest::addRow("speech") << 2;
    }
    void closeStopsTheSound()
    {
        QFETCH(int, what);
        if (what == 0)
            c()->playPronunciation(u"ба"_qs);
        else if (what == 1)
            c()->playAllCombinations();
        else
            c()->playPronunciation(u"привет"_qs);
        // The player belongs to the controller, so m_player must not be used from here on. The
        // checks below read the log instead.
        Registry::instance().remove<PronunciationController>();
        QTRY_VERIFY(!m_controller);
        // stops counts clips that were playing, so the speech row leaves it at 0; there the
        // silence shows in speech->playing.
        QCOMPARE(m_log->stops, what == 2 ? 0 : 1);
        QVERIFY(!m_log->speech->playing);
        pass(60'000);
        QCOMPARE(m_log->played.size(), what == 2 ? 0 : 1);
    }
};

QY_REGISTER_TEST(TestPronunciationController);
#include "tst_pronunciation_controller.moc"
