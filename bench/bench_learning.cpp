// Learning batches at review sizes: parsing with the batch's options, and the
// options of every question of a session.
#include "base/bean/learning_words_response.h"
#include "base/learning/distractor_generator_service.h"
#include "base/learning/learning_options_builder_service.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
// Parts of speech as the server mixes them, some words without one.
const char *const kinds[] = {"n.", "v.", "adj.", "adv.", "名词", "NOUN", "INFN", nullptr, "pron.", "prep", "CONJ"};

Json batchJson(int count)
{
    Json words = Json::array();
    for (int i = 0; i < count; ++i) {
        Json w{{"wordId", std::to_string(i)},
               {"word", "слово" + std::to_string(i)},
               // Some meanings repeat, as in real books.
               {"translation", "释义" + std::to_string(i % (count - count / 10))}};
        if (const char *kind = kinds[i % std::size(kinds)])
            w["partOfSpeech"] = kind;
        words.push_back(std::move(w));
    }
    return Json{{"words", std::move(words)}, {"totalCount", count}};
}

void BM_ParseBatch(benchmark::State &state)
{
    const Json json = batchJson(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LearningWordsResponse::fromJson(json));
    state.SetLabel("whole batch");
}
BENCHMARK(BM_ParseBatch)->Arg(2000)->Arg(9999)->Unit(benchmark::kMillisecond);

void BM_BuildSessionOptions(benchmark::State &state)
{
    const LearningWordsResponse batch = LearningWordsResponse::fromJson(batchJson(int(state.range(0))));
    for (auto _ : state) {
        DistractorGeneratorService generator;
        LearningOptionsBuilderService builder(generator);
        for (const LearningWordData &word : batch.words)
            benchmark::DoNotOptimize(builder.buildOptionsForWord(batch.words, word));
    }
    state.SetLabel("every question of the session");
}
BENCHMARK(BM_BuildSessionOptions)->Arg(2000)->Arg(9999)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
