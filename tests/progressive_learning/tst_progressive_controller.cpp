/*
 * Plays whole learning sessions through ProgressiveLearningController against a fake server and
 * checks stages, stored answers, pauses and the uploaded record. Each test takes a controller from
 * the fixture, either with open(), which also brings it to its words, or with make() followed by
 * start() when the loading itself is under test. The fixture's rate(), pick(), spell() and
 * matchAll() act as the learner, and step() moves the session past its pauses. Server traffic is
 * awaited separately with QTRY_ macros, or with qWait() where the point is that no further request
 * arrives.
 */
#include "progressive_fixture.h"
#include "test_paths.h"
#include "test_support.h"

using namespace ProgressiveLearning;

namespace ProgressiveControllerTest {
using Stage = LearningStage;
} // namespace ProgressiveControllerTest

using namespace ProgressiveControllerTest;

// A session through the controller: groups and stages, answers and their
// pauses, the record's upload, the load's empty reasons.
class TestProgressiveController : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_fx;

private Q_SLOTS:
    // Qt Test runs this before every test function and again for every data row, so no row sees
    // the groups or answers of the one before it.
    void init() { m_fx = std::make_unique<Session>(); }
    // Runs after a failed check as well, because a failing QCOMPARE only returns from the test
    // function.
    void cleanup() { m_fx.reset(); }

    // 7 words at 5 a group: 5 and 2; every word known: the preview, then
    // sentence fill and matching, nothing spoken by itself in those two.
    void knownWordsGoToSentenceFillAndMatching()
    {
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(7));
        QCOMPARE(session->session().groups().size(), 2);
        QCOMPARE(m_fx->group(0)->words.size(), 5);
        QCOMPARE(m_fx->group(1)->words.size(), 2);
        // Seeded with the opening index because the signal reports only later changes. With two
        // groups the list ends as 0, 1, 2, where 2 is one past the last group.
        QList<int> groupIndexes {session->session().currentGroupIndex()};
        QList<Stage> stages;
        // The context object of both connections. It is declared after the lists and so destroyed
        // before them, which cuts the connections while the lists still exist; the controller
        // itself lives on until cleanup().
        const QObject watching;
        connect(session, &ProgressiveLearningController::currentStageChanged, &watching,
            [&] { stages.append(session->session().currentStage()); });
        connect(&session->session(), &ProgressiveLearningSession::currentGroupIndexChanged, &watching,
            [&] { groupIndexes.append(session->session().currentGroupIndex()); });
        // One pass for each group: "kkkkk" rates the first and "kk" the second.
        for (const int size : {5, 2}) {
            m_fx->rate(QString(size, u'k'));
            QCOMPARE(session->session().currentStage(), Stage::sentenceFill);
            // Drops whatever the preview spoke, so the check further down covers only sentence
            // fill and matching.
            m_fx->speech->clear();
            m_fx->step(1000);
            for (int i = 0; i < size; ++i)
                m_fx->pick(true);
            QCOMPARE(session->session().currentStage(), Stage::matching);
            m_fx->step(1000);
            QVERIFY2(m_fx->speech->spoken().isEmpty(), qPrintable(m_fx->speech->calls.join(u", ")));
            m_fx->matchAll();
            // Outlasts both pauses after the last pair, 1500 + 2000 = 3500 ms, so the next pass
            // starts in the next group's preview.
            m_fx->step(3600);
        }
        QCOMPARE(groupIndexes, (QList<int> {0, 1, 2}));
        // The first wordDetail is missing because the connection is made after open(). The one in
        // the middle is the second group's preview, and finishing the last group adds no further
        // stage.
        QCOMPARE(stages,
            (QList<Stage> {
                Stage::sentenceFill, Stage::matching, Stage::wordDetail, Stage::sentenceFill, Stage::matching}));
        QVERIFY(session->view().isCompleted);
        // The index now lies past the last group, so both accessors have to return null rather
        // than the last group and word.
        QVERIFY(!session->session().currentGroup());
        QVERIFY(!session->session().currentWord());
    }

    // Rated words go through listening, four-choice and spelling unless the
    // learner turned spelling off; stages 4 and 5 are then never shown.
    void spellingSetting_data()
    {
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<QList<Stage>>("stages");
        // The run answers spelling wrongly, which is why reviewSpellingWrong is expected here.
        // With spelling off that stage is never reached, so there is nothing to review.
        QTest::addRow("spelling on") << false
                                     << QList<Stage> {Stage::listening, Stage::multipleChoice, Stage::spelling,
                                            Stage::reviewSpellingWrong, Stage::sentenceFill, Stage::matching};
        QTest::addRow("spelling off") << true
                                      << QList<Stage> {Stage::listening, Stage::multipleChoice, Stage::sentenceFill,
                                             Stage::matching};
    }
    void spellingSetting()
    {
        QFETCH(bool, skipped);
        QFETCH(QList<Stage>, stages);
        // Written before open(), so that the session is formed with the setting already in place.
        Fixture::setSetting("progressiveSpellingSkipped", skipped);
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(2));
        QList<Stage> seen;
        const QObject watching;
        connect(session, &ProgressiveLearningController::currentStageChanged, &watching,
            [&] { seen.append(session->session().currentStage()); });
        m_fx->playToEnd(QStringLiteral("uv"), {Stage::spelling});
        QCOMPARE(seen, stages);
    }

    // A wrong spelling and "下一个" keep false, so the word is reviewed; a
    // right retry makes it true.
    void wrongSpelling_data()
    {
        QTest::addColumn<bool>("retried");
        QTest::addColumn<Stage>("next");
        QTest::addColumn<std::optional<bool>>("spelled");
        // With a single word, leaving spelling ends the stage at once, so the stage that follows
        // tells whether the word was put up for review.
        QTest::addRow("下一个") << false << Stage::reviewSpellingWrong << std::optional<bool>(false);
        QTest::addRow("再次拼写 right") << true << Stage::sentenceFill << std::optional<bool>(true);
    }
    void wrongSpelling()
    {
        QFETCH(bool, retried);
        QFETCH(Stage, next);
        QFETCH(std::optional<bool>, spelled);
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(1));
        m_fx->rate(QStringLiteral("v"));
        // A word rated "v" has one choice question, the listening one, and then goes straight to
        // spelling.
        m_fx->pick(true);
        QCOMPARE(session->session().currentStage(), Stage::spelling);
        session->answers()->spellingHelper()->setUserInput(QStringLiteral("слово"));
        session->answers()->submitSpellingAnswer();
        QVERIFY(session->answers()->spellingHelper()->showResult());
        // A wrong spelling must wait for the learner however long that takes, while a right one
        // moves on by itself.
        m_fx->step(2000);
        QCOMPARE(session->session().currentStage(), Stage::spelling);
        if (retried) {
            session->answers()->retrySpelling();
            m_fx->spell(true);
        } else {
            session->answers()->skipSpellingWord();
            m_fx->step(10);
        }
        QCOMPARE(session->session().currentStage(), next);
        QCOMPARE(m_fx->group(0)->words.at(0)->spellingCorrect, spelled);
        // Both ways out have to leave the helper empty, or the next word would open with the old
        // input and verdict.
        QVERIFY(!session->answers()->spellingHelper()->showResult());
        QVERIFY(session->answers()->spellingHelper()->userInput().isEmpty());
    }

    // After the last pair: 1500 ms to the score, 2 s more to the next group.
    void matchingPauses()
    {
        // Six words make groups of 5 and 1, so there is a second group to move on to once the
        // first is done.
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(6));
        m_fx->rate(QStringLiteral("kkkkk"));
        for (int i = 0; i < 5; ++i)
            m_fx->pick(true);
        m_fx->matchAll();
        const auto scored = [&] { return m_fx->group(0)->words.at(0)->matchingCorrect.has_value(); };
        // Each limit is checked from both sides. At 1490 ms there is no score, at 1510 ms there is
        // one; 1980 ms later, at 3490 ms, the first group is still current, and at 3510 ms the
        // second one is.
        m_fx->step(ProgressiveLearningController::matchingScorePauseMs - 10);
        QVERIFY(!scored());
        m_fx->step(20);
        QVERIFY(scored());
        m_fx->step(ProgressiveLearningController::groupEndPauseMs - 20);
        QCOMPARE(session->session().currentGroupIndex(), 0);
        QCOMPARE(session->session().currentStage(), Stage::matching);
        m_fx->step(20);
        QCOMPARE(session->session().currentGroupIndex(), 1);
        QCOMPARE(session->session().currentStage(), Stage::wordDetail);
        // A finished group keeps its last stage.
        QCOMPARE(m_fx->group(0)->currentStage, Stage::matching);
    }

    // Each answer is stored on its word, the view sees the pick, and the next
    // question comes 1500 ms later, not before.
    void answersWaitBeforeTheNextQuestion()
    {
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(2));
        m_fx->rate(QStringLiteral("uu"));
        const ProgressiveWordPtr first = session->session().currentWord();
        QCOMPARE(session->answers()->listeningQuestion()->word, first);
        // The option after the right one, wrapped to stay within the four: a correct index of 3
        // gives 0.
        const int wrong = (session->answers()->listeningQuestion()->correctIndex + 1) % 4;
        session->answers()->handleListeningAnswer(wrong);
        QCOMPARE(session->answers()->selectedListeningIndex(), wrong);
        // Looked up by id in the group, so the check reads what the group holds and not the
        // pointer taken before the answer.
        QCOMPARE(m_fx->group(0)->findById(first->wordData.id)->listeningCorrect, std::optional<bool>(false));
        m_fx->step(ProgressiveLearningController::answerPauseMs - 10);
        QCOMPARE(session->session().currentWordIndex(), 0);
        m_fx->step(20);
        QCOMPARE(session->session().currentWordIndex(), 1);
        // -1 means that nothing is picked; the old pick must not show on the new question.
        QCOMPARE(session->answers()->selectedListeningIndex(), -1);
        QCOMPARE(session->answers()->listeningQuestion()->word, session->session().currentWord());
    }

    // One record at the end, with every touched word; the flag is raised.
    void recordUploadedOnceAtTheEnd()
    {
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(2));
        // w0 is known and counts as right; w1 is answered wrongly at multiple choice. That gives
        // the [true,false] of the record.
        m_fx->playToEnd(QStringLiteral("ku"), {Stage::multipleChoice});
        QVERIFY(m_fx->completed->value());
        QTRY_COMPARE(m_fx->postedRecords().size(), 1);
        // Compared as text, so an extra field, another key order or words in another order fail
        // too.
        QCOMPARE(m_fx->postedRecords().at(0).dump(),
            std::string(R"({"wordbookId":"b1","learningMode":"progressive","wordIds":["w0","w1"],)"
                        R"("correctList":[true,false],"review":false})"));
        QCOMPARE(session->session().currentGroupIndex(), 1);
        m_fx->closeSession();
        // An upload that should not happen cannot be polled for, so the test gives a second one
        // time to arrive and then counts again.
        QTest::qWait(50);
        QCOMPARE(m_fx->postedRecords().size(), 1);
    }

    // Leaving halfway sends the answers so far and raises the flag; leaving
    // before any answer sends nothing.
    void leavingHalfway_data()
    {
        QTest::addColumn<QString>("rated");
        QTest::addColumn<QStringList>("sent");
        QTest::addRow("one rated") << "u" << QStringList {"w0"};
        QTest::addRow("none rated") << "" << QStringList {};
    }
    void leavingHalfway()
    {
        QFETCH(QString, rated);
        QFETCH(QStringList, sent);
        m_fx->open(wordsWithExamples(3), true);
        m_fx->rate(rated);
        m_fx->closeSession();
        // Holds for both rows: the flag is raised on leaving even when there was no answer to
        // send.
        QVERIFY(m_fx->completed->value());
        QTest::qWait(100);
        const QList<Json> bodies = m_fx->postedRecords();
        QCOMPARE(bodies.size(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) {
            QCOMPARE(bodies.at(0)["wordIds"].size(), std::size_t(sent.size()));
            QCOMPARE(bodies.at(0)["review"].get<bool>(), true);
        }
    }

    // A restart learns the same words again, in batch order and unanswered,
    // and uploads nothing, neither at its end nor on leaving.
    void restartUploadsNothing_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addRow("learning") << false;
        QTest::addRow("review") << true;
    }
    void restartUploadsNothing()
    {
        QFETCH(bool, review);
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(6), review);
        // Copies the word data in group order before anything is played, to compare with the
        // groups formed by the restart.
        const QList<LearningWordData> batch = [&] {
            QList<LearningWordData> words;
            for (const ProgressiveGroupPtr &group : session->session().groups())
                for (const ProgressiveWordPtr &word : group->words)
                    words.append(word->wordData);
            return words;
        }();
        m_fx->playToEnd(QStringLiteral("kuv"));
        QTRY_COMPARE(m_fx->postedRecords().size(), 1);
        // Lowered by hand so that the check after the practice run proves the flag was raised
        // again.
        m_fx->completed->setValue(false);
        QCoro::waitFor(review ? session->session().restartReview() : session->session().restartLearningPractice());
        QVERIFY(session->session().isPracticeMode());
        QVERIFY(!session->view().isCompleted);
        QCOMPARE(session->session().currentGroupIndex(), 0);
        QCOMPARE(session->session().currentStage(), Stage::wordDetail);
        // Runs on across the groups without a reset: the second group's first word is compared
        // with batch entry 5, so order is checked over the group boundary too.
        qsizetype at = 0;
        for (const ProgressiveGroupPtr &group : session->session().groups()) {
            QCOMPARE(group->currentStage, Stage::wordDetail);
            for (const ProgressiveWordPtr &word : group->words) {
                QCOMPARE(word->wordData, batch.at(at++));
                QVERIFY(!word->userChoice && !word->listeningCorrect && !word->matchingCorrect);
            }
        }
        m_fx->playToEnd(QStringLiteral("uuu"));
        QVERIFY(m_fx->completed->value());
        m_fx->closeSession();
        QTest::qWait(100);
        QCOMPARE(m_fx->postedRecords().size(), 1);
        // The restart works from the words already held; the batch is requested only once.
        QCOMPARE(m_fx->fake.server.requestsTo(wordsPath).size(), 1);
    }

    // start() leaves the controller loading. A load asked for in that time must be dropped, which
    // shows as one request and one group instead of a doubled batch.
    void secondLoadWhileLoadingDoesNothing()
    {
        m_fx->fake.server.setReply(
            wordsPath, envelope(2000, Json {{"words", wordsWithExamples(2)}}, "操作成功", 200, 200));
        ProgressiveLearningController *session = m_fx->make();
        session->start();
        QVERIFY(session->isLoading());
        session->session().loadLearningWords();
        QTRY_VERIFY(!session->isLoading());
        QCOMPARE(m_fx->fake.server.requestsTo(wordsPath).size(), 1);
        QCOMPARE(session->session().groups().size(), 1);
    }

    // Why a session has nothing, and what the learner is told.
    void emptyBatches_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("review");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("toast");
        using R = LearningEmptyReason;
        QTest::addRow("goal reached") << 400 << false << int(R::dailyGoalCompleted) << "今日学习目标已完成";
        QTest::addRow("nothing to review") << 2302 << true << int(R::noReviewContent) << "当前没有需要复习的内容";
        // The request succeeds here with an empty word list; the other rows get their reason from
        // the reply's code.
        QTest::addRow("no words") << 2000 << false << int(R::noLearningContent) << "暂无新的学习内容";
        QTest::addRow("server error") << 500 << false << int(R::unknown) << "加载学习内容失败，请稍后重试";
    }
    void emptyBatches()
    {
        QFETCH(int, code);
        QFETCH(bool, review);
        QFETCH(int, reason);
        QFETCH(QString, toast);
        // Created before start(), since a spy records only what is emitted after it exists.
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        m_fx->fake.server.setReply(wordsPath, envelope(code, code == 2000 ? Json {{"words", Json::array()}} : Json()));
        ProgressiveLearningController *session = m_fx->make(review);
        session->start();
        QTRY_VERIFY(!session->isLoading());
        // Checked first because the next line dereferences the optional; a failure here returns
        // before that.
        QCOMPARE(session->session().emptyReason().has_value(), true);
        QCOMPARE(int(*session->session().emptyReason()), reason);
        QVERIFY(session->session().groups().isEmpty());
        QCOMPARE(TraditionalLearning::toastMessages(toasts), QStringList {toast});
        QCOMPARE(m_fx->fake.lastBody(wordsPath)["review"].get<bool>(), review);
    }

    // A book of the development server from its batch to its record, with
    // moves, a slash and a restart, left halfway through the practice run.
    void developmentServerBookRunsThrough()
    {
        QVERIFY(m_fx->fake.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        ProgressiveLearningController *session = m_fx->make(false, QStringLiteral("wb-1"));
        session->start();
        QTRY_VERIFY(!session->isLoading());
        m_fx->step(10);
        // Counted before the slash, so that the record can be expected to hold exactly one word
        // fewer.
        const qsizetype total = [&] {
            qsizetype n = 0;
            for (const ProgressiveGroupPtr &group : session->session().groups())
                n += group->words.size();
            return n;
        }();
        QVERIFY(session->session().groups().size() >= 3);
        m_fx->rate(QStringLiteral("uvkuu"));
        QCOMPARE(session->session().currentStage(), Stage::listening);
        session->session().goToNextWord();
        m_fx->step(1000);
        session->session().goToPreviousWord();
        m_fx->step(1000);
        QCOMPARE(session->session().currentWordIndex(), 0);
        // Loops on the stage instead of a fixed count, because the known word has no listening
        // question and the moves above may change where the stage stands.
        while (session->session().currentStage() == Stage::listening)
            m_fx->pick(true);
        QCOMPARE(session->session().currentStage(), Stage::multipleChoice);
        // Read before the slash, after which the current word can be another one.
        const QString slashed = session->session().currentWord()->wordData.id;
        QCoro::waitFor(session->session().slashCurrentWord());
        m_fx->step(10);
        m_fx->playToEnd(QStringLiteral("uvkuu"), {Stage::multipleChoice, Stage::spelling});
        QVERIFY(m_fx->completed->value());
        QTRY_COMPARE(m_fx->postedRecords().size(), 1);
        const Json record = m_fx->postedRecords().at(0);
        QCOMPARE(record["wordbookId"].get<std::string>(), std::string("wb-1"));
        QCOMPARE(record["wordIds"].size(), std::size_t(total - 1));
        for (const Json &id : record["wordIds"])
            QVERIFY(QString::fromStdString(id.get<std::string>()) != slashed);
        QVERIFY(record["correctList"].size() == record["wordIds"].size());

        QCoro::waitFor(session->session().restartLearningPractice());
        QCOMPARE(session->session().currentStage(), Stage::wordDetail);
        m_fx->rate(QString(session->session().currentGroup()->words.size(), u'u'));
        m_fx->pick(false);
        // Leaves an answer with its pause still running when the session closes. The 5000 ms step
        // outlasts that pause, so a late move or upload would show in the counts below.
        session->answers()->handleListeningAnswer(0);
        m_fx->closeSession();
        m_fx->step(5000);
        QTest::qWait(100);
        QCOMPARE(m_fx->postedRecords().size(), 1);
        QCOMPARE(m_fx->fake.server.requestsTo(slashPath).size(), 1);
    }

    // A failure while the session is formed is a failed load, not an empty day.
    void failureWhileFormingIsAFailedLoad()
    {
        // Throws from autoPlay(), so that the words arrive properly and the failure comes only
        // while the session is being formed.
        struct BrokenSettings : TraditionalLearning::FakeSpeech
        {
            bool autoPlay() const override { throw std::runtime_error("speech settings unreadable"); }
        };
        // Swapped in before open(), which makes the controller and loads the words.
        m_fx->speech = std::make_shared<BrokenSettings>();
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(2));
        // The exception must still end the loading state, or the learner would be left waiting.
        QVERIFY(!session->isLoading());
        QCOMPARE(session->session().emptyReason(), std::optional(LearningEmptyReason::unknown));
        // Not the text of a failed server reply, which the "server error" row above expects.
        QCOMPARE(TraditionalLearning::toastMessages(toasts), QStringList {"加载失败，请稍后重试"});
    }
};

QY_REGISTER_TEST(TestProgressiveController);
#include "tst_progressive_controller.moc"
