// The grammar content read from its files: every topic, set and question
// bank file parsed and built into records, as happens once per process on
// the first look.
#include "base/model/content_reader.h"
#include "framework/registry.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/grammar/grammar_spans.h"
#include "modules/grammar/grammar_test_bank.h"
#include "modules/grammar/grammar_test_bank_supplement.h"
#include "modules/grammar/grammar_test_extended.h"
#include "modules/grammar/grammar_tests.h"
#include "modules/grammar/grammar_topics.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
void BM_ParseGrammarContent(benchmark::State &state)
{
    const QStringList files{GrammarTopics::coreTopicsFile, GrammarTopics::newTopicsFile, GrammarTopics::uncommonTopicsFile,
                            GrammarTopics::advancedTopicsFile, GrammarTopics::detailedTopicsFile};
    for (auto _ : state) {
        qsizetype topics = 0;
        for (const QString &file : files)
            topics += Content::read<GrammarTopics::Entry>(file)->size();
        const qsizetype sets = Content::read<GrammarSets::ExampleSetEntry>(GrammarSets::exampleSetsFile)->size()
                               + Content::read<GrammarSets::RuleSetEntry>(GrammarSets::ruleSetsFile)->size();
        qsizetype questions = 0;
        for (const QString &bank : GrammarBanks::names())
            questions += Content::read<GrammarQuestion>(GrammarBanks::fileOf(bank))->size();
        for (const QString &topicId : GrammarTestExtended::topicIds())
            questions += Content::read<GrammarQuestion>(GrammarTestExtended::fileOf(topicId))->size();
        for (const QString &topicId : GrammarTestBankSupplement::topicIds())
            questions += Content::read<GrammarQuestion>(GrammarTestBankSupplement::fileOf(topicId))->size();
        benchmark::DoNotOptimize(topics + sets);
        benchmark::DoNotOptimize(questions);
    }
}
BENCHMARK(BM_ParseGrammarContent)->Unit(benchmark::kMillisecond);

// The topic lists handed out once the files are read.
void BM_GrammarTopicLists(benchmark::State &state)
{
    for (auto _ : state) {
        QList<GrammarTopic> all = GrammarTopics::coreTopics();
        all += GrammarTopics::getNewTopics();
        all += GrammarTopics::getUncommonTopics();
        all += GrammarTopics::getAdvancedTopics();
        all += GrammarTopics::getDetailedTopics();
        benchmark::DoNotOptimize(all.size());
    }
}
BENCHMARK(BM_GrammarTopicLists)->Unit(benchmark::kMicrosecond);

// The 65 topics put together with their rule sets, as a controller starts.
void BM_AssembleTopics(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GrammarController::assembleTopics().size());
}
BENCHMARK(BM_AssembleTopics)->Unit(benchmark::kMicrosecond);

// A keyword typed on the home page: the filter over 65 topics and the
// figures, both computed anew.
void BM_FilterAndStatistics(benchmark::State &state)
{
    auto *controller = Registry::instance().put<GrammarController>(
        new GrammarController(std::shared_ptr<SpeechPort>()));
    const QStringList keywords{QStringLiteral("svo"), QStringLiteral("格"), QString()};
    qsizetype turn = 0;
    for (auto _ : state) {
        controller->setSearchKeyword(keywords.at(turn++ % keywords.size()));
        benchmark::DoNotOptimize(controller->filteredTopicList().size());
        benchmark::DoNotOptimize(controller->statistics().progress);
    }
    Registry::instance().remove<GrammarController>();
}
BENCHMARK(BM_FilterAndStatistics)->Unit(benchmark::kMicrosecond);

// The tappable, highlighted text of every example of every topic.
void BM_SpansOfAllTopics(benchmark::State &state)
{
    const QList<GrammarTopic> topics = GrammarController::assembleTopics();
    for (auto _ : state) {
        qsizetype length = 0;
        for (const GrammarTopic &topic : topics)
            for (const GrammarExample &example : topic.examples())
                length += GrammarSpans::richText(GrammarSpans::spans(example.russian, example.highlights), Qt::black,
                                                 Qt::blue, Qt::yellow)
                              .size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_SpansOfAllTopics)->Unit(benchmark::kMicrosecond);
// A topic test put together, as every start does: the banks consulted,
// the exercises generated and drawn, the list filled to 40. The content
// files are read before the first round.
void BM_AssembleTest(benchmark::State &state)
{
    static const QStringList topics{u"noun_cases"_qs, u"impersonal_sentences"_qs, u"all"_qs};
    const QString topicId = topics.at(state.range(0));
    QRandomGenerator random(1);
    benchmark::DoNotOptimize(GrammarTests::assemble(topicId, &random).size());
    for (auto _ : state)
        benchmark::DoNotOptimize(GrammarTests::assemble(topicId, &random).size());
    state.SetLabel(topicId.toStdString());
}
// Two banks; four banks and both generators; the mixed exercises repeated.
BENCHMARK(BM_AssembleTest)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
