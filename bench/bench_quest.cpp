// The quest catalogue built from its content files: read and decoded as on
// the first opening of the map, then shuffled into fresh levels; and built
// again from the kept data after the cache clearing dropped it.
#include "base/model/content_reader.h"
#include "modules/quest_learning/quest_data_manager.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
void BM_QuestCatalogueFromFiles(benchmark::State &state)
{
    QuestDataManager::instance().initialize();
    const QList<QuestDataProvider> &providers = QuestDataManager::instance().providers();
    QRandomGenerator random(7);
    for (auto _ : state) {
        QList<QuestLevelPtr> levels;
        for (const QuestDataProvider &provider : providers) {
            if (!provider.contentFile().isEmpty()) {
                for (const QuestLevelModel &level : Content::load<QuestLevelModel>(provider.contentFile()))
                    levels.append(std::make_shared<QuestLevelModel>(shuffleOptions(level, random)));
            }
            if (!provider.pairsFile().isEmpty()) {
                for (const QuestPairLevel &level : Content::load<QuestPairLevel>(provider.pairsFile()))
                    levels.append(std::make_shared<QuestLevelModel>(buildPairLevel(level, random)));
            }
        }
        benchmark::DoNotOptimize(levels);
    }
}
BENCHMARK(BM_QuestCatalogueFromFiles)->Unit(benchmark::kMicrosecond);

void BM_QuestCatalogueRebuilt(benchmark::State &state)
{
    QuestDataManager &manager = QuestDataManager::instance();
    for (auto _ : state) {
        manager.clearCache();
        benchmark::DoNotOptimize(manager.getAllLevels().size());
    }
}
BENCHMARK(BM_QuestCatalogueRebuilt)->Unit(benchmark::kMicrosecond);

// The statistics build every provider's levels once more, only to count them.
void BM_QuestStatistics(benchmark::State &state)
{
    QuestDataManager &manager = QuestDataManager::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.getStatistics());
}
BENCHMARK(BM_QuestStatistics)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
