/*
 * Builds a HybridTtsService over the real registered services, with the engines' speak and
 * download functions replaced by scripted ones that record what they were asked. FakeEngines hands
 * these functions out as closures over itself; each one logs into the shared calls list, waits if
 * told to, then answers from script or fetching. Facade registers the services, waits until the
 * speech service is initialized and then swaps the fake functions in. A test sets the script and
 * the engine before it speaks, and compares calls, paths or generations afterwards.
 */
#pragma once

#include "../speech/speech_fixture.h"
#include "fake_clock.h"
#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_handlers.h"
#include "speech/tts_preload_manager.h"
#include "speech/tts_settings_manager.h"

#include <QCoroTask>
#include <QTest>

namespace FacadeFixture {
using namespace SpeechFixture;
using Tts::TtsEngineType;

inline QString nameOf(TtsPath path)
{
    static const QHash<TtsPath, QString> names {{TtsPath::system, u"system"_qs},
        {TtsPath::firstCloud, u"firstCloud"_qs}, {TtsPath::secondCloud, u"secondCloud"_qs}, {TtsPath::qwen, u"qwen"_qs},
        {TtsPath::words, u"words"_qs}, {TtsPath::offline, u"offline"_qs}};
    return names.value(path);
}

// Engines whose own tries answer as scripted ("words=played"); unscripted
// ones fail. Every call is written down as "path text language voice rate".
struct FakeEngines
{
    // A service's work is not cancelled when the fixture goes: a try still
    // waiting then wakes up after the engines are gone, and must not touch them.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    FakeEngines() = default;
    // The closures from fetch() and attempts() hold this object's address, so a copy would not
    // receive their calls, and its destructor would clear the alive flag it shares with the first
    // object.
    FakeEngines(const FakeEngines &) = delete;
    FakeEngines &operator=(const FakeEngines &) = delete;
    ~FakeEngines() { *alive = false; }

    QHash<QString, TtsOutcome> script;
    QStringList calls;
    // One entry per speak try and none for downloads, so its indexes match those of calls only
    // while nothing is fetched.
    QList<qint64> generations;
    qint64 waitMs = 0; // how long each try takes

    // Reads "name=outcome" pairs parted by commas: "secondCloud=error,offline=played" makes two
    // entries. Each entry needs its "=", since at(1) is out of range without it. Earlier entries
    // stay, and an empty text adds none.
    void setScript(const QString &text)
    {
        static const QHash<QString, TtsOutcome> outcomes {{u"played"_qs, TtsOutcome::played},
            {u"failed"_qs, TtsOutcome::failed}, {u"error"_qs, TtsOutcome::error},
            {u"notReady"_qs, TtsOutcome::notReady}};
        for (const QString &entry : text.split(u',', Qt::SkipEmptyParts)) {
            const QStringList parts = entry.split(u'=');
            script.insert(parts.at(0), outcomes.value(parts.at(1)));
        }
    }
    // Keeps the first word of each line: "firstCloud 你好 ru stored 0.5" gives "firstCloud".
    // Downloads log into the same list, so their names turn up here too.
    QStringList paths() const
    {
        QStringList names;
        for (const QString &call : calls)
            names.append(call.section(u' ', 0, 0));
        return names;
    }

    // Downloads named here bring a clip; the others bring none.
    QSet<QString> fetching;
    qint64 fetchWaitMs = 0; // how long each download takes
    int fetchesRunning = 0;
    int mostFetchesAtOnce = 0;

    TtsFetch fetch(const QString &name)
    {
        return [this, name, alive = alive](TtsEngineFactory *, QString text, QString language, QString voice,
                   QString key, double rate) -> QCoro::Task<std::optional<QString>> {
            calls.append(QStringList {name, text, language, voice, QString::number(rate)}.join(u' '));
            // Counted before the wait, so overlapping downloads are seen together and the peak is
            // kept.
            mostFetchesAtOnce = std::max(mostFetchesAtOnce, ++fetchesRunning);
            if (fetchWaitMs > 0)
                co_await Timers::sleep(fetchWaitMs);
            if (!*alive)
                co_return std::nullopt;
            --fetchesRunning;
            if (!fetching.contains(name))
                co_return std::nullopt;
            // The file is named after the key the facade passed, which is how a later cache lookup
            // for that key finds it.
            co_return writeFile(TtsCacheManager::directory() + u'/' + key + u".mp3", QByteArray(200, 'a'));
        };
    }

