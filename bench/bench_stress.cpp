// The stress look-ups' local costs: a look-up answered from the cache (at
// most 0.5 ms, the network check answering at once), fifty word views opening
// together on the program's own reachability check (one lookup for all), and
// the IPA of 5,000 characters (at most 2 ms).
#include "base/sp_service.h"
#include "domain/morphology/ruzezon_to_ipa_converter.h"
#include "domain/morphology/stress_service.h"
#include "domain/morphology/word_stress_state.h"
#include "framework/registry.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct StressBenchStore
{
    StressBenchStore()
    {
        auto *sp = new SpService(dir.path() + QStringLiteral("/bench.sqlite"));
        sp->init();
        Registry::instance().put<SpService>(sp);
        StressResult result;
        result.success = result.hasStress = true;
        result.originalWord = QStringLiteral("молоко");
        result.stressedWord = QStringLiteral("молоко\u0301");
        result.confidence = 0.9;
        StressService::saveToCache(result.originalWord, result);
    }
    QTemporaryDir dir;
};

StressBenchStore &stressStore()
{
    static StressBenchStore store;
    return store;
}

// QCoro::waitFor needs a default value, which a Result has not.
QCoro::Task<bool> stressedFromCache(StressService &service)
{
    const Result<StressResult> result = co_await service.getStress(QStringLiteral("молоко"));
    co_return result && result->isStressed();
}

void BM_CachedLookUp(benchmark::State &state)
{
    stressStore();
    StressService service(nullptr, []() -> QCoro::Task<Result<bool>> { co_return true; });
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(stressedFromCache(service)));
    state.SetLabel("budget 0.5 ms");
}
BENCHMARK(BM_CachedLookUp)->Unit(benchmark::kMicrosecond);

// Until every view shows the cached word's stress.
void BM_FiftyViewsOpening(benchmark::State &state)
{
    stressStore();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::vector<std::unique_ptr<WordStressState>> views;
        for (int i = 0; i < 50; ++i) {
            views.push_back(std::make_unique<WordStressState>());
            views.back()->setWord(QStringLiteral("молоко"));
        }
        const auto loading = [&views] {
            return std::any_of(views.cbegin(), views.cend(), [](const auto &view) { return view->loading(); });
        };
        while (loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.SetLabel("one reachability check for all");
}
BENCHMARK(BM_FiftyViewsOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IpaOf5000Characters(benchmark::State &state)
{
    QString text;
    while (text.size() < 5000)
        text += QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. ");
    text.truncate(5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(RuzezonToIpaConverter::convertToIpa(text));
    state.SetLabel("budget 2 ms");
}
BENCHMARK(BM_IpaOf5000Characters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own check resolves this host: the machine's own name.
    if (qgetenv("QUEYAN_REACHABILITY_HOST").isEmpty())
        qputenv("QUEYAN_REACHABILITY_HOST", "localhost");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
