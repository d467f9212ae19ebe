#include "app_features.h"

#include "base/apis/vocabulary_api.h"
#include "base/global.h"
#include "base/http_utils.h"
#include "base/services/app_config_service.h"
#include "base/services/data_service.h"
#include "base/services/haptic_feedback_service.h"
#include "base/services/network_monitor_service.h"
#include "base/services/update_service.h"
#include "base/session/auth_service.h"
#include "base/session/device_info_service.h"
#include "base/session/session_events.h"
#include "base/sp_service.h"
#include "design/font_size_service.h"
#include "design/theme_service.h"
#include "framework/observable.h"
#include "global/services/announcement_service.h"
#include "global/services/app_badge_service.h"
#include "global/services/app_lifecycle_service.h"
#include "global/services/deep_link_service.h"
#include "global/services/holiday_egg_service.h"
#include "global/services/learning_record_sync_service.h"
#include "global/services/study_reminder_service.h"
#include "global/services/user_activity_tracker.h"
#include "global/services/user_retention_service.h"
#include "platform/screen_utils.h"
#include "speech/background_audio_service.h"
#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_preload_manager.h"
#include "speech/tts_settings_manager.h"

#include <algorithm>

QList<AppService> AppFeatures::coreServices()
{
    using S = StartupSlot;
    return {
        {S::Store,
         []() -> QCoro::Task<Status> {
             auto *store = new SpService;
             if (const Status opened = store->init(); !opened) {
                 delete store;
                 co_return opened;
             }
             Registry::instance().put<SpService>(store);
             co_return Status::success();
         }},
        AppService::putOrFind<ThemeService>(S::Theme),
        AppService::putOrFind<FontSizeService>(S::FontSize),
        AppService::putOrFind<AuthService>(S::Auth),
        AppService::put<GlobalTtsRequestThrottle>(S::TtsRequestThrottle),
        AppService::put<TtsEngineFactory>(S::TtsEngineFactory),
        AppService::put<TtsCacheManager>(S::TtsCache),
        AppService::put<TtsAudioPlayer>(S::TtsAudioPlayer),
        AppService::put<TtsSettingsManager>(S::TtsSettings),
        AppService::putOrFind<SherpaOnnxTtsService>(S::SherpaOnnxTts),
        // Starting, it looks up the five speech rows above; its settings load is awaited.
        {S::HybridTts,
         []() -> QCoro::Task<Status> {
             HybridTtsService *tts = Registry::instance().put<HybridTtsService>(new HybridTtsService);
             co_return co_await tts->waitInitialized();
         }},
        AppService::call(S::ScreenMetrics, [] { ScreenUtils::instance()->initScreenSize(); }),
        AppService::call(S::LearningCompletedFlag,
                         [] {
                             Registry::instance().put<ObservableBool>(
                                 new ObservableBool(false), {.tag = QLatin1String(Global::learningCompletedTag)});
                         }),
        AppService::putOrFind<NetworkMonitorService>(S::NetworkMonitor, [] { return NetworkMonitorService::to(); }),
        AppService::lazy<DeviceInfoService>(S::DeviceInfo),
        AppService::call(S::PackageInfo, &Global::initPackageInfo),
        AppService::putOrFind<AppConfigService>(S::AppConfig,
                                                [] { return new AppConfigService(HttpUtils::instance()); }),
        AppService::putOrFind<UpdateService>(S::Update),

        AppService::putOrFind<TtsPreloadManager>(S::TtsPreload),
        AppService::putOrFind<BackgroundAudioService>(S::BackgroundAudio),
        AppService::putOrFind<HapticFeedbackService>(S::Haptics),
        AppService::putOrFind<AppBadgeService>(S::Badge),
        AppService::putOrFind<StudyReminderService>(S::StudyReminders),
        AppService::putOrFind<UserActivityTracker>(S::ActivityTracker),
        AppService::putOrFind<UserRetentionService>(S::Retention),
        AppService::putOrFind<HolidayEggService>(S::HolidayEgg),
        AppService::putOrFind<LearningRecordSyncService>(
            S::LearningRecordSync,
            [] { return new LearningRecordSyncService(new VocabularyApi(HttpUtils::instance())); }),
        AppService::putOrFind<AppLifecycleService>(S::Lifecycle),
        AppService::putOrFind<DeepLinkService>(S::DeepLinks),

        AppService::put<DataService>(S::DataService),
        AppService::put<AnnouncementService>(S::Announcements),
    };
}

QList<AppService> AppFeatures::servicesInOrder()
{
    QList<AppService> services = coreServices();
    for (const Feature &feature : all())
        services.append(feature.services);
    std::stable_sort(services.begin(), services.end(),
                     [](const AppService &a, const AppService &b) { return a.slot < b.slot; });
    return services;
}

void AppFeatures::installSessionHooks()
{
    QList<SessionEvents::SignInHook> signIn;
    QList<SessionEvents::SignOutHook> signOut;
    for (const Feature &feature : all()) {
        if (feature.onSignIn)
            signIn.append(feature.onSignIn);
        if (feature.onSignOut)
            signOut.append(feature.onSignOut);
    }
    SessionEvents::instance()->setHooks(std::move(signIn), std::move(signOut));
}
