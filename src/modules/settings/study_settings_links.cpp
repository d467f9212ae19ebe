/*
 * Connects the study settings to the reminder, the icon badge and the program's caches. Services
 * are looked up at each call rather than held, so a service that is registered or removed later is
 * taken into account. Readers answer with an empty optional when their service is absent, and
 * setters then complete without doing anything. Cache clearing is handed out as a list of
 * coroutines, whose outcome is a success, a failure or an empty optional when there was nothing to
 * act on.
 */
#include "study_settings_links.h"

#include "base/file_utils.h"
#include "domain/announcements/announcement_service.h"
#include "domain/favorites/favorite_word_service.h"
#include "domain/morphology/morphology_service.h"
#include "domain/statistics/leaderboard_service.h"
#include "framework/feature_caches.h"
#include "shell/app_badge_service.h"
#include "shell/study_reminder_service.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_preload_manager.h"
#include "widgets/network_image_cache.h"
#include "widgets/optimized_image_cache.h"

#include <QPointer>

namespace {
using StepOutcome = QCoro::Task<std::optional<Status>>;

// A missing speech service is reported as a failure with a message, unlike the steps below that
// answer with an empty optional when their service is absent.
StepOutcome clearSpeechCaches()
{
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    if (!tts)
        co_return Status::failure(QStringLiteral("语音服务未注册"));
    co_await tts->clearCache();
    co_return Status::success();
}

// Drops both the queued tasks and the completed ones. Nothing is awaited, so the plain pointer is
// used without a suspension in between.
StepOutcome clearPreloadQueue()
{
    TtsPreloadManager *preload = TtsPreloadManager::to();
    if (!preload)
        co_return std::nullopt;
    preload->clearQueue();
    preload->clearCompletedTasks();
    co_return Status::success();
}

// The files have their own manager, separate from the speech service, so this step can run even
// when clearSpeechCaches() fails for want of that service.
StepOutcome clearClipFiles()
{
    QPointer<TtsCacheManager> clips = TtsCacheManager::to();
    if (!clips)
        co_return std::nullopt;
    co_await clips->clearCache();
    co_return Status::success();
}

// The name is taken by value so that the coroutine frame owns it. A reference to the caller's
// temporary could dangle once the coroutine suspends.
StepOutcome clearFeatureCache(QString cache)
{
    // The result of the named cache becomes the step's outcome unchanged.
    co_return FeatureCaches::clear(cache);
}

StepOutcome clearStatisticsCache()
{
    // The statistics service keeps no record between fetches: every request asks the server.
    co_return Status::success();
}

StepOutcome clearImageCache()
{
    OptimizedImageCache::instance()->clearCache();
    co_return Status::success();
}

StepOutcome clearNetworkImages()
{
    // The pictures on disk; the views keep no decoded copies of their own beyond what they show.
    NetworkImageCache::instance().clear();
    co_return Status::success();
}

// Clears what the service holds in its cache; an absent service gives an empty outcome rather than
// an error.
StepOutcome clearFavoriteStates()
{
    FavoriteWordService *favorites = FavoriteWordService::to();
    if (!favorites)
        co_return std::nullopt;
    favorites->clearCache();
    co_return Status::success();
}

StepOutcome clearLeaderboard()
{
    LeaderboardService::instance().clearAllCache();
    co_return Status::success();
}

// The clearing is awaited, so the step reports success only after it has completed.
StepOutcome clearStressLookups()
{
    co_await StressService::clearCache();
    co_return Status::success();
}

// Unlike its neighbours this step clears nothing itself: it asks the service to check for unread
// announcements again and waits for that check.
StepOutcome refreshAnnouncements()
{
    QPointer<AnnouncementService> announcements = AnnouncementService::to();
    if (!announcements)
        co_return std::nullopt;
    co_await announcements->checkUnreadAnnouncements();
    co_return Status::success();
}

StepOutcome clearExternalCache()
{
    FileUtils::clearExternalCache();
    co_return Status::success();
}
} // namespace

