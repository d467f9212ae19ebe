// The progressive mode at a 400-word session: cutting the batch into groups,
// a stage list, and each of the three questions; and the matching game's
// cards of a 20-word group as a tap redraws them (budget: well inside one
// 60 fps frame, 16.7 ms).
#include "modules/progressive_learning/progressive_exercise_view.h"
#include "modules/progressive_learning/progressive_learning_data_service.h"
#include "modules/progressive_learning/progressive_learning_question_service.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {
// The null entry counts towards std::size, so the cycle is seven long and words 6, 13, 20 and so
// on get no part of speech.
const char *const progressiveKinds[] = {"n.", "v.", "adj.", "adv.", "名词", "动词", nullptr};

QList<LearningWordData> progressiveBatch(int count)
{
    QList<LearningWordData> words;
    for (int i = 0; i < count; ++i) {
        LearningWordData word;
        word.id = QString::number(i);
        word.word = QStringLiteral("слово") + QString::number(i);
        // The last tenth of the batch repeats earlier meanings. With 400 words the divisor is 360,
        // so word 360 shares its meaning with word 0 and word 399 with word 39. Below ten words
        // count / 10 is 0 and every meaning differs.
        word.translation = QStringLiteral("释义") + QString::number(i % (count - count / 10));
        if (const char *kind = progressiveKinds[i % std::size(progressiveKinds)])
            word.partOfSpeech = QString::fromUtf8(kind);
        word.exampleSentence = QStringLiteral("Это новое слова") + QString::number(i) + QStringLiteral(" в тексте.");
        words.append(word);
    }
    return words;
}

void BM_CreateGroups(benchmark::State &state)
{
    const QList<LearningWordData> words = progressiveBatch(int(state.range(0)));
    ProgressiveLearningDataService data;
    for (auto _ : state)
        benchmark::DoNotOptimize(data.createGroups(words, 5));
}
BENCHMARK(BM_CreateGroups)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_StageList(benchmark::State &state)
{
    const QList<LearningWordData> words = progressiveBatch(int(state.range(0)));
    const ProgressiveGroupList groups = ProgressiveLearningDataService().createGroups(words, 20);
    for (auto _ : state) {
        // The stage is set on a copy, so the group in the list keeps its own stage and each
        // iteration starts from the same state. The copying is part of the measured time.
        ProgressiveLearningGroup group = *groups.constFirst();
        group.currentStage = LearningStage::sentenceFill;
        benchmark::DoNotOptimize(group.getWordsForCurrentStage());
    }
}
BENCHMARK(BM_StageList)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_Questions(benchmark::State &state)
{
    const ProgressiveGroupList groups = ProgressiveLearningDataService().createGroups(progressiveBatch(400), 20);
    // Needs at least eight groups and four words in the eighth, so a smaller batch or larger
    // groups would put these indexes out of range.
    const ProgressiveWordPtr asked = groups.at(7)->words.at(3);
    ProgressiveLearningQuestionService questions;
    for (auto _ : state) {
        // The benchmark's argument picks the question: 0 four-choice, 1 listening, 2 sentence
        // fill. The label below repeats this mapping and has to change with it.
        switch (state.range(0)) {
        case 0:
            benchmark::DoNotOptimize(questions.prepareMultipleChoiceQuestion(asked, groups));
            break;
        case 1:
            benchmark::DoNotOptimize(questions.prepareListeningQuestion(asked));
            break;
        default:
            benchmark::DoNotOptimize(questions.prepareSentenceFillQuestion(asked));
            break;
        }
    }
    state.SetLabel(state.range(0) == 0 ? "four-choice" : state.range(0) == 1 ? "listening" : "sentence fill");
}
BENCHMARK(BM_Questions)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Both columns' card states mid-game: half the pairs made (every third one
// wrong), one card selected in each column.
void BM_MatchingCards(benchmark::State &state)
{
    const int pairs = int(state.range(0));
    MatchingGameData game;
    // The fixed seed gives the same card order on every run, which keeps figures comparable.
    QRandomGenerator random(7);
    for (int i = 0; i < pairs; ++i) {
        const QString n = QString::number(i);
        game.pairs.append({QStringLiteral("слово") + n, QStringLiteral("释义") + n, {}});
        // Both columns hold indexes into pairs, not texts. They start in the same order and are
        // then shuffled one after the other from one generator.
        game.russianOrder.append(i);
        game.chineseOrder.append(i);
    }
    shuffleWith(game.russianOrder, &random);
    shuffleWith(game.chineseOrder, &random);
    // With 20 pairs i runs from 0 to 9: 0, 3, 6 and 9 are matched to 1, 4, 7 and 10, and the other
    // six to themselves.
    for (int i = 0; i < pairs / 2; ++i)
        game.matches.insert(i, i % 3 == 0 ? (i + 1) % pairs : i);
    // A card's key is its text, a bar and its position in the column, not its pair index. The last
    // card of 20 stands at position 19, so if it belongs to pair 4 the key is слово4|19. There
    // must be at least one pair, since last() needs a non-empty list.
    const QString leftKey = game.pairs.at(game.russianOrder.last()).russian + QStringLiteral("|")
        + QString::number(pairs - 1);
    const QString rightKey = game.pairs.at(game.chineseOrder.last()).chinese + QStringLiteral("|")
        + QString::number(pairs - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ProgressiveMatchingView::of(game, leftKey, rightKey));
}
BENCHMARK(BM_MatchingCards)->Arg(20)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    // No window or image is made here, so the core application is enough and no platform plugin is
    // loaded.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
