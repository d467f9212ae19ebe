/*
 * Drives the spelling and matching helpers directly, without a session or a board, and checks
 * verdicts, callbacks, speech and haptics. Each test builds a small group by hand, sets its stage
 * where the helper needs one, makes the calls a learner's taps would cause, then reads the results
 * back from the group's entries. Matching tests must call prepareGame first, and translate pair
 * indexes to card positions because the helper takes positions. Delays are checked just before and
 * exactly at their due time on a fake clock. Haptics arrive through one process-wide watcher, so
 * it is set and removed around every test.
 */
#include "modules/progressive_learning/progressive_matching_helper.h"
#include "modules/progressive_learning/progressive_spelling_helper.h"
#include "platform/haptic_impact.h"
#include "progressive_fixture.h"
#include "test_support.h"

using namespace ProgressiveLearning;

namespace ProgressiveHelpersTest {
// Moves time in slices of at most 10 ms and lets queued events run after each one, so work posted
// by one slice is handled before the next. The last slice is cut to fit: 25 ms goes as 10, 10 and
// 5, and 0 does nothing.
void stepClock(FakeClock &clock, qint64 ms)
{
    for (qint64 done = 0; done < ms; done += 10) {
        clock.advance(std::min<qint64>(10, ms - done));
        QCoreApplication::processEvents();
    }
}

// The card index of `pair` in a column.
int cardOf(const QList<int> &order, int pair)
{
    // An order list holds pair indexes by card position, so the position is found by searching:
    // with {2, 0, 1}, pair 0 is on card 1. A pair that is not listed gives -1.
    return int(order.indexOf(pair));
}
} // namespace ProgressiveHelpersTest

using namespace ProgressiveHelpersTest;

// The spelling judge and the matching game.
class TestProgressiveHelpers : public QObject
{
    Q_OBJECT

    QList<HapticImpact::Strength> m_impacts;

private Q_SLOTS:
    // Runs before every data row too, so the exact comparisons of m_impacts see just the current
    // run. The watcher captures this object, which is why cleanup() has to replace it with an
    // empty one.
    void init()
    {
        m_impacts.clear();
        HapticImpact::setWatcher([this](HapticImpact::Strength s) { m_impacts.append(s); });
    }
    void cleanup() { HapticImpact::setWatcher({}); }

