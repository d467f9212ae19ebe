// The flashcard mode at review size: the deck of a 9,999-word batch, and one
// judgement with 9,999 words judged.
#include "domain/learning/learning_words_response.h"
#include "modules/flashcard_learning/flashcard_data.h"
#include "modules/flashcard_learning/flashcard_learning_stats_service.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
// Makes a batch of numbered words and times two things at that size: building a deck from it, and
// recording a judgement in the stats service. Every third word, from the first on, has no example
// sentence, so of 9,999 words 6,666 have one and the sentence deck meets both kinds. The judgement
// timing uses only ids, numbered the same way.
QList<LearningWordData> reviewBatch(int count)
{
    QList<LearningWordData> words;
    words.reserve(count);
    for (int i = 0; i < count; ++i) {
        LearningWordData word;
        word.id = QString::number(i);
        word.word = u"слово"_qs + QString::number(i);
        word.translation = u"释义"_qs + QString::number(i);
        word.partOfSpeech = u"n."_qs;
        word.pronunciation = u"[slóvo]"_qs;
        if (i % 3 != 0) {
            word.exampleSentence = u"Это слово номер "_qs + QString::number(i) + u'.';
            word.exampleTranslation = u"这是第"_qs + QString::number(i) + u"个词。"_qs;
        }
        words.append(std::move(word));
    }
    return words;
}

void BM_FlashcardDeck(benchmark::State &state)
{
    const QList<LearningWordData> words = reviewBatch(int(state.range(0)));
    // The second argument picks the deck: 0 for words, anything else for sentences.
    const bool sentenceDeck = state.range(1) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FlashcardDeck::build(words, sentenceDeck));
    state.SetLabel(sentenceDeck ? "sentence deck" : "word deck");
}
BENCHMARK(BM_FlashcardDeck)->Args({9999, 0})->Args({9999, 1})->Unit(benchmark::kMillisecond);

// A swipe's judgement of a word judged before, with every word of the batch judged.
void BM_FlashcardJudgement(benchmark::State &state)
{
    const int count = int(state.range(0));
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(QString::number(i));
    FlashcardLearningStatsService stats;
    // Each word is judged once before timing, so the loop changes existing judgements and the
    // stats stay at full size.
    for (const QString &id : std::as_const(ids))
        stats.markAsMastered(id);
    qsizetype next = 0;
    // Starts as the opposite of the filling above and flips after each full pass. Word 0 goes from
    // mastered to unmastered in the first pass and back in the second, so no call repeats the
    // judgement a word already has.
    bool mastered = false;
    for (auto _ : state) {
        const QString &id = ids.at(next);
        mastered ? stats.markAsMastered(id) : stats.markAsUnmastered(id);
        if (++next == ids.size()) {
            next = 0;
            mastered = !mastered;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("one judgement");
}
BENCHMARK(BM_FlashcardJudgement)->Arg(9999)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
