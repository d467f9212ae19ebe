/*
 * Plays a batch of words served by a local fake server through the learning stages and checks the
 * record that is sent back. One test checks that each loaded word can be used to build questions.
 * The other cuts the batch into groups, lets `Player` answer stage by stage, and compares the
 * posted lists with those computed from the same groups. `Player` answers by a running counter and
 * the random generator has a fixed seed, so a run is repeatable as long as the order of calls
 * stays the same.
 */
#include "modules/progressive_learning/progressive_learning_question_service.h"
#include "modules/progressive_learning/progressive_matching_helper.h"
#include "modules/progressive_learning/progressive_spelling_helper.h"
#include "progressive_fixture.h"
#include "test_paths.h"
#include "test_support.h"

using namespace ProgressiveLearning;

namespace ProgressivePlayTest {
// Plays the current stage of `group` as a learner who rates by position,
// answers the four-choice question wrongly for every third word and
// misspells every second word.
struct Player
{
    ProgressiveLearningQuestionService questions;
    ProgressiveSpellingHelper spelling;
    ProgressiveMatchingHelper matching;
    // Must point at the full list of groups before a four-choice stage is played, since
    // `playStage` dereferences it there. It does not own the list.
    const ProgressiveGroupList *all = nullptr;
    // Runs on across stages and groups without being reset, so the answer patterns below shift
    // from one group to the next. The matching stage does not advance it.
    int answered = 0;

    explicit Player(std::shared_ptr<FakeSpeech> speech, QRandomGenerator *random)
        : questions(speech, random), spelling(speech), matching(speech, random)
    { }

    // Looks the word up again by id, because an answer replaces the word in the group by a changed
    // copy and `asked` may be an older one. A failed check returns from this helper only, not from
    // the running test.
    template<typename Change>
    static void record(ProgressiveLearningGroup &group, const ProgressiveWordPtr &asked, Change change)
    {
        const ProgressiveWordPtr current = group.findById(asked->wordData.id);
        QVERIFY(current);
        group.replaceWord(current, current->copyWith(change));
    }

    void playStage(ProgressiveLearningGroup &group)
    {
        if (group.currentStage == LearningStage::matching) {
            matching.prepareGame(group);
            // The game is copied, so the loop reads a fixed board while the selections change the
            // helper's state.
            const MatchingGameData game = *matching.gameData();
            bool done = false;
            for (int pair = 0; pair < game.pairs.size(); ++pair) {
                // A selection takes a position on the board, not a pair number. If `russianOrder`
                // were {2, 0, 1}, pair 0 would be found at position 1. Each pair is picked on the
                // Russian side first, then on the Chinese side, and the last selection must report
                // the game as done.
                matching.handleSelection(int(game.russianOrder.indexOf(pair)), true);
                done = matching.handleSelection(int(game.chineseOrder.indexOf(pair)), false);
            }
            QVERIFY(done);
            QCOMPARE(matching.checkResults(group), int(game.pairs.size()));
            return;
        }
        // The walk ends when `currentWord()` returns null, so it depends on the `moveToNextWord()`
        // call after the switch; without that call it would never end.
        while (const ProgressiveWordPtr word = group.currentWord()) {
            const int n = answered++;
            switch (group.currentStage) {
            case LearningStage::wordDetail: {
                // Cycles through known, vague, unknown and unrated, so with `n` at 0 to 3 each
                // case comes up once.
                const std::optional<UserChoice> choice = n % 4 == 0 ? std::optional(UserChoice::know)
                    : n % 4 == 1                                    ? std::optional(UserChoice::vague)
                    : n % 4 == 2                                    ? std::optional(UserChoice::unknown)
                                                                    : std::nullopt;
                record(group, word, [choice](ProgressiveLearningWord &w) { w.userChoice = choice; });
                break;
            }
            case LearningStage::listening: {
                const std::optional<ProgressiveListeningQuestion> q = questions.prepareListeningQuestion(word);
                QVERIFY(q);
                QCOMPARE(q->options.at(q->correctIndex), word->wordData.word);
                record(group, word, [](ProgressiveLearningWord &w) { w.listeningCorrect = true; });
                break;
            }
            case LearningStage::multipleChoice: {
                const std::optional<MultipleChoiceQuestion> q = questions.prepareMultipleChoiceQuestion(word, *all);
                QVERIFY(q);
                QCOMPARE(q->options.size(), 4);
                const bool right = n % 3 != 0;
                // Takes the option after the right one and wraps around: a right index of 3 gives
                // 0. The result is then recorded by comparing the option's text with the
                // translation, not from `right`.
                const int picked = right ? q->correctIndex : (q->correctIndex + 1) % 4;
                record(group, word, [&](ProgressiveLearningWord &w) {
                    w.multipleChoiceCorrect = q->options.at(picked) == word->wordData.translation;
                });
                break;
            }
            case LearningStage::spelling:
                // Even turns type the word in upper case with an exclamation mark, which counts as
                // right only if case and punctuation are ignored. `submitAnswer` is given the
                // group, so `record` is not used here.
                spelling.setUserInput(n % 2 == 0 ? word->wordData.word.toUpper() + u'!' : QStringLiteral("нет"));
                spelling.submitAnswer(group, word, {}, {});
                spelling.moveToNext();
                break;
            case LearningStage::sentenceFill: {
                const std::optional<SentenceFillQuestion> q = questions.prepareSentenceFillQuestion(word);
                // A word that yields no sentence question is passed over without a result; it is
                // not a failure here.
                if (q)
                    record(group, word, [](ProgressiveLearningWord &w) { w.sentenceFillCorrect = true; });
                break;
            }
            // The review stages land here: their words are walked without recording an answer.
            default:
                break;
            }
            group.moveToNextWord();
        }
    }
};
} // namespace ProgressivePlayTest

