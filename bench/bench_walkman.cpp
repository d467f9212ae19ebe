// The walkman's media-session queue of 1,000 words at three passes (12,000
// items), a batch of 20 new words merged into a list of 1,000, and the word
// picker's filter of 3,000 words for one keystroke (budget 2 ms).
#include "modules/walkman/managers/walkman_queue_builder.h"
#include "modules/walkman/models/walkman_models.h"
#include "modules/walkman/widgets/walkman_word_filter.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
WalkmanWord benchWord(int i)
{
    WalkmanWord word;
    word.wordId = u"w"_qs + QString::number(i);
    word.word = u"слово"_qs + QString::number(i);
    word.translation = u"词"_qs + QString::number(i);
    word.examples = u"Это слово номер "_qs + QString::number(i) + u'.';
    word.exampleTranslation = u"这是第"_qs + QString::number(i) + u"个词。"_qs;
    return word;
}

QList<WalkmanWord> benchWords(int count, int from = 0)
{
    QList<WalkmanWord> words;
    words.reserve(count);
    for (int i = from; i < from + count; ++i)
        words.append(benchWord(i));
    return words;
}

void BM_WalkmanQueue(benchmark::State &state)
{
    const QList<WalkmanWord> words = benchWords(1000);
    WalkmanConfig config;
    config.repeatCount = 3;
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkmanQueueBuilder::buildForegroundTtsQueue(config, 500, words));
}
BENCHMARK(BM_WalkmanQueue)->Unit(benchmark::kMillisecond);

// Each round merges 20 words not held yet, made before the clock runs; the
// list grows from 1,000 by 20 a round.
void BM_WalkmanMerge(benchmark::State &state)
{
    constexpr int rounds = 2000;
    QObject owner;
    WalkmanWordList list(&owner);
    list.merge(benchWords(1000));
    QList<QList<WalkmanWord>> batches;
    batches.reserve(rounds);
    for (int i = 0; i < rounds; ++i)
        batches.append(benchWords(20, 1000 + 20 * i));
    int round = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(list.merge(batches.at(round++)));
}
BENCHMARK(BM_WalkmanMerge)->Unit(benchmark::kMicrosecond)->Iterations(2000);
// Each round is one keystroke of a search typed and erased again, over a
// book of 3,000 words: the filter runs its tests and resets its rows.
void BM_WalkmanPickerFilter(benchmark::State &state)
{
    QObject owner;
    WalkmanWordList list(&owner);
    list.merge(benchWords(3000));
    WalkmanWordFilter filter;
    filter.setWords(list.model());
    const QStringList keystrokes {u"с"_qs, u"сл"_qs, u"сло"_qs, u"слов"_qs, u"слово"_qs, u"слово2"_qs,
                                  u"слово29"_qs, u"слово2"_qs, u"слово"_qs, u"词"_qs, u"词1"_qs, QString()};
    int round = 0;
    for (auto _ : state) {
        filter.setQuery(keystrokes.at(round++ % keystrokes.size()));
        benchmark::DoNotOptimize(filter.rowCount());
    }
    state.SetLabel("budget 2 ms");
}
BENCHMARK(BM_WalkmanPickerFilter)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
