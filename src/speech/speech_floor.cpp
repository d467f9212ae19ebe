/*
 * Builds the feature that registers the speech services, pairing each with a startup slot so that
 * the facade in core slot 120 comes after the services it looks up.
 */
#include "speech_floor.h"

#include "speech/background_audio_service.h"
#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_preload_manager.h"
#include "speech/tts_settings_manager.h"

Feature speechFloor()
{
    Feature floor(QStringLiteral("Queyan.Speech"));
    // A new service that the facade looks up while starting needs a core slot below 120.
    floor.services = {
        AppService::put<GlobalTtsRequestThrottle>(StartupSlot::core(60)),
        AppService::put<TtsEngineFactory>(StartupSlot::core(70)),
        AppService::put<TtsCacheManager>(StartupSlot::core(80)),
        AppService::put<TtsAudioPlayer>(StartupSlot::core(90)),
        AppService::put<TtsSettingsManager>(StartupSlot::core(100)),
        AppService::putOrFind<SherpaOnnxTtsService>(StartupSlot::core(110)),
        // Starting, it looks up the five rows above; its settings load is awaited.
        {StartupSlot::core(120),
         []() -> QCoro::Task<Status> {
             // Registration comes before the wait, so the facade can already be found in the
             // registry while its initialisation is still running.
             HybridTtsService *tts = Registry::instance().put<HybridTtsService>(new HybridTtsService);
             // The facade's own status becomes this row's result, so a failed initialisation is
             // passed on to whoever runs the row.
             co_return co_await tts->waitInitialized();
         }},
        AppService::onDemand<TtsPreloadManager>(StartupSlot::nonCritical(10)),
        AppService::onDemand<BackgroundAudioService>(StartupSlot::nonCritical(20)),
    };
    return floor;
}
