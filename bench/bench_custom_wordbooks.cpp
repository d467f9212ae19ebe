// Managing a book's words: one answer of 20 words read (envelope, page,
// rows) and appended to a list that holds 1,000 rows already.
#include "domain/wordbook/custom_wordbook_rows.h"
#include "domain/wordbook/custom_wordbook_service.h"
#include "framework/list_model.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
// Builds a server's answer as text and times its way into the list model: parsed to Json, read
// into a typed page, turned into rows, appended. The rows the list already holds are made once, by
// the same route, before timing starts. Each round begins again from those held rows, so the list
// does not grow from round to round.
std::string wordPageText(int first, int count)
{
    Json words = Json::array();
    for (int i = first; i < first + count; ++i) {
        // Appended, not added to a literal: GCC 12 warns wrongly of an overlap there.
        const std::string n = std::to_string(i);
        std::string id = "w", word = "слово", translation = "单词";
        id += n;
        word += n;
        translation += n;
        words.push_back(Json{{"wordId", id},
                             {"word", word},
                             {"translation", translation},
                             {"pronunciation", "[slóvo]"},
                             {"partOfSpeech", "名词"},
                             {"difficulty", "初级"},
                             {"description", "常用词"},
                             {"createdAt", "2026-12-01T08:30:00.123456+08:00"}});
    }
    // The figures describe the last page: 1,020 words at 20 a page make 51 pages. They stay the
    // same whatever count is asked for, so the answer with the 1,000 held words carries them too.
    const Json page{{"words", words},       {"totalCount", 1020}, {"currentPage", 51}, {"pageSize", 20},
                    {"totalPages", 51},     {"hasNext", false},   {"hasPrevious", true},
                    {"wordbookInfo", {{"wordbookId", "cb"}, {"title", "词书"}, {"wordCount", 1020}}}};
    return Json{{"success", true}, {"message", "操作成功"}, {"code", 2000}, {"data", page}}.dump();
}

void BM_WordPageAppended(benchmark::State &state)
{
    const int held = int(state.range(0));
    // Numbering goes on after the held rows: with 1,000 held, the new words run from w1001 to
    // w1020 and repeat no id.
    const std::string answer = wordPageText(held + 1, 20);
    const Result<ApiResponse<WordbookWordsResponse>> heldPage
        = wordbookWordPageOfAnswer(Json::parse(wordPageText(1, held)));
    const QList<RuzezonWordRow> heldRows = rowsOf(heldPage.value().data->words);
    GadgetListModel<RuzezonWordRow> list;
    for (auto _ : state) {
        // Putting the list back to its held rows is left out of the time. Without the reset, the
        // second round would append to 1,020 rows, the third to 1,040.
        state.PauseTiming();
        list.setItems(heldRows);
        state.ResumeTiming();
        // Parsing the text is part of the measured work, as it would be for an answer just
        // received.
        const Result<ApiResponse<WordbookWordsResponse>> page = wordbookWordPageOfAnswer(Json::parse(answer));
        list.append(rowsOf(page.value().data->words));
        benchmark::DoNotOptimize(list.count());
    }
    // Each round resets the list, so this checks the last one: 1,000 held rows and 20 new ones
    // must give 1,020.
    if (list.count() != held + 20)
        state.SkipWithError("the page was not appended");
}
BENCHMARK(BM_WordPageAppended)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
