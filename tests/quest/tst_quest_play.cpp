/*
 * Plays quest levels through QuestLearningController with no window: the tests call the controller
 * directly and compare its phase, rows, toasts and stored records. Most build a Play, which owns a
 * temporary store, a started progress service, a fake speech and a seeded generator, and opens the
 * controller over them. An attempt then runs from the knowledge points through startTest or
 * nextKnowledge into the test, where selectAnswer and nextQuestion alternate until the phase is
 * "result". The data-driven tests of accuracy, option states and question speech call the row and
 * text helpers without a controller.
 */
#include "fake_clock.h"
#include "modules/quest_learning/quest_play_rows.h"
#include "modules/quest_learning/quest_question_text.h"
#include "quest_fixture.h"
#include "test_support.h"
#include "toast_log.h"

#include <QTest>

using namespace QuestFixture;

namespace {
// A started controller over the fixture's store, speech and a seeded generator.
struct Play
{
    explicit Play(QuestLevelPtr played, quint32 seed = 7) : random(seed), level(std::move(played))
    {
        // The service has to exist before open(), which hands its raw pointer to the controller;
        // until start() runs, that pointer is null.
        progress.start();
        open();
    }
    // The level opened again, as the map does, over the same store and generator.
    void open()
    {
        // The generator is passed by address and not seeded again, so a second open() continues
        // its sequence and gets another shuffle. The store and service stay too, so records made
        // by the earlier controller are still there.
        controller = std::make_unique<QuestLearningController>(QVariant::fromValue(level), speech,
                                                               progress.service.get(), &random);
        controller->start();
    }
    std::optional<LevelProgressData> record() const { return progress.service->progressOf(level->levelId); }
    // The ids come in the order of the current attempt, so comparing two lists compares two
    // shuffles.
    QStringList questionIds() const
    {
        QStringList ids;
        for (const QuestionModel &q : controller->testQuestions())
            ids.append(q.questionId);
        return ids;
    }

    Progress progress;
    // The test keeps its own share of the fake, so spoken() can still be read after the controller
    // is gone.
    std::shared_ptr<FakeSpeech> speech = std::make_shared<FakeSpeech>();
    QRandomGenerator random;
    QuestLevelPtr level;
    // Declared last and therefore destroyed first, while the service and the generator it was
    // given by raw pointer are still alive.
    std::unique_ptr<QuestLearningController> controller;
};
} // namespace

