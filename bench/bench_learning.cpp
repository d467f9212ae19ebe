// Learning batches at review sizes: parsing with the batch's options, and the
// options of every question of a session.
#include "domain/learning/distractor_generator_service.h"
#include "domain/learning/learning_options_builder_service.h"
#include "domain/learning/learning_words_response.h"
#include "domain/wordbook/wordbook_words.h"
#include "framework/list_model.h"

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
// One page of a book's word list, every field set, as the server sends it.
Json wordPageJson(int page)
{
    Json words = Json::array();
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(page * 20 + i);
        words.push_back(Json{{"wordId", n}, {"word", "слово" + n}, {"translation", "释义" + n},
                             {"pronunciation", "[slóvo]"}, {"partOfSpeech", "n."}, {"difficulty", "medium"},
                             {"examples", "Это слово " + n + "."}, {"exampleTranslation", "这是第" + n + "个词。"},
                             {"description", "常用词"}, {"tags", {"基础", "名词"}},
                             {"createdAt", "2024-01-02T03:04:05Z"}, {"updatedAt", "2024-01-02T03:04:05Z"}});
    }
    return Json{{"words", std::move(words)}, {"totalCount", 10000}, {"currentPage", page}, {"totalPages", 500},
                {"hasNext", true}, {"wordbookInfo", {{"wordbookId", "b"}, {"title", "万词书"}, {"wordCount", 10000}}}};
}

// What the UI thread does per page of the word list: decode it and append it
// to a list that already holds the pages before it (up to 10,000 words).
void BM_WordListPage(benchmark::State &state)
{
    const Json json = wordPageJson(1);
    const auto before = WordbookWordsResponse::fromJson(json).value().words;
    for (auto _ : state) {
        state.PauseTiming();
        GadgetListModel<RuzezonWordDto> model;
        QList<RuzezonWordDto> loaded;
        for (int p = 0; p < state.range(0) / 20 - 1; ++p)
            loaded.append(before);
        model.setItems(std::move(loaded));
        state.ResumeTiming();
        Result<WordbookWordsResponse> page = WordbookWordsResponse::fromJson(json);
        model.append(page.value().words);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel("decode and append one page");
}
BENCHMARK(BM_WordListPage)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
