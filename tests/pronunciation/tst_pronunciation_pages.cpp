/*
 * Drives the course's pages in a window through clicks and keys, then compares what the items show
 * with the controller's state and with what the fakes logged. init() registers a new service and
 * controller before a test opens a route; items are then found by object name. Bindings and newly
 * built items can lag an input by some frames, so most checks after one are retried with the QTRY
 * macros. The two tests that answer all twenty questions create a FakeClock and move the quiz's
 * delays themselves, while the others let delays run in real time. Each test that calls
 * openCourse() must check for a failure itself before it goes on.
 */
#include "../navigation/navigation_fixture.h"
#include "framework/navigation.h"
#include "modules/pronunciation/pronunciation_service.h"
#include "pronunciation_fakes.h"
#include "fake_clock.h"
#include "test_support.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace PronunciationFakes;

// The course's pages on the real window over a controller with a fake
// player and speech: the syllable table, the quiz, the rule list and a
// rule's page.
class TestPronunciationPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_nav;
    // Shared with the controller's fakes: they write to it and the tests read the played clips and
    // the speech from it. init() replaces it, so no test sees an earlier one's clips.
    std::shared_ptr<Log> m_log;
    // Filled in by controllerOver() through its address. This class never deletes it; the tests
    // use it to end the current clip by hand.
    FakeClipPlayer *m_player = nullptr;
    // The registry holds the controller; this pointer turns null when the controller is destroyed
    // instead of dangling.
    QPointer<PronunciationController> m_controller;

    PronunciationController *c() const { return m_controller; }
    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    // False for a name that finds nothing, since the loop is then skipped. Visible flags are all
    // it looks at: an item outside the window or fully transparent still counts as shown.
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        for (QQuickItem *up = found; up; up = up->parentItem()) {
            if (!up->isVisible())
                return false;
        }
        return found != nullptr;
    }
    // A missing item gives an empty string, so a comparison with a real text fails as a normal
    // check instead of dereferencing null.
    QString text(const QString &name) const { return item(name) ? item(name)->property("text").toString() : QString(); }
    // Returns every marked tile in the order of the model, not just the first, so a tile that
    // stays marked after play-all has moved on makes the comparison fail. Tiles not built yet are
    // skipped.
    QStringList playingCells() const
    {
        QStringList playing;
        for (const PronunciationCombination &syllable : c()->combinationsModel()->items()) {
            QQuickItem *cell = item(u"pronunciationCell-"_qs + syllable.combination);
            if (cell && cell->property("playing").toBool())
                playing.append(syllable.combination);
        }
        return playing;
    }
    // Tab 0 is the syllable table, 1 the rule list and 2 the quiz. A failed check in here returns
    // only from this helper, which is why callers ask QTest::currentTestFailed() right after it.
    void openCourse(int tab)
    {
        QVERIFY(m_nav->startAt(u"/pronunciation"_qs));
        QTRY_VERIFY(item(u"pronunciationPage"_qs));
        m_nav->click(item(u"pronunciationTab-"_qs + QString::number(tab)));
        QTRY_COMPARE(c()->currentTab(), tab);
    }
    // The ids of the cards that can be seen, in the order of the list's children. The list has to
    // exist already: without one value(0) is null and is dereferenced, so callers wait for the
    // rules view first.
    QStringList listedRules() const
    {
        QStringList ids;
        // Each card stands in its own loader, the later ones built a frame after the list.
        for (QQuickItem *slot : m_nav->items(u"pronunciationRuleList"_qs).value(0)->childItems()) {
            // Null while the loader has built nothing, and for a child that has no such property;
            // both are passed over.
            QQuickItem *card = slot->property("item").value<QQuickItem *>();
            // Slot and card are both checked, as hiding either takes the rule off the list. The
            // prefix is 18 characters long, so "pronunciationRule-10" yields "10".
            if (card && card->objectName().startsWith(u"pronunciationRule-") && slot->isVisible() && card->isVisible())
                ids.append(card->objectName().mid(18));
        }
        return ids;
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_nav = std::make_unique<NavigationFixture>();
        m_nav->window()->resize(1300, 2400);
        m_log = std::make_shared<Log>();
        Registry::instance().put<PronunciationService>(new PronunciationService);
        // No random generator is handed over here, so the quiz tests find the right option through
        // isCorrect instead of counting on a fixed letter.
        m_controller = Registry::instance().put<PronunciationController>(controllerOver(m_log, &m_player));
    }
    // The exact reverse of init(): controller, service, then window, so the controller doesn't
    // outlive the service registered before it.
    void cleanup()
    {
        Registry::instance().remove<PronunciationController>();
        Registry::instance().remove<PronunciationService>();
        m_nav.reset();
    }

    // 14 rows of 9 columns, ц × я and щ × ы empty; a tap marks the tile it
    // plays, a letter marks none; play-all counts in its button and marks
    // the tile it is on.
    void syllableTable()
    {
        openCourse(0);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(item(u"pronunciationTableRows"_qs)->property("count").toInt(), 14);
        QCOMPARE(m_nav->items(u"pronunciationLetter-а"_qs).size(), 1);
        int filled = 0;
        int empty = 0;
        // 14 rows by 9 columns make 126 cells; 88 hold a syllable, which leaves 38 empty.
        for (int row = 0; row < 14; ++row) {
            for (int column = 0; column < 9; ++column)
                ++(c()->cellAt(row, column).combination.isEmpty() ? empty : filled);
        }
        QCOMPARE(filled, 88);
        // The rows below the first screen are built a frame later.
        QTRY_COMPARE(m_nav->items(u"pronunciationCell-"_qs).size(), empty);
        QVERIFY(!item(u"pronunciationCell-ця"_qs));
        QVERIFY(!item(u"pronunciationCell-щы"_qs));
        // ж × ы has no tile under this name because the syllable is written жи and stands in the и
        // column.
        QVERIFY(!item(u"pronunciationCell-жы"_qs));
        QVERIFY(shown(u"pronunciationCell-ще"_qs));

        m_nav->click(item(u"pronunciationCell-ба"_qs));
        QTRY_COMPARE(m_log->played, QStringList{u"rupd/б/ba.mp3"_qs});
        QTRY_COMPARE(playingCells(), QStringList{u"ба"_qs});
        // The clip has to end before the next tap: a tap while a sound plays would only stop it,
        // and the letter below would not be heard.
        m_player->finishClip();
        QTRY_COMPARE(playingCells(), QStringList());

        m_nav->click(item(u"pronunciationLetter-б"_qs));
        QTRY_COMPARE(m_log->played.last(), u"audio/fayingtwo/Б.m4a"_qs);
        // Shows that the letter is sounding, so the empty list on the next line means that letters
        // mark no tile and not that playback is over.
        QVERIFY(c()->isPlayingAudio());
        QCOMPARE(playingCells(), QStringList());
        m_player->finishClip();

        QCOMPARE(text(u"pronunciationPlayAllLabel"_qs), u"播放所有组合"_qs);
        m_nav->click(item(u"pronunciationPlayAll"_qs));
        QTRY_COMPARE(text(u"pronunciationPlayAllLabel"_qs), u"停止播放 (1/88)"_qs);
        QTRY_COMPARE(playingCells(), QStringList{u"ба"_qs});
        m_player->finishClip();
        // The second syllable starts only after the pause between clips. No fake clock is in place
        // here, so the retry waits that pause out in real time.
        QTRY_COMPARE(text(u"pronunciationPlayAllLabel"_qs), u"停止播放 (2/88)"_qs);
        QTRY_COMPARE(playingCells(), QStringList{u"бо"_qs});
        // The same button stops a run in progress, after which the label loses its count.
        m_nav->click(item(u"pronunciationPlayAll"_qs));
        QTRY_COMPARE(text(u"pronunciationPlayAllLabel"_qs), u"播放所有组合"_qs);
        QCOMPARE(playingCells(), QStringList());
    }

    // A fresh quiz, a right and a wrong answer, the last answer and the
    // restart, by taps or by keys alone (every letter and number key once on
    // the way, a second key while the marking shows changes nothing, Enter
    // restarts only a finished quiz); the difficulty chip leaves the
    // questions alone.
    void quiz_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::addRow("taps") << false;
        QTest::addRow("keys") << true;
    }
    void quiz()
    {
        QFETCH(bool, keys);
        openCourse(2);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(item(u"pronunciationPracticeView"_qs));
        // Starts from the real time, so the clock does not jump when it takes over. From here the
        // submit delay and the result step pass only through advance(). Being local, it is gone
        // before cleanup() runs.
        FakeClock clock(QDateTime::currentMSecsSinceEpoch());
        QCOMPARE(text(u"pronunciationProgressCount"_qs), u"1/20"_qs);
        QCOMPARE(text(u"pronunciationAccuracy"_qs), u"正确率: 0.0%"_qs);
        QCOMPARE(text(u"pronunciationQuestionText"_qs), u"以下哪个字母组合的发音是[pa]?"_qs);
        QCOMPARE(text(u"pronunciationQuestionDifficulty"_qs), u"1星"_qs);
        QVERIFY(!shown(u"pronunciationPlaybackStatus"_qs));

        m_nav->click(item(u"pronunciationDifficulty-3"_qs));
        QTRY_VERIFY(item(u"pronunciationDifficulty-3"_qs)->property("lit").toBool());
        QVERIFY(!item(u"pronunciationDifficulty-0"_qs)->property("lit").toBool());
        QCOMPARE(c()->currentQuestion().id, u"1"_qs);
        if (keys) {
            // E and 5 lie just past the four options, A to D and 1 to 4, and must select nothing.
            m_nav->key(Qt::Key_E);
            m_nav->key(Qt::Key_5);
            QVERIFY(c()->selectedAnswer().isEmpty());
            QCOMPARE(c()->practiceProgress().currentNumber, 1);
        }

        // Letters on the first pass, numbers on the second.
        const Qt::Key letters[] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D};
        const Qt::Key numbers[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
        // Counts key presses in answer(). Integer division by 4 gives the pass and its parity the
        // set: presses 0 to 3 use letters, 4 to 7 numbers, 8 to 11 letters again.
        int pressed = 0;
        // Picks an option and returns once its marking shows, leaving the question on screen. The
        // caller runs moveOn() to reach the next one.
        const auto answer = [&](const QString &id) {
            const int index = id.front().unicode() - u'A';
            if (keys)
                m_nav->key((pressed++ / 4 % 2 ? numbers : letters)[index]);
            else
                m_nav->click(item(u"pronunciationOption-"_qs + id));
            QTRY_COMPARE(c()->selectedAnswer(), id);
            // Picked, not judged until the submit delay has run.
            QTRY_COMPARE(item(u"pronunciationOption-"_qs + id)->property("look").toString(), u"selected"_qs);
            // Time may move only after the choice has been registered: the submit delay starts
            // with the choice, so an earlier advance would not count towards it.
            clock.advance(PronunciationController::submitDelayMs);
            QTRY_VERIFY(c()->showResult());
        };
        // The next question may appear only after further turns of the event loop, so a retried
        // check has to follow.
        const auto moveOn = [&] { clock.advance(PronunciationController::resultStepMs); };

        const auto rightOption = [&] {
            for (const QuestionOption &o : c()->currentQuestion().options)
                if (o.isCorrect)
                    return o.id;
            return QString();
        };
        // Kept in a variable because rightOption() reads the current question and would answer for
        // the next one after moveOn().
        const QString first = rightOption();
        answer(first);
        QTRY_COMPARE(item(u"pronunciationOption-"_qs + first)->property("look").toString(), u"correct"_qs);
        if (keys) {
            // Chooses a key that differs from the given answer: C and 3 if that was B, otherwise B
            // and 2. Pressing the same option again would prove nothing.
            m_nav->key(first == u"B" ? Qt::Key_C : Qt::Key_B);
            m_nav->key(first == u"B" ? Qt::Key_3 : Qt::Key_2);
            QCOMPARE(c()->selectedAnswer(), first);
        }
        moveOn();
        QTRY_COMPARE(text(u"pronunciationProgressCount"_qs), u"2/20"_qs);
        QCOMPARE(text(u"pronunciationAccuracy"_qs), u"正确率: 100.0%"_qs);
        if (keys) {
            // Enter in the middle of a quiz must not restart it, which would put the number back
            // to 1.
            m_nav->key(Qt::Key_Return);
            QCOMPARE(c()->practiceProgress().currentNumber, 2);
        }
        // The second question has an option with the same letter; it must not inherit the marking
        // of the first.
        QCOMPARE(item(u"pronunciationOption-"_qs + first)->property("look").toString(), u"idle"_qs);

        QString wrong;
        QString right;
        // Sorts the four options into the two variables. The last wrong one stays: with A right,
        // wrong ends as D.
        for (const QuestionOption &o : c()->currentQuestion().options)
            (o.isCorrect ? right : wrong) = o.id;
        // The next question's options are laid out before the tap lands on one.
        QTRY_VERIFY(item(u"pronunciationOption-"_qs + wrong) && item(u"pronunciationOption-"_qs + wrong)->width() > 0);
        answer(wrong);
        QCOMPARE(item(u"pronunciationOption-"_qs + wrong)->property("look").toString(), u"wrong"_qs);
        // The right option that was not picked looks "revealed", as distinct from "correct" for
        // one that was.
        QCOMPARE(item(u"pronunciationOption-"_qs + right)->property("look").toString(), u"revealed"_qs);
        moveOn();
        // One right of two given answers, not of twenty questions: 1 / 2 is 50.0%.
        QTRY_COMPARE(text(u"pronunciationAccuracy"_qs), u"正确率: 50.0%"_qs);

        // answered is the number of answers given so far, so the question on screen is one higher:
        // after 2 answers it is number 3. The last pass, at 19, gives the twentieth answer.
        for (int answered = 2; answered < 20; ++answered) {
            QTRY_COMPARE(c()->practiceProgress().currentNumber, answered + 1);
            // Two presses came before the loop, so the press count equals answered here. Passes 2
            // to 9 therefore press C, D, 1, 2, 3, 4, A and B, which covers all eight keys;
            // changing the start or the modulus can lose some.
            const QString id = QString(QChar(u'A' + answered % 4));
            if (keys) {
                answer(id);
            } else {
                // The first two questions have tested real clicks; the rest go straight to the
                // controller.
                c()->answerQuestion(id);
                clock.advance(PronunciationController::submitDelayMs);
            }
            moveOn();
        }
        QTRY_VERIFY(shown(u"pronunciationCompletion"_qs));
        QVERIFY(!shown(u"pronunciationQuestionCard"_qs));
        // The current number is 21 by now, but the count shown stops at 20.
        QCOMPARE(text(u"pronunciationProgressCount"_qs), u"20/20"_qs);
        QQuickItem *bar = item(u"pronunciationProgressBar"_qs);
        QCOMPARE(bar->width(), bar->parentItem()->width());
        QCOMPARE(text(u"pronunciationFinalAccuracy"_qs), text(u"pronunciationAccuracy"_qs));
        if (keys) {
            // With no question left a letter selects nothing. Enter then restarts, and the check
            // below confirms that no answer was carried into the new quiz.
            m_nav->key(Qt::Key_A);
            m_nav->key(Qt::Key_Return);
            QTRY_COMPARE(text(u"pronunciationProgressCount"_qs), u"1/20"_qs);
            QVERIFY(c()->selectedAnswer().isEmpty());
        } else {
            // The card takes its place in the column on the next frame: tapped until it restarts.
            QTRY_VERIFY((m_nav->click(item(u"pronunciationRestart"_qs)), text(u"pronunciationProgressCount"_qs) == u"1/20"));
        }
        QCOMPARE(text(u"pronunciationAccuracy"_qs), u"正确率: 0.0%"_qs);
    }

    // The end screen follows the score: all right is green with a check;
    // all wrong is amber with a word to try again, never a success look.
    void completionLook_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("look");
        QTest::addColumn<QString>("icon");
        QTest::addRow("all right") << true << u"passed"_qs << u"check_circle"_qs;
        QTest::addRow("all wrong") << false << u"encouraged"_qs << u"trending_up"_qs;
    }
    // Answers all twenty questions the same way, which gives 100 % or 0 %, one score on each side
    // of the 60 % pass mark.
    void completionLook()
    {
        QFETCH(bool, right);
        openCourse(2);
        if (QTest::currentTestFailed())
            return;
        FakeClock clock(QDateTime::currentMSecsSinceEpoch());
        for (int i = 0; i < 20; ++i) {
            QString id;
            // Takes the first option that fits: the single right one, or the first of the three
            // wrong ones.
            for (const QuestionOption &o : c()->currentQuestion().options)
                if (o.isCorrect == right && id.isEmpty())
                    id = o.id;
            c()->answerQuestion(id);
            clock.advance(PronunciationController::submitDelayMs);
            QTRY_VERIFY(c()->showResult());
            // The result step begins when the result is shown, so the wait above must succeed
            // before time moves on.
            clock.advance(PronunciationController::resultStepMs);
            // Number 2 follows the first answer (i = 0); after the last (i = 19) it is 21, one
            // past the end, which brings up the completion card.
            QTRY_COMPARE(c()->practiceProgress().currentNumber, i + 2);
        }
        QTRY_VERIFY(shown(u"pronunciationCompletion"_qs));
        QTEST(item(u"pronunciationCompletion"_qs)->property("look").toString(), "look");
        QTEST(item(u"pronunciationCompletionIcon"_qs)->property("name").toString(), "icon");
        QCOMPARE(shown(u"pronunciationEncouragement"_qs), !right);
        QCOMPARE(text(u"pronunciationFinalAccuracy"_qs), right ? u"正确率: 100.0%"_qs : u"正确率: 0.0%"_qs);
    }

    // The question's button plays it and shows the status; a second tap stops.
    void questionPlayback()
    {
        openCourse(2);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(item(u"pronunciationQuestionPlay"_qs));
        m_nav->click(item(u"pronunciationQuestionPlay"_qs));
        // The question is not a syllable and has no clip, so it goes to speech and shows up in the
        // spoken list instead of the played one.
        QTRY_COMPARE(m_log->speech->spoken(), QStringList{u"以下哪个字母组合的发音是[pa]?"_qs});
        QTRY_VERIFY(shown(u"pronunciationPlaybackStatus"_qs));
        QCOMPARE(text(u"pronunciationPlaybackText"_qs), u"正在播放: 以下哪个字母组合的发音是[pa]?"_qs);
        QCOMPARE(item(u"pronunciationQuestionPlay"_qs)->property("icon").toString(), u"stop"_qs);
        // Stops through the button in the status display; the question's own button must change
        // its icon back as well.
        m_nav->click(item(u"pronunciationPlaybackStop"_qs));
        QTRY_VERIFY(!shown(u"pronunciationPlaybackStatus"_qs));
        QCOMPARE(item(u"pronunciationQuestionPlay"_qs)->property("icon").toString(), u"volume_up"_qs);
    }

    // The chips filter the list, the quiz's difficulty limits it too; a card
    // expands by its header; its button opens the rule, and back keeps it
    // expanded with the same chip lit.
    void rules()
    {
        openCourse(1);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(item(u"pronunciationRulesView"_qs));
        QTRY_COMPARE(listedRules(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        // The double hyphen is the name's hyphen followed by -1, the number of the chip that lists
        // every category.
        QVERIFY(item(u"pronunciationCategory--1"_qs)->property("lit").toBool());
        m_nav->click(item(u"pronunciationCategory-0"_qs));
        QTRY_COMPARE(listedRules(), (QStringList{"1", "2", "3", "4", "5"}));
        QVERIFY(!item(u"pronunciationCategory--1"_qs)->property("lit").toBool());

        QQuickItem *card = item(u"pronunciationRule-3"_qs);
        // Every card has a header with this same name, so the search starts from the card and not
        // from the window.
        m_nav->click(card->findChild<QQuickItem *>(u"pronunciationRuleHeader"_qs));
        QTRY_COMPARE(c()->expandedRuleId(), u"3"_qs);
        QTRY_VERIFY(card->findChild<QQuickItem *>(u"pronunciationRuleOpen"_qs)->isVisible());
        QTRY_COMPARE(card->findChild<QQuickItem *>(u"pronunciationRuleChevron"_qs)->property("rotation").toReal(), 180.0);
        // The controller keeps one expanded id, so opening rule 4 replaces rule 3 and opening rule
        // 3 again replaces rule 4.
        m_nav->click(item(u"pronunciationRule-4"_qs)->findChild<QQuickItem *>(u"pronunciationRuleHeader"_qs));
        QTRY_COMPARE(c()->expandedRuleId(), u"4"_qs);
        m_nav->click(item(u"pronunciationRule-3"_qs)->findChild<QQuickItem *>(u"pronunciationRuleHeader"_qs));
        QTRY_COMPARE(c()->expandedRuleId(), u"3"_qs);

        m_nav->click(item(u"pronunciationRule-3"_qs)->findChild<QQuickItem *>(u"pronunciationRuleOpen"_qs));
        QTRY_VERIFY(item(u"pronunciationRuleDetailPage"_qs));
        // Lets the page change finish before the page is read, and again after going back.
        QVERIFY(m_nav->settle());
        QCOMPARE(text(u"pronunciationRuleDetailTitle"_qs), c()->ruleById(u"3"_qs).title);
        QVERIFY(shown(u"pronunciationRuleExamplesHeading"_qs));
        Navigation::instance().back();
        QVERIFY(m_nav->settle());
        QTRY_VERIFY(item(u"pronunciationRulesView"_qs));
        QCOMPARE(c()->expandedRuleId(), u"3"_qs);
        // Looked up by name again, because the earlier card pointer dates from before the visit to
        // the rule's page.
        QVERIFY(item(u"pronunciationRule-3"_qs)->property("expanded").toBool());
        QVERIFY(item(u"pronunciationCategory-0"_qs)->property("lit").toBool());

        // 5星 on the quiz tab: only rule 10, and nothing under 进阶.
        c()->switchDifficulty(5);
        m_nav->click(item(u"pronunciationCategory--1"_qs));
        QTRY_COMPARE(listedRules(), QStringList{"10"});
        // Category 1 holds rules 6, 7 and 8, none of them of difficulty 5. The two filters apply
        // together, so nothing is left and the empty notice takes over.
        m_nav->click(item(u"pronunciationCategory-1"_qs));
        QTRY_VERIFY(shown(u"pronunciationRulesEmpty"_qs));
        QCOMPARE(listedRules(), QStringList());
    }

    // By keyboard alone: Tab reaches a card's header, Enter expands it, and
    // the tabs and tiles take Enter too.
    void keyboard()
    {
        openCourse(1);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(item(u"pronunciationRulesView"_qs));
        // The first header that Tab reaches belongs to rule 1, hence the id expected below.
        QVERIFY(m_nav->tabTo(u"pronunciationRuleHeader"_qs));
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(c()->expandedRuleId(), u"1"_qs);
        // Focus is still on the same header, so Space closes the card again and the expanded id
        // becomes empty.
        m_nav->key(Qt::Key_Space);
        QTRY_COMPARE(c()->expandedRuleId(), QString());
    }

    // The reset button of the app bar restarts the quiz on any tab and
    // leaves the tab where it is.
    void resetKeepsTheTab()
    {
        openCourse(1);
        if (QTest::currentTestFailed())
            return;
        // Answers through the controller while the rules tab is open. Whether A is right does not
        // matter, as either result leads to question 2. The 200 ms and the 2 s step pass in real
        // time, within the five seconds a QTRY check waits by default.
        c()->answerQuestion(u"A"_qs);
        QTRY_COMPARE(c()->practiceProgress().currentNumber, 2);
        m_nav->click(item(u"pronunciationResetButton"_qs));
        QTRY_COMPARE(c()->practiceProgress().currentNumber, 1);
        QCOMPARE(c()->currentTab(), 1);
    }

    // Rule 3 has examples, 9 and 10 exist without any, and 11 is one past the ten rules, so its
    // route must open the page with the missing notice.
    void ruleDetail_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("examples");
        QTest::addRow("3") << u"/pronunciation/rule/3"_qs << true << true;
        QTest::addRow("9") << u"/pronunciation/rule/9"_qs << true << false;
        QTest::addRow("10") << u"/pronunciation/rule/10"_qs << true << false;
        QTest::addRow("11") << u"/pronunciation/rule/11"_qs << false << false;
    }
    void ruleDetail()
    {
        QFETCH(QString, route);
        QFETCH(bool, found);
        QFETCH(bool, examples);
        QVERIFY(m_nav->startAt(route));
        QTRY_VERIFY(item(u"pronunciationRuleDetailPage"_qs));
        QCOMPARE(shown(u"pronunciationRuleMissing"_qs), !found);
        QCOMPARE(shown(u"pronunciationRuleDetailTitle"_qs), found);
        QCOMPARE(shown(u"pronunciationRuleExamplesHeading"_qs), examples);
        if (examples) {
            // The last example is number 2: it is shown, and nothing is built under number 3.
            QVERIFY(shown(u"pronunciationRuleExample-2"_qs));
            QVERIFY(!item(u"pronunciationRuleExample-3"_qs));
        }
    }

    // Without an id the page finds no rule.
    void ruleDetailWithoutId()
    {
        QVERIFY(m_nav->startAt(u"/pronunciation"_qs));
        // Pushes the page by its URL, past the route that would supply an id. It must then show
        // the same notice as for an unknown rule.
        Navigation::instance().push(QUrl(u"qrc:/qt/qml/Queyan/Pronunciation/PronunciationRuleDetailPage.qml"_qs));
        QTRY_VERIFY(item(u"pronunciationRuleDetailPage"_qs));
        QVERIFY(m_nav->settle());
        QVERIFY(shown(u"pronunciationRuleMissing"_qs));
    }
};

QY_REGISTER_TEST(TestPronunciationPages);
#include "tst_pronunciation_pages.moc"