// One attempt at a level: its phases, the scoring against the pass mark, what
// it stores, the speech guard; the rules the views show the rows by.
class TestQuestPlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The pass mark is reached at accuracy ≥ mark; a pass stores the score
    // and counts, a failure only the visit of the start.
    void passMarks_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<bool>("passed");
        QTest::addRow("70: 14 of 20") << 70 << 20 << 14 << 70 << true;
        QTest::addRow("70: 13 of 20") << 70 << 20 << 13 << 65 << false;
        QTest::addRow("70: 18 of 25") << 70 << 25 << 18 << 72 << true;
        QTest::addRow("70: 17 of 25") << 70 << 25 << 17 << 68 << false;
        QTest::addRow("60: 9 of 15") << 60 << 15 << 9 << 60 << true;
        QTest::addRow("60: 8 of 15") << 60 << 15 << 8 << 53 << false;
        // 10 of 15 is 66.67 %, which is reported as 67; likewise 8 of 15 is 53.33 % and is
        // reported as 53.
        QTest::addRow("65: 10 of 15") << 65 << 15 << 10 << 67 << true;
        QTest::addRow("65: 9 of 15") << 65 << 15 << 9 << 60 << false;
    }
    void passMarks()
    {
        QFETCH(int, mark);
        QFETCH(int, total);
        QFETCH(int, right);
        QFETCH(int, accuracy);
        QFETCH(bool, passed);
        TestSupport::ToastLog toasts;
        Play play(level(2, total, mark));
        QCOMPARE(play.controller->phase(), u"knowledge"_qs);
        // Opening the level has already made a record, before any answer; it is the visit that a
        // failed attempt leaves unchanged.
        QVERIFY(play.record() && !play.record()->isCompleted);
        play.controller->startTest();
        // Wrong answers are reliable here because the fixture puts the correct option first and
        // answer() picks the second one for a miss.
        answer(*play.controller, right);

        QCOMPARE(play.controller->phase(), u"result"_qs);
        const QuestStats stats = play.controller->calculateStats();
        QCOMPARE(stats.correctCount, right);
        QCOMPARE(stats.totalCount, total);
        QCOMPARE(stats.accuracy, accuracy);
        QCOMPARE(stats.passed, passed);
        const LevelProgressData record = *play.record();
        QCOMPARE(record.isCompleted, passed);
        QCOMPARE(record.score, passed ? accuracy : 0);
        QCOMPARE(record.correctCount, passed ? right : 0);
        // attempts counts passes, not tries: after a failure it is still 0, as are the score and
        // the correct count.
        QCOMPARE(record.attempts, passed ? 1 : 0);
        QCOMPARE(play.progress.service->completedLevels().contains(play.level->levelId), passed);
        // The whole list is compared, so an attempt may raise just this one toast from opening to
        // result.
        QCOMPARE(toasts.messages(), QStringList{passed ? u"恭喜通过！解锁下一关！"_qs : u"再接再厉，继续加油！"_qs});
    }

    void accuracy_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("accuracy");
        QTest::addRow("13 of 15") << 13 << 15 << 87;
        QTest::addRow("2 of 3") << 2 << 3 << 67;
        // 1 of 8 is 12.5 %, so this row pins that a half rounds up to 13; 1 of 3 at 33.33 % rounds
        // down.
        QTest::addRow("1 of 8") << 1 << 8 << 13;
        QTest::addRow("1 of 3") << 1 << 3 << 33;
        QTest::addRow("all") << 15 << 15 << 100;
        // A level without questions must give 0 instead of dividing by zero.
        QTest::addRow("no questions") << 0 << 0 << 0;
    }
    void accuracy()
    {
        QFETCH(int, right);
        QFETCH(int, total);
        QTEST(QuestRows::accuracy(right, total), "accuracy");
    }

    // An answer, once given, stays; the options then show it and the correct one.
    void secondAnswerIgnored()
    {
        Play play(level(1, 3, 60));
        play.controller->startTest();
        const QuestionModel first = *play.controller->currentQuestion();
        // Index 2 is a wrong option and becomes row C. The correct answer chosen next must neither
        // replace it nor change the verdict.
        play.controller->selectAnswer(first.options.at(2));
        play.controller->selectAnswer(first.correctAnswer);
        QCOMPARE(play.controller->userAnswers().at(0), std::optional(first.options.at(2)));
        QVERIFY(!play.controller->lastAnswerCorrect());
        QVERIFY(play.controller->isAnswered());
        QStringList states;
        for (const QuestOptionRow &row : play.controller->optionRows())
            states.append(row.letter + u':' + row.state);
        // The correct option stands first in the fixture, so row A is the one missed; the
        // untouched wrong options B and D stay neutral.
        QCOMPARE(states, (QStringList{u"A:missed"_qs, u"B:none"_qs, u"C:wrong"_qs, u"D:none"_qs}));
    }

    // With one point or none the main button leads to the test at once.
    void onePointOrNone_data()
    {
        QTest::addColumn<int>("points");
        QTest::addRow("one") << 1;
        QTest::addRow("none") << 0;
    }
    void onePointOrNone()
    {
        QFETCH(int, points);
        Play play(level(points, 3, 60));
        QCOMPARE(play.controller->view().hasKnowledge, points > 0);
        // Progress counts the point being shown: with one point it is 1 of 1, hence 1.0 at once,
        // and with none it is 0.0.
        QCOMPARE(play.controller->view().knowledgeProgress, points > 0 ? 1.0 : 0.0);
        play.controller->nextKnowledge();
        QCOMPARE(play.controller->phase(), u"test"_qs);
        QCOMPARE(play.controller->questionIndex(), 0);
    }

    // Two openings of one level shuffle its questions apart; the options keep
    // the catalogue's order; a retry shuffles again and clears the answers.
    void shuffles()
    {
        // The seed is fixed, so the orders repeat from run to run and the inequalities below do
        // not depend on chance.
        Play play(level(1, 15, 60));
        const QStringList first = play.questionIds();
        play.open();
        const QStringList second = play.questionIds();
        QVERIFY(first != second);
        // Equal sets with different orders show that the shuffle neither drops a question nor
        // brings in a foreign one.
        QCOMPARE(QSet(first.begin(), first.end()), QSet(second.begin(), second.end()));
        for (const QuestionModel &q : play.controller->testQuestions())
            QCOMPARE(q.options.first(), q.correctAnswer);

        play.controller->startTest();
        // 3 of 15 is 20 %, below the mark of 60, so this is a failed attempt that gets retried.
        answer(*play.controller, 3);
        play.controller->retryTest();
        QCOMPARE(play.controller->phase(), u"test"_qs);
        QVERIFY(play.questionIds() != second);
        // Fifteen empty optionals, one per question: the retry resets the answers but keeps the
        // list at full length.
        QCOMPARE(play.controller->userAnswers(), QList<std::optional<QString>>(15));
        QVERIFY(!play.controller->isAnswered());
    }

    // Passed, "重新学习", passed again: two attempts, the newer score.
    void passRestartPass()
    {
        Play play(level(2, 10, 60));
        play.controller->startTest();
        answer(*play.controller, 7);
        play.controller->restartLearning();
        QCOMPARE(play.controller->phase(), u"knowledge"_qs);
        QCOMPARE(play.controller->knowledgeIndex(), 0);
        // The level has two points: the first call moves from point 0 to point 1, the second
        // leaves the last point for the test.
        play.controller->nextKnowledge();
        play.controller->nextKnowledge();
        QCOMPARE(play.controller->phase(), u"test"_qs);
        answer(*play.controller, 9);
        // Both attempts passed, 7 of 10 and then 9 of 10 against a mark of 60, so both count and
        // the record holds 90 in place of 70.
        QCOMPARE(play.record()->attempts, 2);
        QCOMPARE(play.record()->score, 90);
    }

    // The knowledge side list at point 2: back to 0 or to 2, never ahead to 3.
    void knowledgeSideList()
    {
        Play play(level(5, 1, 60));
        play.controller->nextKnowledge();
        play.controller->nextKnowledge();
        QStringList states;
        for (const QuestPointRow &row : play.controller->pointRows())
            states.append(row.state);
        QCOMPARE(states, (QStringList{u"passed"_qs, u"passed"_qs, u"current"_qs, u"ahead"_qs, u"ahead"_qs}));
        play.controller->selectKnowledge(3);
        QCOMPARE(play.controller->knowledgeIndex(), 2);
        play.controller->selectKnowledge(0);
        QCOMPARE(play.controller->knowledgeIndex(), 0);
        QCOMPARE(play.controller->view().knowledgeTitle, u"要点1"_qs);
        // Point 2 was reached earlier, but after going back to 0 it counts as ahead again. What
        // may be selected depends on the current index, not on the furthest point seen.
        play.controller->selectKnowledge(2);
        QCOMPARE(play.controller->knowledgeIndex(), 0);
        // At the first point, going back is ignored and the index does not drop below 0.
        play.controller->previousKnowledge();
        QCOMPARE(play.controller->knowledgeIndex(), 0);
    }

    // The test's side list: an earlier wrong answer shows as answered (the
    // green check), the current wrong one red.
    void testSideList()
    {
        Play play(level(1, 4, 60));
        play.controller->startTest();
        // Reads the marks from the controller anew on each call, so the same lambda serves after
        // every step.
        const auto marks = [&] {
            QStringList list;
            for (const QuestQuestionMark &mark : play.controller->marks())
                list.append(mark.mark);
            return list;
        };
        QCOMPARE(marks(), (QStringList{u"current"_qs, u"open"_qs, u"open"_qs, u"open"_qs}));
        play.controller->selectAnswer(play.controller->currentQuestion()->options.at(1));
        QCOMPARE(marks(), (QStringList{u"wrong"_qs, u"open"_qs, u"open"_qs, u"open"_qs}));
        play.controller->nextQuestion();
        play.controller->selectAnswer(play.controller->currentQuestion()->correctAnswer);
        // The verdict colours belong to the current question alone: the first one, answered
        // wrongly, turns from "wrong" to "answered" once nextQuestion() has moved on.
        QCOMPARE(marks(), (QStringList{u"answered"_qs, u"right"_qs, u"open"_qs, u"open"_qs}));
        play.controller->nextQuestion();
        play.controller->selectAnswer(play.controller->currentQuestion()->options.at(3));
        QCOMPARE(marks(), (QStringList{u"answered"_qs, u"answered"_qs, u"wrong"_qs, u"open"_qs}));
    }

    void optionState_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("state");
        QTest::addRow("not answered") << false << u"对"_qs << QString() << u"对"_qs << u"none"_qs;
        QTest::addRow("given, right") << true << u"对"_qs << u"对"_qs << u"对"_qs << u"right"_qs;
        QTest::addRow("given, wrong") << true << u"错"_qs << u"错"_qs << u"对"_qs << u"wrong"_qs;
        QTest::addRow("correct, not given") << true << u"对"_qs << u"错"_qs << u"对"_qs << u"missed"_qs;
        QTest::addRow("another") << true << u"别"_qs << u"错"_qs << u"对"_qs << u"none"_qs;
        // The stress mark is part of the text: "море" is not "мо́ре".
        QTest::addRow("stress kept") << true << u"море"_qs << u"море"_qs << u"мо\u0301ре"_qs << u"wrong"_qs;
    }
    void optionState()
    {
        QFETCH(bool, answered);
        QFETCH(QString, option);
        QFETCH(QString, given);
        QFETCH(QString, correct);
        // A null QString in the data stands for no answer given and becomes nullopt; the test is
        // isNull(), so an empty but non-null string would count as an answer.
        QTEST(QuestRows::optionState(option, given.isNull() ? std::nullopt : std::optional(given), correct, answered),
              "state");
    }

    // Empty text: "暂无内容" and no play. A play holds the speakers for 500 ms
    // after its answer; a failed one says "播放失败".
    void speakerGuard()
    {
        FakeClock clock;
        TestSupport::ToastLog toasts;
        Play play(level(1, 1, 60));
        play.controller->playAudio({});
        QVERIFY(!play.controller->isAudioPlaying());
        QCOMPARE(toasts.messages(), QStringList{u"暂无内容"_qs});
        QVERIFY(play.speech->spoken().isEmpty());

        play.controller->playAudio(u"Привет"_qs);
        QVERIFY(play.controller->isAudioPlaying());
        // The guard is checked to the millisecond: still held one short of audioGuardMs, released
        // by the next.
        clock.advance(QuestLearningController::audioGuardMs - 1);
        QVERIFY(play.controller->isAudioPlaying());
        clock.advance(1);
        QVERIFY(!play.controller->isAudioPlaying());
        QCOMPARE(play.speech->spoken(), QStringList{u"Привет"_qs});

        play.speech->speakStarts = false;
        play.controller->playAudio(u"Пока"_qs);
        // Only the last toast is compared, since the one for the empty text is already in the log.
        QCOMPARE(toasts.messages().last(), u"播放失败"_qs);
        // A failed play holds the speakers as well and must release them after the same wait, or
        // they would stay locked.
        clock.advance(QuestLearningController::audioGuardMs);
        QVERIFY(!play.controller->isAudioPlaying());
    }

    // Speech still going when the page closes ends without touching it.
    void speechOutlivesPage()
    {
        FakeClock clock;
        TestSupport::ToastLog toasts;
        Play play(level(1, 1, 60));
        play.speech->speakMs = 2000;
        // The speech is set to fail after 2000 ms, which would raise a toast if the closed page
        // still reacted. Advancing 3000 ms goes past both that moment and the guard that would
        // follow it.
        play.speech->speakStarts = false;
        play.controller->playAudio(u"Привет"_qs);
        play.controller.reset();
        clock.advance(3000);
        QVERIFY(toasts.messages().isEmpty());
        QCOMPARE(play.speech->spoken(), QStringList{u"Привет"_qs});
    }

    // A route opened without a level shows no point and no question and
    // stores nothing; its buttons still lead on without a fault.
    void withoutLevel()
    {
        Progress progress;
        progress.start();
        // The argument holds a string instead of a level pointer. Play is not used because it
        // always passes a level and reads records by that level's id.
        QuestLearningController controller(QVariant(u"level_0"_qs), std::make_shared<FakeSpeech>(),
                                           progress.service.get());
        controller.start();
        QVERIFY(!controller.view().hasKnowledge);
        controller.nextKnowledge();
        QCOMPARE(controller.phase(), u"test"_qs);
        QVERIFY(!controller.view().hasQuestion);
        // There is no current question here, so both calls must cope with an empty list;
        // nextQuestion() then goes straight to the result.
        controller.selectAnswer(u"对"_qs);
        controller.nextQuestion();
        QCOMPARE(controller.phase(), u"result"_qs);
        QVERIFY(progress.service->progressRecords().isEmpty());
    }

    void speechOfQuestion_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("speech");
        QTest::addColumn<bool>("speakable");
        QTest::addRow("quoted letter") << u"字母\"Ж\"的发音是？"_qs << u"Ж"_qs << true;
        QTest::addRow("quoted phrase") << u"\"Доброе утро\"是什么意思？"_qs << u"Доброе утро"_qs << true;
        QTest::addRow("unquoted run") << u"下面哪个是 Спасибо 的意思？"_qs << u"Спасибо"_qs << true;
        // A quoted part counts only if it holds Ruzezon: the quoted Chinese is passed over and the
        // word after it is spoken.
        QTest::addRow("quoted Chinese") << u"\"谢谢\"用俄语怎么说：Спасибо"_qs << u"Спасибо"_qs << true;
        QTest::addRow("Latin first") << u"Choose the word кошка"_qs << QString() << true;
        // speechOf() falls back to the whole question, while containsRuzezon() is false, so the
        // two results have to be looked at separately.
        QTest::addRow("Chinese only") << u"俄语有多少个字母？"_qs << u"俄语有多少个字母？"_qs << false;
    }
    void speechOfQuestion()
    {
        QFETCH(QString, question);
        QTEST(QuestQuestionText::speechOf(question), "speech");
        QTEST(QuestQuestionText::containsRuzezon(question), "speakable");
    }

    // A Chinese-only option has no speaker; a Ruzezon one speaks its whole text.
    void optionSpeakers()
    {
        // The options are replaced before Play opens the level, and the single question makes the
        // row order known whatever the shuffle does.
        auto played = level(1, 1, 60);
        played->questions[0].options = {u"你好"_qs, u"Привет, друг"_qs, u"再见"_qs, u"Пока"_qs};
        played->questions[0].correctAnswer = u"你好"_qs;
        Play play(played);
        play.controller->startTest();
        QList<bool> speakable;
        for (const QuestOptionRow &row : play.controller->optionRows())
            speakable.append(row.speakable);
        QCOMPARE(speakable, (QList<bool>{false, true, false, true}));
    }
};

QY_REGISTER_TEST(TestQuestPlay);
#include "tst_quest_play.moc"