using namespace ProgressivePlayTest;

// The development server's batch played through every stage of every group.
class TestProgressivePlay : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fx;

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<Fixture>();
        QVERIFY(m_fx->fake.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
    }
    void cleanup() { m_fx.reset(); }

    // The batch's words: Ruzezon word, meaning, part of speech of the four
    // classes, and an example sentence in which the gap falls on the word's form.
    void batchWordsAreUsable()
    {
        ProgressiveLearningDataService data(m_fx->fake.http.get());
        // `waitFor` runs the event loop until the request is finished, so the rest of the test can
        // be written in plain sequence.
        const std::optional<QList<LearningWordData>> words
            = QCoro::waitFor(data.loadLearningWords(20, false, QStringLiteral("wb-1")));
        QVERIFY(words);
        QVERIFY(words->size() >= 15);
        ProgressiveLearningQuestionService questions;
        QSet<QString> ids;
        for (const LearningWordData &word : *words) {
            QVERIFY2(hasCyrillic(word.word) && !word.translation.isEmpty() && !hasCyrillic(word.translation),
                qPrintable(word.word));
            QVERIFY(!ids.contains(word.id));
            ids.insert(word.id);
            // Words without a part of speech are held only to the checks above; the sentence
            // checks apply to the rest.
            if (!word.partOfSpeech)
                continue;
            QVERIFY2(
                PartOfSpeech::classMask(PartOfSpeech::normalized(*word.partOfSpeech), PartOfSpeech::Table::Basic) != 0,
                qPrintable(word.word));
            QVERIFY(word.exampleSentence && word.exampleTranslation && !word.exampleTranslation->isEmpty());
            const std::optional<SentenceFillQuestion> q = questions.prepareSentenceFillQuestion(entry(word));
            QVERIFY(q);
            // The sentence may hold an inflected form, so only the first three letters are
            // compared, ignoring case: книга and книгу share кни.
            QVERIFY2(!q->blankWord.isEmpty() && q->blankWord.left(3).toLower() == word.word.left(3).toLower(),
                qPrintable(word.word + u' ' + q->blankWord));
            QCOMPARE(q->options.at(q->correctIndex), q->blankWord);
            QVERIFY(word.exampleSentence->contains(q->blankWord));
        }
    }

    // Groups of five, each played to completion; the record follows the scoring rule.
    void batchPlaysThrough()
    {
        // One seeded generator serves both the data service and the player, so an extra draw in
        // either changes what the other gets afterwards.
        QRandomGenerator random(5);
        auto speech = std::make_shared<FakeSpeech>();
        ProgressiveLearningDataService data(m_fx->fake.http.get(), &random);
        const std::optional<QList<LearningWordData>> words
            = QCoro::waitFor(data.loadLearningWords(20, false, QStringLiteral("wb-1")));
        QVERIFY(words);
        ProgressiveGroupList groups = data.createGroups(*words, 5);
        // Rounds up, so a last group may be short: 15 words give 3 groups, 16 give 4.
        QCOMPARE(groups.size(), (words->size() + 4) / 5);
        Player player(speech, &random);
        player.all = &groups;
        for (const ProgressiveGroupPtr &shared : groups) {
            ProgressiveLearningGroup &group = *shared;
            QList<LearningStage> visited;
            while (group.currentStage != LearningStage::completed) {
                // A stage without words is skipped and not noted as visited. `moveToNextStage()`
                // runs in both cases, since the loop ends only at `completed`.
                if (!group.getWordsForCurrentStage().isEmpty()) {
                    visited.append(group.currentStage);
                    player.playStage(group);
                }
                group.moveToNextStage();
            }
            QCOMPARE(visited.first(), LearningStage::wordDetail);
            QCOMPARE(visited.last(), LearningStage::matching);
            for (const ProgressiveWordPtr &word : group.words)
                QCOMPARE(word->matchingCorrect, std::optional<bool>(true));
        }
        const LearningRecordBatch expected = ProgressiveLearningDataService::learningRecord(groups, false, "wb-1");
        QCOMPARE(expected.wordIds.size(), words->size());
        // The answers must produce both outcomes; otherwise the comparison below could not tell a
        // right list from a constant one.
        QVERIFY(expected.correctList.contains(false) && expected.correctList.contains(true));
        QVERIFY(QCoro::waitFor(data.saveLearningRecord(groups, false, QStringLiteral("wb-1"))));
        const Json posted = m_fx->fake.lastBody(recordsPath);
        QCOMPARE(posted["wordIds"].size(), std::size_t(expected.wordIds.size()));
        // The two lists are parallel, entry `i` of one belonging to entry `i` of the other, so
        // order is compared as well as content.
        for (qsizetype i = 0; i < expected.wordIds.size(); ++i) {
            QCOMPARE(QString::fromStdString(posted["wordIds"][i].get<std::string>()), expected.wordIds.at(i));
            QCOMPARE(posted["correctList"][i].get<bool>(), expected.correctList.at(i));
        }
    }
};

QY_REGISTER_TEST(TestProgressivePlay);
#include "tst_progressive_play.moc"
