/*
 * Takes the listening controller through its whole life: loading books, starting, playing,
 * answering, the summary, signing out and closing. What it does is read from outside, through
 * toasts, view values, the requests the fake server got, the recorded speech calls and the
 * summaries the fixture collected. Most cases reach their starting point with ready() or started()
 * and then move virtual time by step(), so delays are tested without waiting for them. Network
 * replies and resumed coroutines do arrive through the event loop, which is why such results are
 * awaited with QCoro::waitFor or polled with the QTRY macros.
 */
#include "test_paths.h"
#include "listening_fixture.h"
#include "base/session/auth_service.h"
#include "test_support.h"

using namespace Listening::Testing;
using TestSupport::ToastLog;

namespace {
QString questionText(const ListeningTrainingController *c)
{
    // The marker text stands in when there is no question, so a comparison fails with a readable
    // value and nothing empty is dereferenced.
    return c->dictation().question() ? c->dictation().question()->text : u"<none>"_qs;
}
} // namespace

// The listening controller over the fake server, on virtual time, with
// recording speech and a summary the test answers.
class TestListeningController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startWithoutBook()
    {
        Fixture fx;
        ToastLog toasts;
        // make() and not ready(), as ready() would choose the first book and this case needs none
        // chosen.
        fx.make();
        QCoro::waitFor(fx.controller->runStart());
        QCOMPARE(toasts.byKind(), QStringList{u"info:请先选择词书"_qs});
        // The refusal comes before any request: the missing book is noticed on the client, and no
        // session is created.
        QVERIFY(fx.fake.server.requestsTo(wordsPath).isEmpty());
        QVERIFY(!fx.controller->dictation().session());
        QVERIFY(!fx.controller->view().canStartTraining);
    }

    void noBooks()
    {
        Fixture fx;
        // Replaces the one-book reply of the Fixture constructor. It must be set before ready(),
        // which starts the controller and with it the load.
        fx.fake.server.setReply(recordsPath, records(Json::array()));
        ToastLog toasts;
        fx.ready();
        QCOMPARE(toasts.byKind(), QStringList{u"info:您还没有添加任何词书，请先添加词书后再进行听力训练"_qs});
        QVERIFY(fx.controller->books().books().isEmpty());
    }

    // A load that fails says so and offers itself again; it never reads as
    // a learner without books or a book without words. The books shown
    // before a failed refresh stay; a changed choice forgets a failed start.
    void failedLoads_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<FakeHttpServer::Reply>("failure");
        // The two ways to fail: an answer with HTTP status 500, and a connection dropped without
        // an answer. Both must lead to the same message.
        const FakeHttpServer::Reply serverError = FakeHttpServer::Reply::json("{}", 500);
        const FakeHttpServer::Reply unreachable{.drop = true};
        QTest::addRow("books, server error") << u"books"_qs << serverError;
        QTest::addRow("books, unreachable") << u"books"_qs << unreachable;
        QTest::addRow("refresh, server error") << u"refresh"_qs << serverError;
        QTest::addRow("words, server error") << u"words"_qs << serverError;
        QTest::addRow("words, unreachable") << u"words"_qs << unreachable;
    }
    void failedLoads()
    {
        QFETCH(QString, what);
        QFETCH(FakeHttpServer::Reply, failure);
        Fixture fx;
        fx.fake.server.setReply(wordsPath, batch(numberedWords(2)));
        // Just the "books" case fails on the first load. The other two load a good book first, so
        // that there is something for the later failure to leave in place.
        if (what == u"books")
            fx.fake.server.setReply(recordsPath, failure);
        // The first load of the other cases shows nothing: the book is there.
        ToastLog toasts;
        fx.ready();
        if (what == u"refresh") {
            // Makes sure the book is shown before the refresh fails; otherwise the count after the
            // failure would prove nothing.
            QCOMPARE(fx.controller->books().books().size(), 1);
            fx.fake.server.setReply(recordsPath, failure);
        }
        if (what == u"refresh")
            QCoro::waitFor(fx.controller->books().load());
        if (what == u"words") {
            fx.fake.server.setReply(wordsPath, failure);
            QCoro::waitFor(fx.controller->runStart());
        }
        // "books" and "refresh" both go through the book load and share its text and the
        // `booksFailure` field. "words" fails at the start of training and fills `startFailure`;
        // in each case the other field has to stay empty.
        const bool books = what != u"words";
        const QString text = books ? u"加载词书失败，请稍后重试"_qs : u"开始训练失败，请稍后重试"_qs;
        QCOMPARE(toasts.byKind(), QStringList{u"error:"_qs + text});
        QCOMPARE(fx.controller->view().booksFailure, books ? text : QString());
        QCOMPARE(fx.controller->view().startFailure, books ? QString() : text);
        QVERIFY(!fx.controller->view().isTraining);
        QVERIFY(!fx.controller->isLoading());
        // A failed refresh keeps the 1 book already shown, a failed first load has 0, and a failed
        // word load does not touch the list, which stays at 1.
        QCOMPARE(fx.controller->books().books().size(), what == u"refresh" ? 1 : books ? 0 : 1);

        // The retry, with the server back.
        fx.fake.server.setReply(recordsPath, records(Json::array({bookRecord("b1", "基础词汇")})));
        fx.fake.server.setReply(wordsPath, batch(numberedWords(2)));
        if (books) {
            // Not awaited, unlike load() above, so the outcome is polled for.
            fx.controller->refreshWordbooks();
            QTRY_COMPARE(fx.controller->books().books().size(), 1);
            QTRY_VERIFY(!fx.controller->isLoading());
            QVERIFY(fx.controller->view().booksFailure.isEmpty());
        } else {
            // Changing the source alone clears the failure, with no new start needed. The start is
            // then made to fail once more, so that the last part can show a successful start
            // clearing it too.
            fx.controller->setDataSource(int(DataSourceType::review));
            QVERIFY(fx.controller->view().startFailure.isEmpty());
            fx.fake.server.setReply(wordsPath, failure);
            QCoro::waitFor(fx.controller->runStart());
            QCOMPARE(fx.controller->view().startFailure, text);
            fx.fake.server.setReply(wordsPath, batch(numberedWords(2)));
            QCoro::waitFor(fx.controller->runStart());
            QVERIFY(fx.controller->view().isTraining);
            QVERIFY(fx.controller->view().startFailure.isEmpty());
        }
        // "暂无" and "还没有" belong to the messages for a book without words and a learner without
        // books. Looking through all toasts at the end covers the first failure and the retries
        // alike.
        QVERIFY(toasts.messages().filter(u"暂无"_qs).isEmpty());
        QVERIFY(toasts.messages().filter(u"还没有"_qs).isEmpty());
    }

    // Nothing for the choice: the toast names what is missing and the other
    // source, and the start page stays.
    void nothingToTrain_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<QString>("toast");
        QTest::addRow("review") << true << u"该词书暂无待复习单词，请选择其他词书或切换到新学词模式"_qs;
        QTest::addRow("new words") << false << u"该词书暂无每日学习单词，请选择其他词书或切换到复习词模式"_qs;
    }
    void nothingToTrain()
    {
        QFETCH(bool, review);
        QFETCH(QString, toast);
        Fixture fx;
        // A successful reply with an empty list, which must be told apart from a failed load: an
        // info toast here, not an error.
        fx.fake.server.setReply(wordsPath, batch(Json::array()));
        fx.ready();
        fx.controller->setDataSource(int(review ? DataSourceType::review : DataSourceType::newWords));
        ToastLog toasts;
        QCoro::waitFor(fx.controller->runStart());
        QCOMPARE(toasts.byKind(), QStringList{u"info:"_qs + toast});
        // The chosen source has to reach the server: the `review` flag in the request follows
        // setDataSource().
        QCOMPARE(fx.fake.lastBody(wordsPath)["review"].get<bool>(), review);
        QVERIFY(!fx.controller->view().isTraining);
        QVERIFY(!fx.controller->isLoading());
    }

    // The first question plays by itself after 500 ms, at the learner's rate,
    // unless the learner spells from the meaning; the play button still plays.
    void autoPlay_data()
    {
        QTest::addColumn<bool>("fromMeaning");
        QTest::addRow("listening") << false;
        QTest::addRow("from the meaning") << true;
    }
    void autoPlay()
    {
        QFETCH(bool, fromMeaning);
        Fixture fx;
        fx.setSpellFromMeaning(fromMeaning);
        fx.started(numberedWords(1));
        QVERIFY(fx.controller->view().isTraining);
        // Stops one 10 ms slice short of the delay, so an auto-play that comes too early is
        // caught. The 200 ms that follow cover the rest of the delay and the pause between
        // stopping and speaking.
        fx.step(ListeningAudio::autoPlayDelayMs - 10);
        QVERIFY(fx.speech->spoken().isEmpty());
        fx.step(200);
        QCOMPARE(fx.speech->speechCalls(), fromMeaning ? QStringList{} : QStringList{u"speak слово0 ru"_qs});
        QCOMPARE(fx.controller->dictation().playCount(), fromMeaning ? 0 : 1);
        fx.controller->playAudio();
        fx.step(100);
        // The manual play counts in both modes: 0 + 1 when spelling from the meaning, 1 + 1 when
        // listening.
        QCOMPARE(fx.controller->dictation().playCount(), fromMeaning ? 1 : 2);
        // Each play stops earlier speech first, so the number of stops equals the number of plays.
        QCOMPARE(fx.speech->calls.filter(u"stop"_qs).size(), fromMeaning ? 1 : 2);
    }

    // A question change drops the auto-play of the one before, so the next
    // question is not spoken twice.
    void quickMoveSpeaksOnce()
    {
        Fixture fx;
        fx.started(numberedWords(3));
        const QString first = questionText(fx.controller);
        // Less than the 500 ms delay, so the first question's auto-play is still pending when the
        // skip comes.
        fx.step(300);
        fx.controller->skipCurrentQuestion();
        const QString second = questionText(fx.controller);
        QVERIFY(first != second);
        // Long enough for both deadlines: the dropped one would have come 200 ms into this step,
        // the new one after 500 ms. Speech for the first question would therefore show up in the
        // list below.
        fx.step(1000);
        QCOMPARE(fx.speech->spoken(), QStringList{second});
        QCOMPARE(fx.controller->dictation().playCount(), 1);
    }

    // "重播" right after the auto-play is a wanted repeat, not a dropped tap.
    void replayIsWanted()
    {
        Fixture fx;
        fx.started(numberedWords(1));
        ToastLog toasts;
        // Covers the 500 ms delay and the short pause before speech, so the auto-play has spoken
        // when the replay is asked for.
        fx.step(600);
        fx.controller->replayAudio();
        fx.step(100);
        // The replay reaches the speech layer as "again" and not as a second "speak", which marks
        // it as a deliberate repeat of the same text.
        QCOMPARE(fx.speech->speechCalls(), (QStringList{u"speak слово0 ru"_qs, u"again слово0 ru"_qs}));
        QCOMPARE(fx.controller->dictation().playCount(), 2);
        QVERIFY(toasts.messages().isEmpty());
        // From here the fake reports that speech did not start. The learner gets an error toast,
        // and the play count stays at 2 because a failed play is not counted.
        fx.speech->speakStarts = false;
        fx.controller->replayAudio();
        fx.step(100);
        QCOMPARE(toasts.byKind(), QStringList{u"error:音频播放失败，请稍后重试"_qs});
        QCOMPARE(fx.controller->dictation().playCount(), 2);
    }

    // Closing before the auto-play or in the pause after the stop: nothing speaks.
    void closeBeforeSpeech_data()
    {
        QTest::addColumn<qint64>("after");
        QTest::addRow("within 500 ms") << qint64(200);
        // At 520 ms the auto-play has fired and stopped earlier speech but has not spoken yet, so
        // closing must also cancel the second half of a play already under way.
        QTest::addRow("between stop and speech") << qint64(520);
    }
    void closeBeforeSpeech()
    {
        QFETCH(qint64, after);
        Fixture fx;
        fx.started(numberedWords(2));
        fx.step(after);
        fx.close();
        // Time goes on after the controller is gone; a timer left behind would come due here and
        // speak.
        fx.step(2000);
        QVERIFY(fx.speech->spoken().isEmpty());
    }

    // Wrong, retried, right in a one-question session: two answers, one
    // right, the plays before and after the retry, and the summary.
    void retryThenRight()
    {
        Fixture fx;
        fx.started(Json::array({word("w1", "книга", "书")}));
        ToastLog toasts;
        fx.step(600);
        fx.controller->replayAudio();
        fx.step(100);
        // Together with the two steps before it, 3700 ms pass before the first answer. It is
        // recorded below as 3, since answer times are whole seconds with the fraction dropped.
        fx.step(3000);
        fx.answer(u"книги"_qs);
        QVERIFY(fx.controller->view().canRetry);
        QVERIFY(!fx.controller->view().canSubmitAnswer);
        fx.controller->retryAnswer();
        QVERIFY(fx.controller->currentAnswer().isEmpty());
        QVERIFY(!fx.controller->isAnswered());
        fx.controller->replayAudio();
        fx.step(1100);
        // Letter case and surrounding spaces do not count against the learner: this is accepted as
        // "книга" and rated 100.0%.
        fx.answer(u"  Книга "_qs);
        QCOMPARE(toasts.shown(), (QStringList{u"答案错误:正确答案: книга"_qs, u"回答正确！:准确率: 100.0%"_qs}));

        const ListeningTrainingSession session = *fx.controller->dictation().session();
        // The retry adds a second answer and keeps the wrong one, so the session remembers both
        // attempts at the single question.
        QCOMPARE(session.answers.size(), 2);
        QCOMPARE(session.answers.at(0).playCount, 2);
        QCOMPARE(session.answers.at(0).answerTime, 3);
        // The play count runs on over the retry: auto-play and one replay give 2, the replay after
        // the retry makes 3. The time starts again instead, and 1100 ms are recorded as 1.
        QCOMPARE(session.answers.at(1).playCount, 3);
        QCOMPARE(session.answers.at(1).answerTime, 1);
        QCOMPARE(fx.controller->view().currentAccuracy, 0.5);
        // Progress is answers over questions, so two attempts at one question give 2.0; it can
        // exceed 1.
        QCOMPARE(fx.controller->view().currentProgress, 2.0);

        fx.controller->nextQuestion();
        QTRY_COMPARE(fx.summaries.size(), 1);
        // The totals come from both answers: accuracy is 1 right of 2 answers, the average time is
        // (3 + 1) / 2, and the plays are 2 + 3. The question count stays 1.
        QCOMPARE(fx.summaries.first().lines(),
                 (QStringList{u"词书: 基础词汇"_qs, u"题目数量: 1"_qs, u"正确数量: 1"_qs, u"准确率: 50.0%"_qs,
                              u"平均用时: 2.0秒"_qs, u"总播放次数: 5"_qs}));
        // "done" runs the leave callback once. It comes after the summary coroutine resumes, so it
        // is polled for.
        QTRY_COMPARE(fx.leftTraining, 1);
        // "完成" keeps the finished session.
        QVERIFY(fx.controller->dictation().session());
    }

    // Accepted after the marks are dropped, yet far longer than the text: the
    // shown accuracy stops at 0.
    void acceptedAnswerShowsNoNegativeAccuracy()
    {
        Fixture fx;
        fx.started(Json::array({word("w1", "дом", "房子")}));
        ToastLog toasts;
        // Ten characters against the three of "дом". The marks are ignored when judging the answer
        // but still weigh on its accuracy.
        fx.answer(u"д-о-м!!!!!"_qs);
        QCOMPARE(toasts.shown(), QStringList{u"回答正确！:准确率: 0.0%"_qs});
        // The stored accuracy keeps its negative value; the limit at 0 applies to the text shown
        // in the toast.
        QVERIFY(fx.controller->dictation().session()->answers.first().accuracy() < 0);
    }

    void blankAnswerIsRefused()
    {
        Fixture fx;
        fx.started(numberedWords(1));
        ToastLog toasts;
        // Spaces alone count as no answer. The view offers no submission, and a submission made
        // anyway is refused without being recorded or closing the question.
        fx.controller->setCurrentAnswer(u"   "_qs);
        QVERIFY(!fx.controller->view().canSubmitAnswer);
        fx.controller->submitAnswer();
        QCOMPARE(toasts.byKind(), QStringList{u"warning:请输入答案"_qs});
        QVERIFY(fx.controller->dictation().session()->answers.isEmpty());
        QVERIFY(!fx.controller->isAnswered());
    }

    // Skipping records an empty wrong answer and moves on; the last skip opens
    // the summary behind which the answer stays; "重新开始" ends the session.
    void skipToSummary()
    {
        Fixture fx;
        fx.summaryChoice = ListeningSummaryChoice::restart;
        fx.started(numberedWords(2));
        ToastLog toasts;
        const QString first = questionText(fx.controller);
        fx.controller->skipCurrentQuestion();
        // The question number in the view counts from 1, so one skip leads to 2.
        QCOMPARE(fx.controller->view().currentQuestionNumber, 2);
        QVERIFY(!fx.controller->isAnswered());
        QCOMPARE(toasts.shown(), QStringList{u"答案错误:正确答案: "_qs + first});
        fx.answer(questionText(fx.controller));
        // The last question is already answered correctly, so this skip adds no further record.
        // The session holds two answers, the skipped one and the right one, and the right one is
        // not overwritten.
        fx.controller->skipCurrentQuestion();
        QCOMPARE(fx.controller->dictation().session()->answers.size(), 2);
        QTRY_COMPARE(fx.summaries.size(), 1);
        QCOMPARE(fx.summaries.first().correctCount, 1);
        // The restart takes effect once the summary coroutine has resumed. It clears the session
        // and, unlike "done", does not call the leave callback.
        QTRY_VERIFY(!fx.controller->dictation().session());
        QVERIFY(!fx.controller->view().isTraining);
        QCOMPARE(fx.leftTraining, 0);
    }

    // A summary closed without a button leaves the session; the next
    // "下一题" opens it again.
    void dismissedSummaryComesBack()
    {
        Fixture fx;
        fx.summaryChoice = ListeningSummaryChoice::dismissed;
        fx.started(numberedWords(1));
        fx.controller->skipCurrentQuestion();
        QTRY_COMPARE(fx.summaries.size(), 1);
        // After the dismissal the last question is still on screen with its verdict, so there is a
        // place from which to go on.
        QVERIFY(fx.controller->isAnswered());
        QCOMPARE(fx.controller->dictation().status(), std::optional(ListeningAnswerStatus::incorrect));
        // There is no further question, so asking for one opens the summary a second time and does
        // not end the session.
        fx.controller->nextQuestion();
        QTRY_COMPARE(fx.summaries.size(), 2);
        QVERIFY(fx.controller->dictation().session());
        QCOMPARE(fx.controller->dictation().questionIndex(), 2);
    }

    // The first ten are preloaded at start, three of them first; each new
    // question preloads the one after it.
    void preloading_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("batch");
        // The first number is the count of questions preloaded, at most ten: twelve questions give
        // 10, four give 4. The second is how many of them go first.
        QTest::addRow("twelve") << 12 << u"batch 10/3"_qs;
        QTest::addRow("four") << 4 << u"batch 4/3"_qs;
    }
    void preloading()
    {
        QFETCH(int, count);
        QFETCH(QString, batch);
        Fixture fx;
        fx.started(numberedWords(count));
        QCOMPARE(fx.speech->calls.filter(u"batch"_qs), QStringList{batch});
        fx.controller->skipCurrentQuestion();
        // After one skip the second question is current, so the one to preload is the third, at
        // index 2. Its text is read from the session, whose order the test does not assume.
        const QString third = fx.controller->dictation().session()->questions.at(2).text;
        QTRY_COMPARE(fx.speech->calls.filter(u"preload "_qs), QStringList{u"preload "_qs + third + u" ru"_qs});
    }

    // The letter mode and the details flip; the details carry over to the next question.
    void toggles()
    {
        Fixture fx;
        fx.started(numberedWords(2));
        QVERIFY(!fx.controller->view().isSelectionMode);
        fx.controller->toggleInputMode();
        QVERIFY(fx.controller->view().isSelectionMode);
        // Switched on before the skip below, which must leave both the details and the letter mode
        // on.
        fx.controller->toggleWordDetails();
        fx.controller->setCurrentAnswer(u"сл"_qs);
        // Created after the toggles, so the single signal counted is the one from clearing the
        // answer, which hands the focus back to the input.
        QSignalSpy focus(fx.controller, &ListeningTrainingController::answerFocusRequested);
        fx.controller->clearAnswer();
        QCOMPARE(focus.size(), 1);
        QVERIFY(fx.controller->currentAnswer().isEmpty());
        fx.controller->skipCurrentQuestion();
        QVERIFY(fx.controller->showWordDetails());
        QVERIFY(fx.controller->view().isSelectionMode);
        fx.controller->toggleInputMode();
        QVERIFY(!fx.controller->view().isSelectionMode);
    }

    // Signing out empties the books, the choice and the session; signing in
    // again loads the books.
    void signOutAndIn()
    {
        Fixture fx;
        // Registered before the controller is made, so that the controller finds a signed-in
        // learner when it starts.
        auto *auth = Registry::instance().put<AuthService>(new AuthService(static_cast<UserManager *>(nullptr)));
        auth->setIsLoggedIn(true);
        fx.started(numberedWords(2));
        fx.controller->setCurrentAnswer(u"сл"_qs);
        auth->setIsLoggedIn(false);
        // Checked without waiting: signing out empties the state before setIsLoggedIn() returns,
        // so no screen can show the former learner's data in between.
        QVERIFY(fx.controller->books().books().isEmpty());
        QVERIFY(!fx.controller->books().selected());
        QVERIFY(!fx.controller->dictation().session());
        QVERIFY(!fx.controller->dictation().question());
        QVERIFY(fx.controller->currentAnswer().isEmpty());
        QCOMPARE(fx.controller->dictation().questionIndex(), 0);
        // The auto-play armed by the start would come due at 500 ms, so this shows that signing
        // out cancelled it.
        fx.step(1000);
        QVERIFY(fx.speech->spoken().isEmpty());
        auth->setIsLoggedIn(true);
        // Signing in is enough to load the books; the test makes no call for it.
        QTRY_COMPARE(fx.controller->books().books().size(), 1);
        QVERIFY(!fx.controller->isLoading());
        // The controller goes before the sign-in service it reacts to. That service is removed
        // here because the Fixture destructor removes just the settings and the store.
        fx.close();
        Registry::instance().remove<AuthService>({}, true);
    }

    // A book of the development server, start to summary: spoken, judged,
    // summed up, and a new start builds a fresh session.
    void developmentServerBook()
    {
        Fixture fx;
        // Loads the recorded replies before ready(), so that the book list already comes from them
        // and not from the one-book reply of the constructor.
        QVERIFY(fx.fake.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        fx.ready();
        QVERIFY(fx.controller->books().books().size() >= 3);
        QCOMPARE(fx.controller->books().selected()->id, u"wb-1"_qs);
        fx.controller->setQuestionType(ListeningQuestionType::sentence);
        QCoro::waitFor(fx.controller->runStart());
        QVERIFY(fx.controller->view().isTraining);
        const int total = fx.controller->view().totalQuestions;
        QVERIFY(total >= 10);
        const QString firstSession = fx.controller->dictation().session()->sessionId;
        int right = 0;
        for (int i = 0; i < total; ++i) {
            // Lets the auto-play finish before the answer. Each question is thus spoken once,
            // which the play totals at the end depend on.
            fx.step(600);
            const QString text = questionText(fx.controller);
            QCOMPARE(fx.speech->speechCalls().constLast(), u"speak "_qs + text + u" ru"_qs);
            // Every third answer is wrong.
            fx.answer(i % 3 == 2 ? u"неверно"_qs : text.toUpper());
            // The questions with index 2, 5, 8 and so on are answered wrongly; of ten questions, 7
            // would be right. The right answers are sent in capitals, so judging has to ignore
            // case over the whole book.
            right += i % 3 == 2 ? 0 : 1;
            QCOMPARE(fx.controller->dictation().status(), std::optional(i % 3 == 2 ? ListeningAnswerStatus::incorrect
                                                                             : ListeningAnswerStatus::correct));
            // After the last question this same call opens the summary.
            fx.controller->nextQuestion();
        }
        QTRY_COMPARE(fx.summaries.size(), 1);
        QCOMPARE(fx.summaries.first().questionCount, total);
        QCOMPARE(fx.summaries.first().correctCount, right);
        // One auto-play for each question and no replay, so plays and spoken texts both equal the
        // number of questions.
        QCOMPARE(fx.summaries.first().totalPlayCount, total);
        QCOMPARE(fx.speech->spoken().size(), total);
        // Virtual time stands still unless moved, so this puts the second start at a later moment
        // than anything in the first session.
        fx.clock.advance(1000);
        QCoro::waitFor(fx.controller->runStart());
        QVERIFY(fx.controller->dictation().session()->sessionId != firstSession);
        QVERIFY(fx.controller->dictation().session()->answers.isEmpty());
    }

    // The route closes at any moment: while the books load, while the words
    // load, before the speech, with the summary open. Nothing acts afterwards.
    void closesAtAnyMoment_data()
    {
        QTest::addColumn<QString>("moment");
        for (const char *moment : {"books", "words", "speech", "summary"})
            QTest::addRow("%s", moment) << QString::fromLatin1(moment);
    }
    void closesAtAnyMoment()
    {
        QFETCH(QString, moment);
        Fixture fx;
        ToastLog toasts;
        if (moment == u"books") {
            FakeHttpServer::Reply slow = records(Json::array({bookRecord("b1", "基础词汇")}));
            // Holds the reply back, so the request is still under way when the controller is
            // closed.
            slow.delayMs = 200;
            fx.fake.server.setReply(recordsPath, slow);
            fx.make();
            QTRY_VERIFY(fx.controller->isLoading());
            fx.close();
            // A later request on the same server answers after the first.
            QCoro::waitFor(fx.service->getUserWordbooks());
        } else {
            FakeHttpServer::Reply words = batch(numberedWords(1));
            words.delayMs = moment == u"words" ? 200 : 0;
            fx.fake.server.setReply(wordsPath, words);
            // Set in all three remaining cases, not just for the summary, because resolve() below
            // dereferences it regardless.
            fx.heldSummary = Completion<ListeningSummaryChoice>();
            fx.ready();
            // Not awaited: the start has to be still running when the route closes in the "words"
            // case.
            fx.controller->startTraining();
            if (moment == u"words") {
                QTRY_VERIFY(fx.controller->isLoading());
            } else {
                QTRY_VERIFY(fx.controller->view().isTraining);
                // 100 ms lies before the auto-play, while 600 ms lets it speak, so in the
                // "summary" case one text has already been spoken.
                fx.step(moment == u"speech" ? 100 : 600);
                if (moment == u"summary") {
                    fx.controller->skipCurrentQuestion();
                    QTRY_COMPARE(fx.summaries.size(), 1);
                }
            }
            // Taken just before closing, so the later check means "nothing more was spoken" and
            // works for the case that has already spoken.
            const qsizetype spokenBefore = fx.speech->spoken().size();
            fx.close();
            // The answer arrives after the controller is deleted. In the "summary" case a
            // suspended coroutine is waiting for it and must end without leaving the training.
            fx.heldSummary->resolve(ListeningSummaryChoice::done);
            // A second word request gives the delayed reply of the first one time to arrive, with
            // no controller left to receive it.
            QCoro::waitFor(fx.service->generateQuestionsFromLearningWords(u"b1"_qs, ListeningQuestionType::word, false));
            fx.step(2000);
            QCOMPARE(fx.speech->spoken().size(), spokenBefore);
            QCOMPARE(fx.leftTraining, 0);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The QPointer is null only once the object is really gone, so this shows that no pending
        // work kept the controller alive.
        QVERIFY(!fx.controller);
        const QStringList shown = toasts.messages();
        // Skipping the question to reach the summary shows one toast, the wrong-answer one. At the
        // other moments nothing may be shown, not even an error for the request that was cut off.
        QVERIFY2(moment == u"summary" ? shown.size() == 1 : shown.isEmpty(), qPrintable(shown.join(u'|')));
    }
};

QY_REGISTER_TEST(TestListeningController);
#include "tst_listening_controller.moc"
