// Speech facade costs: what every speak checks first, and a cached clip from
// `speak` to the player's start, played into a null sink of a PulseAudio of
// the benchmark's own.
#include "base/sp_service.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "speech/asset_player.h"
#include "speech/hybrid_tts_service.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

// The cached clip's key is made from this text and the benchmark speaks the same text; with two
// different texts the lookup would miss.
const QString word = QStringLiteral("привет");

void BM_DetectLanguage(benchmark::State &state)
{
    const QStringList texts {word, QStringLiteral("你好，世界"), QStringLiteral("Это 中文 и русский"),
        QStringLiteral("Доброе утро, как дела?"), QStringLiteral("12345")};
    // The texts take turns, so the figure is an average over the five of them.
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HybridTtsService::detectLanguage(texts.at(i), QStringLiteral("ru")));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetectLanguage);

// Taps 100 ms apart on the same text: every fifth gets through.
void BM_RepeatRule(benchmark::State &state)
{
    // The filter keeps its state over the iterations and the time is simulated, so the benchmark
    // never waits for the 100 ms between taps.
    TtsRepeatFilter filter;
    qint64 now = 1'700'000'000'000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(filter.accept(word, false, now));
        now += 100;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepeatRule);

// Silence as a WAV file's bytes: 16 kHz mono, 16 bit.
QByteArray silenceWav(int ms)
{
    // At 16 kHz a millisecond is 16 samples. For 2000 ms that is 32,000 samples, 64,000 bytes of
    // sound and, with the 44-byte header, a file of 64,044 bytes.
    const quint32 samples = quint32(16 * ms);
    // The array starts as zeros, which is silence in signed 16-bit samples, so only the header is
    // written below.
    QByteArray wav(44 + int(samples) * 2, '\0');
    char *h = wav.data();
    // WAV numbers are little-endian whatever the host's byte order, and these helpers write at any
    // offset without needing alignment.
    const auto put32 = [h](int at, quint32 v) { qToLittleEndian(v, h + at); };
    const auto put16 = [h](int at, quint16 v) { qToLittleEndian(v, h + at); };
    memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own tag and size field, the first 8 bytes: 64,036 for the 2000
    // ms clip.
    put32(4, quint32(wav.size() - 8));
    memcpy(h + 8, "WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, the sample rate, then bytes per second
    // (16,000 samples of 2 bytes), bytes per frame and bits per sample. These must agree with the
    // sample count above.
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 16'000);
    put32(28, 32'000);
    put16(32, 2);
    put16(34, 16);
    memcpy(h + 36, "data", 4);
    put32(40, samples * 2);
    return wav;
}

// The speech services as start-up registers them, the second cloud server's
// engine current and one clip in its cache.
struct Speech
{
    QProcess pulse;
    // Stays null, or is set back to null, when a step of the set-up fails, and error then says
    // which. The benchmarks check it before speaking. The registry holds the object, so it is not
    // deleted here.
    HybridTtsService *tts = nullptr;
    QString error;

    Speech()
    {
        // The sound server comes first, because PULSE_SERVER has to be set before anything opens
        // an audio device.
        if (!startNullSink())
            return;
        Registry &registry = Registry::instance();
        auto *store = new SpService(QDir::tempPath() + QStringLiteral("/bench-speech.sqlite"));
        if (!store->init()) {
            error = QStringLiteral("no store");
            return;
        }
        registry.put<SpService>(store);
        // The factory is given no system synthesiser.
        auto *factory = registry.put<TtsEngineFactory>(
            new TtsEngineFactory([]() -> SystemSpeechSynthesizer * { return nullptr; }));
        auto *cache = registry.put<TtsCacheManager>(new TtsCacheManager);
        registry.put<TtsAudioPlayer>(new TtsAudioPlayer);
        auto *settings = registry.put<TtsSettingsManager>(new TtsSettingsManager);
        SherpaOnnxTtsService::Options options;
        options.baseDir = QDir::tempPath() + QStringLiteral("/bench-sherpa");
        options.promptVariants = false;
        registry.put<SherpaOnnxTtsService>(new SherpaOnnxTtsService(options));
        tts = registry.put<HybridTtsService>(new HybridTtsService);
        // Runs the event loop until initialisation has finished, so the engine and language chosen
        // below are set on started services.
        if (!QCoro::waitFor(tts->waitInitialized()).ok()) {
            error = QStringLiteral("the speech services did not start");
            tts = nullptr;
            return;
        }
        // Engine and language are set before the key is made, because the key takes its voice and
        // rate from the settings. Changing them afterwards would leave the clip under a key that
        // speak no longer looks for.
        factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        settings->setLanguage(QStringLiteral("ru"));
        const QString key = TtsCacheManager::generateCacheKey(word, QStringLiteral("ru"), settings->voice(), settings->rate());
        const QString path = TtsCacheManager::directory() + u'/' + key + QStringLiteral(".wav");
        QDir().mkpath(TtsCacheManager::directory());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(silenceWav(2000)) < 0) {
            error = QStringLiteral("no clip");
            tts = nullptr;
            return;
        }
        // Closing flushes the buffered bytes, so the file is complete on disk before the cache
        // learns of it.
        file.close();
        cache->cacheAudio(key, path);
    }
    ~Speech()
    {
        // The services go first and their pending events are handled while the sound server still
        // runs; only then is the server stopped, with up to 5 seconds to exit.
        Registry::instance().clear();
        QCoreApplication::processEvents();
        pulse.terminate();
        pulse.waitForFinished(5000);
    }

    bool startNullSink()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty()) {
            error = QStringLiteral("pulseaudio is not installed");
            return false;
        }
        // Main points XDG_RUNTIME_DIR into a temporary directory, so this socket cannot be that of
        // the user's own sound server.
        const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native");
        // The -n option skips the default script, so only the two modules named here are loaded.
        // Without daemonising, the server stays this process's child and terminate reaches it; the
        // idle time of -1 keeps it from exiting between clips.
        pulse.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                                 QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"),
                                 QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix"),
                                 QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=bench_null")});
        // Looks for the socket every 50 ms, at most 200 times, which is 10 seconds. A server that
        // failed to start also ends here, with no socket found.
        for (int waited = 0; waited < 10'000 && !QFile::exists(socket); waited += 50)
            QThread::msleep(50);
        if (!QFile::exists(socket)) {
            error = QStringLiteral("pulseaudio made no socket");
            return false;
        }
        qputenv("PULSE_SERVER", QFile::encodeName(u"unix:" + socket));
        return true;
    }
};