    void spellingJudge_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::addRow("hyphen left out") << "кто-нибудь"
                                         << "ктонибудь" << true;
        QTest::addRow("capital and exclamation") << "кто-нибудь"
                                                 << "Кто-нибудь!" << true;
        QTest::addRow("spaces around and between") << "привет мир"
                                                   << "  Привет \t  мир " << true;
        QTest::addRow("guillemets and brackets") << "дом"
                                                 << "«(дом)»" << true;
        // The two letters are told apart; folding ё into е would accept this answer.
        QTest::addRow("ё is not е") << "ещё"
                                    << "еще" << false;
        // Guillemets are dropped in the row above, but these curly quotes count as part of the
        // answer and make it wrong.
        QTest::addRow("typographic quotes stay") << "дом"
                                                 << "“дом”" << false;
        QTest::addRow("spaces only") << "дом"
                                     << "   " << false;
        // U+0301 is a separate combining character after the о, so the answer has four characters
        // against the word's three.
        QTest::addRow("stress mark stays") << "дом"
                                           << "до\u0301м" << false;
    }
    void spellingJudge()
    {
        QFETCH(QString, word);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        // The answer goes first and the word second; both are strings, so swapping them would
        // still compile.
        QCOMPARE(ProgressiveSpellingHelper::isAnswerCorrect(answer, word), right);
    }

    // A verdict is recorded on the group's entry; the steps after it run on virtual time.
    void spellingSubmitSteps_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::addRow("right") << "дом" << true;
        QTest::addRow("wrong") << "дим" << false;
    }
    void spellingSubmitSteps()
    {
        QFETCH(QString, answer);
        QFETCH(bool, right);
        // Declared before the helper, so it is destroyed after it.
        FakeClock clock;
        auto speech = std::make_shared<FakeSpeech>();
        ProgressiveSpellingHelper helper(speech);
        // The choice is set beforehand so that the test can show a submission leaves it untouched,
        // even when the answer is wrong.
        ProgressiveLearningGroup group({entry(wordData("a", "дом", "房子"), UserChoice::unknown)});
        group.currentStage = LearningStage::spelling;
        const ProgressiveWordPtr asked = group.currentWord();
        helper.setUserInput(answer);
        int next = 0;
        int wrong = 0;
        QCOMPARE(helper.submitAnswer(
                     group, asked, [&] { ++next; }, [&] { ++wrong; }),
            right);
        QVERIFY(helper.showResult());
        QCOMPARE(group.words.at(0)->spellingCorrect, std::optional<bool>(right));
        QCOMPARE(group.words.at(0)->userChoice, std::optional<UserChoice>(UserChoice::unknown));
        QCOMPARE(speech->calls, QStringList {"stop"});
        // No time has passed yet, so the wrong callback must have run inside submitAnswer itself.
        QCOMPARE(wrong, right ? 0 : 1);
        // Up to 490 ms the "stop" made on submission stays the sole speech call. At 500 ms a wrong
        // answer has its word spoken, while a right one stays silent.
        stepClock(clock, 490);
        QCOMPARE(speech->calls.size(), 1);
        stepClock(clock, 10);
        QCOMPARE(speech->spoken(), right ? QStringList() : QStringList {"дом"});
        // Brings the total to 1490 ms, still too early to move on. The next 10 ms reach 1500,
        // where the next callback runs once for a right answer and not at all for a wrong one.
        stepClock(clock, 990);
        QCOMPARE(next, 0);
        stepClock(clock, 10);
        QCOMPARE(next, right ? 1 : 0);
        helper.retry();
        QVERIFY(!helper.showResult());
        QVERIFY(helper.userInput().isEmpty());
    }

    void spellingWordNotInGroupRecordsNothing()
    {
        ProgressiveSpellingHelper helper(std::make_shared<FakeSpeech>());
        ProgressiveLearningGroup group({entry(wordData("a", "дом"))});
        helper.setUserInput(QStringLiteral("кот"));
        // The verdict depends on the asked word alone, so it is right and shown, though no entry
        // of the group has id "z". Both callbacks are left empty.
        QVERIFY(helper.submitAnswer(group, entry(wordData("z", "кот")), {}, {}));
        QVERIFY(!group.words.at(0)->spellingCorrect);
        QVERIFY(helper.showResult());
    }

    // Two words of one meaning pair either way round; the game ends when each has a right pairing.
    void equalMeaningsEitherWay()
    {
        auto speech = std::make_shared<FakeSpeech>();
        ProgressiveMatchingHelper helper(speech);
        ProgressiveLearningGroup group({entry(wordData("a", "дом", "房子")), entry(wordData("b", "здание", "房子"))});
        group.currentStage = LearningStage::matching;
        helper.prepareGame(group);
        const MatchingGameData &game = *helper.gameData();
        // Starts from the right column: a meaning card can wait for its word card just as well.
        // The map then holds left pair 0 against right pair 1, and the selection is back to -1.
        QVERIFY(!helper.handleSelection(cardOf(game.chineseOrder, 1), false));
        QVERIFY(!helper.handleSelection(cardOf(game.russianOrder, 0), true));
        QCOMPARE(helper.gameData()->matches.value(0), 1);
        QCOMPARE(helper.selectedRuzezonIndex(), -1);
        // The first tap just selects and returns false, so the second operand runs and completes
        // the game.
        QVERIFY(helper.handleSelection(cardOf(game.russianOrder, 1), true)
            || helper.handleSelection(cardOf(game.chineseOrder, 0), false));
        QCOMPARE(m_impacts,
            (QList<HapticImpact::Strength> {HapticImpact::Strength::medium, HapticImpact::Strength::medium}));
        QCOMPARE(helper.checkResults(group), 2);
        // Sorted so that the check does not depend on the order in which the words were spoken.
        QStringList spoken = speech->spoken();
        spoken.sort();
        QCOMPARE(spoken, (QStringList {"дом", "здание"}));
    }

    // A wrong pair: its left card within 1200 ms undoes it and is selected; left alone it goes at 1200 ms.
    void wrongPairUndoAndRemoval()
    {
        FakeClock clock;
        ProgressiveMatchingHelper helper(std::make_shared<FakeSpeech>());
        QList<QPair<int, int>> wrongCalls;
        helper.setOnWrongMatch([&](int r, int c) { wrongCalls.append({r, c}); });
        ProgressiveLearningGroup group({entry(wordData("a", "дом", "房子")), entry(wordData("b", "кот", "猫"))});
        group.currentStage = LearningStage::matching;
        helper.prepareGame(group);
        // A copy, used for its card orders and texts; matches change during the game and are
        // therefore read from the helper again each time.
        const MatchingGameData game = *helper.gameData();
        const int left0 = cardOf(game.russianOrder, 0);
        const int right1 = cardOf(game.chineseOrder, 1);
        QSignalSpy republished(&helper, &ProgressiveMatchingHelper::gameDataChanged);

        helper.handleSelection(left0, true);
        QVERIFY(!helper.handleSelection(right1, false));
        QCOMPARE(helper.gameData()->matches.value(0, -1), 1);
        QCOMPARE(m_impacts, QList<HapticImpact::Strength> {HapticImpact::Strength::heavy});
        // The callback gets card positions, whereas the matches map holds pair indexes.
        QCOMPARE(wrongCalls, (QList<QPair<int, int>> {{left0, right1}}));
        stepClock(clock, 600);
        helper.handleSelection(left0, true);
        QVERIFY(!helper.gameData()->matches.contains(0));
        QCOMPARE(helper.selectedRuzezonIndex(), left0);
        QCOMPARE(helper.selectedRuzezonKey(), game.pairs.at(0).russian + QStringLiteral("|%1").arg(left0));

        // Made again once the first removal has passed, and left alone: gone at 1200 ms, not before.
        stepClock(clock, 700);
        // 1300 ms after the first wrong pairing its removal time is over, and the selection made
        // at 600 ms has survived it. The right card alone is therefore enough to make the pair
        // again.
        QCOMPARE(helper.selectedRuzezonIndex(), left0);
        helper.handleSelection(right1, false);
        // Counted after the pairing, so the one extra signal expected below belongs to the
        // removal.
        const qsizetype before = republished.size();
        stepClock(clock, 1190);
        QVERIFY(helper.gameData()->matches.contains(0));
        stepClock(clock, 10);
        QVERIFY(!helper.gameData()->matches.contains(0));
        QCOMPARE(republished.size(), before + 1);
        QCOMPARE(helper.checkResults(group), 0);
        // A word left without a pairing is recorded as false, not left unset.
        QCOMPARE(group.words.at(0)->matchingCorrect, std::optional<bool>(false));
    }

    // Left, another left, then right: the second left card is paired.
    void leftLeftRight()
    {
        ProgressiveMatchingHelper helper(std::make_shared<FakeSpeech>());
        ProgressiveLearningGroup group({entry(wordData("a", "дом", "房子")), entry(wordData("b", "кот", "猫")),
            entry(wordData("c", "мир", "世界"))});
        group.currentStage = LearningStage::matching;
        helper.prepareGame(group);
        const MatchingGameData game = *helper.gameData();
        helper.handleSelection(cardOf(game.russianOrder, 0), true);
        helper.handleSelection(cardOf(game.russianOrder, 2), true);
        QCOMPARE(helper.selectedRuzezonIndex(), cardOf(game.russianOrder, 2));
        QVERIFY(!helper.handleSelection(cardOf(game.chineseOrder, 2), false));
        QCOMPARE(helper.gameData()->matches, (QMap<int, int> {{2, 2}}));
        // Three pairs give positions 0 to 2, so -1 and 3 are the nearest values outside on either
        // side; both are refused.
        QVERIFY(!helper.handleSelection(-1, true));
        QVERIFY(!helper.handleSelection(3, false));
    }

    void oneWordGame()
    {
        ProgressiveMatchingHelper helper(std::make_shared<FakeSpeech>());
        ProgressiveLearningGroup group({entry(wordData("a", "дом", "房子"))});
        // No game has been prepared yet, so the tap must be harmless and return false.
        QVERIFY(!helper.handleSelection(0, true));
        group.currentStage = LearningStage::matching;
        helper.prepareGame(group);
        QVERIFY(!helper.handleSelection(0, true));
        QVERIFY(helper.handleSelection(0, false));
        QCOMPARE(helper.checkResults(group), 1);
        QCOMPARE(group.words.at(0)->matchingCorrect, std::optional<bool>(true));
    }

    // Two words spelled alike: each pair's result goes to the word it was built from.
    void sameSpellingEachGetsItsOwnResult()
    {
        ProgressiveMatchingHelper helper(std::make_shared<FakeSpeech>());
        ProgressiveLearningGroup group({entry(wordData("a", "замок", "城堡")), entry(wordData("b", "замок", "锁"))});
        group.currentStage = LearningStage::matching;
        helper.prepareGame(group);
        const MatchingGameData game = *helper.gameData();
        // Finds the pair by its meaning, as the spelling fits both and the test does not rely on
        // the pairs keeping the words' order.
        const int castle = int(std::find_if(game.pairs.cbegin(), game.pairs.cend(), [](const MatchingPair &p) {
            return p.chinese == QStringLiteral("城堡");
        }) - game.pairs.cbegin());
        helper.handleSelection(cardOf(game.russianOrder, castle), true);
        helper.handleSelection(cardOf(game.chineseOrder, castle), false);
        QCOMPARE(helper.checkResults(group), 1);
        // Just one pair was made, so the two entries must differ; storing results by spelling
        // could not tell them apart.
        QCOMPARE(group.words.at(0)->matchingCorrect, std::optional<bool>(true));
        QCOMPARE(group.words.at(1)->matchingCorrect, std::optional<bool>(false));
    }
};

// The .moc include has to stay below the class: Q_OBJECT is used in a source file, so the
// generated code needs the class definition above it.
QY_REGISTER_TEST(TestProgressiveHelpers);
#include "tst_progressive_helpers.moc"
