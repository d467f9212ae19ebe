#pragma once

#include "../speech/speech_fixture.h"
#include "fake_clock.h"
#include "framework/notice_center.h"
#include "speech/hybrid_tts_service.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_handlers.h"
#include "speech/tts_settings_manager.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

// The speech services over a store of their own, with engines that play
// everything at once and write down "text|language".
struct SpeechStack
{
    explicit SpeechStack(const QString &name)
    {
        // The panel tries the cloud connection when it opens: a closed local port answers.
        for (const char *variable : {"QUEYAN_TTS_BASE_URL", "QUEYAN_TTS_V2_BASE_URL"}) {
            if (qgetenv(variable).isEmpty())
                qputenv(variable, "http://127.0.0.1:9");
        }
        clock.passEveryWait();
        // Later than every earlier case, past the toasts' repeat window.
        static qint64 shift = 0;
        shift += 60'000;
        clock.advance(shift);
        store = SpeechFixture::registerStore(name);
        Registry &registry = Registry::instance();
        factory = registry.put<TtsEngineFactory>(
            new TtsEngineFactory([]() -> SystemSpeechSynthesizer * { return nullptr; }));
        registry.put<TtsCacheManager>(new TtsCacheManager);
        registry.put<TtsAudioPlayer>(new TtsAudioPlayer);
        settings = registry.put<TtsSettingsManager>(new TtsSettingsManager);
        SherpaOnnxTtsService::Options options;
        options.baseDir = TestSupport::sandboxRoot() + u"/" + name + u"-sherpa";
        options.promptVariants = false;
        sherpa = registry.put<SherpaOnnxTtsService>(new SherpaOnnxTtsService(options));
        tts = registry.put<HybridTtsService>(new HybridTtsService);
        QVERIFY(QCoro::waitFor(tts->waitInitialized()));
        const auto play = [this](TtsHandlerContext, QString text, QString language, QString,
                              double) -> QCoro::Task<TtsOutcome> {
            spoken.append(text + u'|' + language);
            if (speakMs > 0)
                co_await Timers::sleep(speakMs);
            co_return TtsOutcome::played;
        };
        const auto none = [](TtsEngineFactory *, QString, QString, QString, QString,
                              double) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        tts->setEngineAttempts(std::make_shared<const TtsEngineAttempts>(
            TtsEngineAttempts{play, play, play, play, play, play, none, none, none, none}));
    }
    ~SpeechStack() { TestSupport::resetRegistry(); }

    // The messages of the toasts shown since the stack was made.
    QStringList toasts() const
    {
        QStringList messages;
        for (const QList<QVariant> &call : toastSpy)
            messages.append(call.at(0).toMap().value(QStringLiteral("message")).toString());
        return messages;
    }

    FakeClock clock;
    QSignalSpy toastSpy{&NoticeCenter::instance(), &NoticeCenter::toastRequested};
    SpService *store = nullptr;
    TtsEngineFactory *factory = nullptr;
    TtsSettingsManager *settings = nullptr;
    SherpaOnnxTtsService *sherpa = nullptr;
    HybridTtsService *tts = nullptr;
    QStringList spoken;
    qint64 speakMs = 0; // how long each speech takes
};