// Set in main once the application exists, and before any benchmark runs.
Speech *speech = nullptr;

// Nothing plays before each speak, so the time is the cache lookup, the
// dispatch and the player's start alone.
void BM_CachedClipToPlayerStart(benchmark::State &state)
{
    if (!speech->tts) {
        state.SkipWithError(qPrintable(speech->error));
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Stopping the previous clip and handling its events happen with the timer paused, so they
        // do not count towards the next start.
        QCoro::waitFor(speech->tts->stop());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        // The same word is spoken in every iteration, so it is marked as a wanted repeat. A speak
        // that reports failure ends the benchmark, since its time would not be that of a started
        // clip.
        if (!QCoro::waitFor(speech->tts->speak(word, {.repeat = true}))) {
            state.SkipWithError("the clip did not play");
            return;
        }
    }
}
BENCHMARK(BM_CachedClipToPlayerStart)->Unit(benchmark::kMillisecond)->Iterations(30);

// A letter recording from the resources, from `play` to the clip playing.
void BM_AssetClipToPlaying(benchmark::State &state)
{
    if (!speech->tts) {
        state.SkipWithError(qPrintable(speech->error));
        return;
    }
    // One player serves all iterations, so its construction is not timed.
    MediaAssetPlayer player;
    for (auto _ : state) {
        state.PauseTiming();
        player.stop();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const Status played = QCoro::waitFor(player.play(QStringLiteral("audio/zimump3/А.mp3")));
        if (!played) {
            state.SkipWithError(qPrintable(played.error()));
            return;
        }
    }
}
BENCHMARK(BM_AssetClipToPlaying)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    // Declared before the application, so the directory is removed only after the application has
    // gone.
    QTemporaryDir home;
    // Qt's standard paths follow these variables, so they are set before the application and the
    // services look up a directory. The cache and settings then stay out of the user's own.
    for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        const QString dir = home.path() + u'/' + QString::fromLatin1(name);
        QDir().mkpath(dir);
        qputenv(name, QFile::encodeName(dir));
    }
    // A runtime directory is expected to be open to its owner alone, and Qt checks this when it
    // looks the directory up.
    QFile::setPermissions(home.path() + QStringLiteral("/XDG_RUNTIME_DIR"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Speech-dispatcher is not asked: the platform synthesiser stays out.
    qputenv("SPEECHD_ADDRESS", QFile::encodeName(u"unix_socket:" + home.path() + u"/none"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Needs the running application, because its constructor waits on the event loop.
    speech = new Speech;
    benchmark::RunSpecifiedBenchmarks();
    // Deleted while the application still exists, because the destructor handles events and waits
    // for the sound server.
    delete speech;
    benchmark::Shutdown();
    return 0;
}