// Links that are already installed, whoever installed them, are left in place, so repeated calls
// are harmless.
void StudySettingsLinks::install()
{
    if (!StudySettingsServices::installed())
        StudySettingsServices::install(std::make_shared<StudySettingsLinks>());
}

// The three values are read together from one service, so the caller gets either a complete
// reminder or none.
std::optional<StudySettingsServices::Reminder> StudySettingsLinks::reminder() const
{
    const StudyReminderService *service = StudyReminderService::to();
    if (!service)
        return std::nullopt;
    return Reminder{service->reminderEnabled(), service->reminderHour(), service->reminderMinute()};
}

// The service is looked up before the wait and not touched here afterwards. The caller is not told
// when there was no service; reminder() shows that by being empty.
QCoro::Task<> StudySettingsLinks::setReminderEnabled(bool enabled)
{
    if (QPointer<StudyReminderService> service = StudyReminderService::to())
        co_await service->setReminderEnabled(enabled);
}

QCoro::Task<> StudySettingsLinks::setReminderTime(int hour, int minute)
{
    if (QPointer<StudyReminderService> service = StudyReminderService::to())
        co_await service->setReminderTime(hour, minute);
}

QCoro::Task<> StudySettingsLinks::sendTestReminder()
{
    if (QPointer<StudyReminderService> service = StudyReminderService::to())
        co_await service->sendTestReminder();
}

// An empty answer means that no badge service is registered, which differs from a badge that is
// switched off.
std::optional<bool> StudySettingsLinks::badgeEnabled() const
{
    const AppBadgeService *service = AppBadgeService::to();
    return service ? std::optional(service->badgeEnabled()) : std::nullopt;
}

QCoro::Task<> StudySettingsLinks::setBadgeEnabled(bool enabled)
{
    if (QPointer<AppBadgeService> service = AppBadgeService::to())
        co_await service->setBadgeEnabled(enabled);
}

// Builds the list without running anything: each entry carries a function to be called later. The
// texts are a completion message, left empty for the first five steps, and a prefix for a failure
// message. The two feature caches share one coroutine, so small lambdas supply their names.
QList<AppCacheStep> StudySettingsLinks::cacheSteps() const
{
    return {
        {{}, QStringLiteral("清理HybridTTS缓存失败: "), &clearSpeechCaches},
        {{}, QStringLiteral("清理TTS预加载队列失败: "), &clearPreloadQueue},
        {{}, QStringLiteral("清理TTS文件缓存失败: "), &clearClipFiles},
        {{}, QStringLiteral("清理词书缓存失败: "), [] { return clearFeatureCache(QStringLiteral("wordBooks")); }},
        {{}, QStringLiteral("清理学习统计缓存失败: "), &clearStatisticsCache},
        {QStringLiteral("图片缓存已清理"), QStringLiteral("清理图片缓存失败: "), &clearImageCache},
        {QStringLiteral("网络图片缓存已清理"), QStringLiteral("清理网络图片缓存失败: "), &clearNetworkImages},
        {QStringLiteral("收藏缓存已清理"), QStringLiteral("清理收藏缓存失败: "), &clearFavoriteStates},
        {QStringLiteral("排行榜缓存已清理"), QStringLiteral("清理排行榜缓存失败: "), &clearLeaderboard},
        {QStringLiteral("重音查询缓存已清理"), QStringLiteral("清理重音查询缓存失败: "), &clearStressLookups},
        {QStringLiteral("闯关学习缓存已清理"), QStringLiteral("清理闯关学习缓存失败: "),
            [] { return clearFeatureCache(QStringLiteral("questLevels")); }},
        {QStringLiteral("公告缓存已刷新"), QStringLiteral("刷新公告缓存失败: "), &refreshAnnouncements},
        {QStringLiteral("外部缓存目录已清理"), QStringLiteral("清理外部缓存目录失败: "), &clearExternalCache},
    };
}
