/*
 * Fills the registry at start-up in two stages. The core stage is a coroutine that runs in order,
 * reports failure through a Status, and waits for speech to be ready before going on. Only when it
 * succeeds is the second stage queued on a timer, where exceptions rather than Status values
 * signal trouble. Both stages share the one Registry instance, and package details land in static
 * fields along the way.
 */
#include "global.h"

#include "base/apis/vocabulary_api.h"
#include "base/http_utils.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "global/performance_config.h"
#include "global/services/app_badge_service.h"
#include "global/services/app_config_service.h"
#include "global/services/app_lifecycle_service.h"
#include "global/services/auth_service.h"
#include "global/services/deep_link_service.h"
#include "global/services/device_info_service.h"
#include "global/services/font_size_service.h"
#include "global/services/haptic_feedback_service.h"
#include "global/services/holiday_egg_service.h"
#include "global/services/learning_record_sync_service.h"
#include "global/services/network_monitor_service.h"
#include "global/services/study_reminder_service.h"
#include "global/services/theme_service.h"
#include "global/services/tts/background_audio_service.h"
#include "global/services/tts/global_tts_request_throttle.h"
#include "global/services/tts/hybrid_tts_service.h"
#include "global/services/tts/sherpa_onnx_tts_service.h"
#include "global/services/tts/tts_audio_player.h"
#include "global/services/tts/tts_cache_manager.h"
#include "global/services/tts/tts_engine_factory.h"
#include "global/services/tts/tts_preload_manager.h"
#include "global/services/tts/tts_settings_manager.h"
#include "global/services/update_service.h"
#include "global/services/user_activity_tracker.h"
#include "global/services/user_retention_service.h"
#include "global/services/wechat_login_service.h"
#include "global/sp_service.h"
#include "modules/mine/learning_milestone_service.h"
#include "modules/settings/study_settings_controller.h"
#include "platform/package_info.h"
#include "utils/log_utils.h"
#include "utils/screen_utils.h"

#include <QTimer>

#include <exception>

namespace {
const QString initTag = QStringLiteral("initServices");

// Its instantiations serve as plain factory functions, so the object is built only when the
// factory is called. T needs a default constructor; services that take arguments use a lambda
// instead.
template<typename T>
T *make()
{
    return new T;
}
} // namespace

// A core failure ends in the log and the awaiting caller is not told of it. Even on success,
// completion means only that the second stage is queued: its services are not registered yet at
// that point.
QCoro::Task<> Global::init()
{
    const Status core = co_await initCoreServices();
    if (!core) {
        LogUtils::printLog(initTag, u"服务初始化失败: " + core.error());
        co_return;
    }
    initNonCriticalServices();
}

QCoro::Task<Status> Global::initCoreServices()
{
    Registry &registry = Registry::instance();

    auto *sp = new SpService;
    // Opened before it is registered, so a failed open leaves no unusable service in the registry.
    // Until put() the object still belongs to this function, hence the delete on the failure path.
    if (const Status opened = sp->init(); !opened) {
        delete sp;
        co_return opened;
    }
    registry.put<SpService>(sp);

    registry.lazyPut<WeChatLoginService>(make<WeChatLoginService>, {.recreatable = true});
    registry.putOrFind<ThemeService>(make<ThemeService>);
    registry.putOrFind<FontSizeService>(make<FontSizeService>);
    registry.putOrFind<AuthService>(make<AuthService>);

    // The speech service looks these up when it starts.
    registry.put<GlobalTtsRequestThrottle>(new GlobalTtsRequestThrottle);
    registry.put<TtsEngineFactory>(new TtsEngineFactory);
    registry.put<TtsCacheManager>(new TtsCacheManager);
    registry.put<TtsAudioPlayer>(new TtsAudioPlayer);
    registry.put<TtsSettingsManager>(new TtsSettingsManager);
    registry.putOrFind<SherpaOnnxTtsService>(make<SherpaOnnxTtsService>);
    // The throttle, factory, cache, player and settings above must be in place before this line,
    // as the speech service looks them up.
    HybridTtsService *tts = registry.put<HybridTtsService>(new HybridTtsService);
    // The coroutine may suspend here, so other code can run while the services below are still
    // unregistered. On failure, everything registered above stays registered.
    if (const Status speech = co_await tts->waitInitialized(); !speech)
        co_return speech;

    ScreenUtils::instance()->initScreenSize();
    registry.put<ObservableBool>(new ObservableBool(false), {.tag = QLatin1String(learningCompletedTag)});
    registry.putOrFind<NetworkMonitorService>([] { return NetworkMonitorService::to(); });
    registry.lazyPut<DeviceInfoService>(make<DeviceInfoService>, {.recreatable = true});
    initPackageInfo();
    registry.putOrFind<AppConfigService>([] { return new AppConfigService(HttpUtils::instance()); });
    registry.putOrFind<UpdateService>(make<UpdateService>);
    co_return Status::success();
}

// The registry is the timer's context object, so the callback is dropped if the registry is
// destroyed before the timer fires.
void Global::initNonCriticalServices()
{
    // Off the start-up path: runs on the next turn of the event loop.
    QTimer::singleShot(0, &Registry::instance(), &Global::registerNonCriticalServices);
}

void Global::registerNonCriticalServices()
{
    Registry &registry = Registry::instance();
    // One try block spans the whole list, so the first std::exception ends it: if the fourth call
    // throws, the three services before it stay registered and the rest are skipped. Catching here
    // also keeps the exception from escaping into the event loop.
    try {
        registry.putOrFind<TtsPreloadManager>(make<TtsPreloadManager>);
        registry.putOrFind<BackgroundAudioService>(make<BackgroundAudioService>);
        registry.putOrFind<HapticFeedbackService>(make<HapticFeedbackService>);
        registry.putOrFind<AppBadgeService>(make<AppBadgeService>);
        registry.putOrFind<StudyReminderService>(make<StudyReminderService>);
        registry.putOrFind<UserActivityTracker>(make<UserActivityTracker>);
        registry.putOrFind<UserRetentionService>(make<UserRetentionService>);
        registry.putOrFind<HolidayEggService>(make<HolidayEggService>);
        registry.putOrFind<LearningRecordSyncService>(
            [] { return new LearningRecordSyncService(new VocabularyApi(HttpUtils::instance())); });
        registry.putOrFind<LearningMilestoneService>(make<LearningMilestoneService>);
        registry.putOrFind<StudySettingsController>(make<StudySettingsController>);
        registry.putOrFind<AppLifecycleService>(make<AppLifecycleService>);
        registry.putOrFind<DeepLinkService>(make<DeepLinkService>);
        initPerformanceMonitoring();
    } catch (const std::exception &e) {
        LogUtils::printLog(initTag, u"关键服务初始化失败: " + QString::fromUtf8(e.what()));
    }
}

// The three fields are empty until the core stage gets this far, so a failed speech start leaves
// them empty.
void Global::initPackageInfo()
{
    const PackageInfo info = PackageInfo::current();
    packageName = info.packageName;
    versionName = info.version;
    buildNumber = info.buildNumber;
}

// Writes a log line and starts nothing.
void Global::initPerformanceMonitoring()
{
    LogUtils::printLog(QStringLiteral("Global"), QStringLiteral("性能监控已禁用（Release模式）"));
}
