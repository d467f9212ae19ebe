// Store and logger costs at the sizes the program reaches.
#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// Times reading, writing and opening a key-value store that holds 10,000 keys, and one log call
// under a clock stepped by hand. The three store timings share a single store in a temporary
// folder, filled on first use. The write timing reuses the names already there, so the number of
// keys stays the same however many rounds run.
constexpr int keyCount = 10'000;

QString keyName(int i)
{
    return QStringLiteral("bench_key_%1").arg(i);
}

struct FilledStore
{
    QTemporaryDir dir;
    // Declared after the folder because the path needs it, and members are destroyed in reverse,
    // so the store goes before its folder is removed.
    SpService sp{dir.path() + QStringLiteral("/bench.sqlite")};
    FilledStore()
    {
        sp.init();
        for (int i = 0; i < keyCount; ++i)
            sp.setString(keyName(i), QStringLiteral("value %1").arg(i));
    }
};

FilledStore &store()
{
    // Made on the first call. The benchmarks fetch it before their loops, so the filling is not
    // timed.
    static FilledStore filled;
    return filled;
}

void BM_SpServiceRead(benchmark::State &state)
{
    SpService &sp = store().sp;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sp.getString(keyName(i)));
        i = (i + 1) % keyCount;
    }
}
BENCHMARK(BM_SpServiceRead);

// One write into a store that already holds 10,000 keys: must not grow with the store.
void BM_SpServiceWrite(benchmark::State &state)
{
    SpService &sp = store().sp;
    int i = 0;
    for (auto _ : state) {
        sp.setInt(keyName(i), i);
        i = (i + 1) % keyCount;
    }
}
BENCHMARK(BM_SpServiceWrite);

void BM_SpServiceOpen(benchmark::State &state)
{
    const QString path = store().sp.databasePath();
    for (auto _ : state) {
        // A second store object on the shared store's file; its construction and destruction fall
        // inside the timing too.
        SpService sp(path);
        benchmark::DoNotOptimize(sp.init());
    }
}
BENCHMARK(BM_SpServiceOpen)->Unit(benchmark::kMillisecond);

// Time moves only when m_now is changed, and timers armed on this clock never fire.
class SteppingClock : public Clock
{
public:
    qint64 nowMs() const override { return m_now; }
    void arm(ClockTimer *, qint64) override {}
    void disarm(ClockTimer *) override {}
    qint64 m_now = 1'700'000'000'000;
};

// Lines per second through the throttle: debug lines (dropped after bookkeeping)
// under 100 tags, the way a busy page logs.
void BM_LogThrottled(benchmark::State &state)
{
    SteppingClock clock;
    Clock::install(&clock);
    QStringList tags;
    for (int i = 0; i < 100; ++i)
        tags << QStringLiteral("Tag%1").arg(i);
    int i = 0;
    for (auto _ : state) {
        // At 3 ms a line and 100 tags, the same tag comes round every 300 ms.
        clock.m_now += 3;
        LogUtils::printLog(tags.at(i % 100), QStringLiteral("message %1").arg(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    // The clock is a local, so it must be uninstalled before it goes out of scope.
    Clock::install(nullptr);
}
BENCHMARK(BM_LogThrottled);
} // namespace

int main(int argc, char **argv)
{
    // Cache files go to a folder removed at exit; the variable is set before the application
    // object exists.
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