    std::shared_ptr<const TtsEngineAttempts> attempts()
    {
        const auto make = [this](TtsPath path) -> TtsAttempt {
            return [this, path, alive = alive](TtsHandlerContext context, QString text, QString language,
                       QString voice, double rate) -> QCoro::Task<TtsOutcome> {
                const QString name = nameOf(path);
                // An empty voice still takes its place and leaves two spaces: "offline 你好 zh
                // 0.5".
                calls.append(QStringList {name, text, language, voice, QString::number(rate)}.join(u' '));
                generations.append(context.generation);
                if (waitMs > 0)
                    co_await Timers::sleep(waitMs);
                if (!*alive)
                    co_return TtsOutcome::failed;
                // Read after the wait, so a script changed meanwhile counts.
                co_return script.value(name, TtsOutcome::failed);
            };
        };
        // The members are filled by position and many share a type, so two swapped entries would
        // compile and answer under the wrong name.
        return std::make_shared<const TtsEngineAttempts>(
            TtsEngineAttempts {make(TtsPath::system), make(TtsPath::firstCloud), make(TtsPath::secondCloud),
                make(TtsPath::qwen), make(TtsPath::words), make(TtsPath::offline), fetch(u"fetchFirstCloud"_qs),
                fetch(u"fetchSecondCloud"_qs), fetch(u"fetchQwen"_qs), fetch(u"fetchWords"_qs)});
    }
};

// The facade over the real services, with fake engines behind it.
struct Facade
{
    using MakeSynthesizer = std::function<SystemSpeechSynthesizer *()>;
    // Without passing waits the test steps the clock itself.
    explicit Facade(bool passWaits = true, MakeSynthesizer makeSynthesizer = {})
    {
        if (passWaits)
            clock.passEveryWait();
        store = registerStore(QStringLiteral("facade"));
        // By default a failed check returns from the constructor here, and the pointers set
        // further down stay null.
        QVERIFY(store);
        Registry &registry = Registry::instance();
        throttle = registry.put<GlobalTtsRequestThrottle>(new GlobalTtsRequestThrottle);
        if (!makeSynthesizer)
            makeSynthesizer = []() -> SystemSpeechSynthesizer * { return nullptr; };
        factory = registry.put<TtsEngineFactory>(new TtsEngineFactory(makeSynthesizer));
        registry.put<TtsCacheManager>(new TtsCacheManager);
        player = registry.put<TtsAudioPlayer>(new TtsAudioPlayer);
        settings = registry.put<TtsSettingsManager>(new TtsSettingsManager);
        SherpaOnnxTtsService::Options options;
        options.baseDir = TestSupport::sandboxRoot() + u"/facade-sherpa"_qs;
        options.promptVariants = false;
        registry.put<SherpaOnnxTtsService>(new SherpaOnnxTtsService(options));
        tts = registry.put<HybridTtsService>(new HybridTtsService);
        QVERIFY(QCoro::waitFor(tts->waitInitialized()));
        // Has to come before the first speak or preload, which would otherwise reach the engines'
        // own functions.
        tts->setEngineAttempts(engines.attempts());
        // The stored language tests start from; handOverArguments expects this "ru" in a
        // hand-over.
        settings->setLanguage(u"ru"_qs);
    }
    // The body runs before the members are destroyed, so the services go while engines and clock
    // still exist.
    ~Facade() { TestSupport::resetRegistry(); }

    bool speak(const QString &text, TtsSpeakOptions options = {})
    {
        // Blocks until the request answers, running the event loop meanwhile; code after the call
        // cannot step the clock for a wait inside it.
        return QCoro::waitFor(tts->speak(text, std::move(options)));
    }

    FakeClock clock;
    FakeEngines engines;
    SpService *store = nullptr;
    GlobalTtsRequestThrottle *throttle = nullptr;
    TtsEngineFactory *factory = nullptr;
    TtsAudioPlayer *player = nullptr;
    TtsSettingsManager *settings = nullptr;
    HybridTtsService *tts = nullptr;
};

} // namespace FacadeFixture
