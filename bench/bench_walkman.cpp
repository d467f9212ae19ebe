// The walkman's media-session queue of 1,000 words at three passes (12,000
// items), and a batch of 20 new words merged into a list of 1,000.
#include "modules/walkman/managers/walkman_queue_builder.h"
#include "modules/walkman/models/walkman_models.h"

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
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
