/*
 * Runs the loading after the splash as a chain of coroutines. start() queues run(), which checks
 * retention for a signed-in user, records the activity for everyone, and stops there when nobody
 * is signed in. Otherwise it awaits the profile and lets the remaining data load by itself. A
 * service that is not registered is passed over, so one missing part does not hold up the others.
 */
#include "splash_preloader.h"

#include "base/apis/mine_api.h"
#include "base/http_utils.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "domain/announcements/announcement_service.h"
#include "domain/reading/article_service.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "shell/user_activity_tracker.h"
#include "shell/user_retention_service.h"

#include <QCoreApplication>


SplashServices SplashServices::resolved() const
{
    // Works on a copy, and services already given are kept, so resolving twice changes nothing. A
    // QPointer whose object has been destroyed reads as null and gets the default as well.
    SplashServices services = *this;
    if (!services.http)
        services.http = HttpUtils::instance();
    if (!services.users)
        services.users = UserManager::instance();
    return services;
}

namespace SplashLog {
void info(const QString &message)
{
    LogUtils::printLog(QStringLiteral("SplashController"), message, {}, LogLevel::Info, true);
}

void failure(const QString &message)
{
    LogUtils::printLog(QStringLiteral("SplashController"), message, {}, LogLevel::Warning, true);
}
} // namespace SplashLog

namespace {
bool isLoggedIn()
{
    const AuthService *auth = AuthService::to();
    return auth && auth->isLoggedIn();
}

QCoro::Task<> preloadUserProfile(HttpUtils *http, QPointer<UserManager> users)
{
    if (!users) {
        SplashLog::failure(QStringLiteral("用户资料预加载失败: 用户会话不可用"));
        co_return;
    }
    // Noted before the request goes out: comparing it with the epoch after the answer tells
    // whether the session is still the one that asked.
    const quint64 epoch = users->sessionEpoch();
    const ApiResult<UserInfoBean> response = co_await MineApi(http).queryUserInfo();
    if (!response.answered()) {
        SplashLog::failure(u"用户资料预加载失败: " + response.statusText);
        co_return;
    }
    // An answer that reports no success, or carries no user, ends here without a log line; only a
    // missing answer is logged as a failure.
    if (!response.isSuccess() || !response.data())
        co_return;
    // A sign-out or another sign-in while the answer was on its way makes it stale.
    if (!users || users->sessionEpoch() != epoch || !isLoggedIn())
        co_return;
    const UserInfoBean &user = *response.data();
    users->updateLoginUserInfo(user);
    SplashLog::info(u"用户资料预加载完成: " + user.nickname.value_or(QString()));
}

QCoro::Task<> preloadReading()
{
    co_await ArticleService::instance().getArticlesPage(1, ArticleCategory::All, ArticleDifficulty::All, 10);
    SplashLog::info(QStringLiteral("阅读数据预加载完成"));
}

QCoro::Task<> preloadAnnouncements()
{
    AnnouncementService *announcements = AnnouncementService::to();
    if (!announcements) {
        SplashLog::failure(QStringLiteral("公告数据预加载失败: 公告服务未注册"));
        co_return;
    }
    co_await announcements->checkUnreadAnnouncements();
    SplashLog::info(QStringLiteral("公告数据预加载完成"));
}

QCoro::Task<> preloadOtherDataLater()
{
    co_await Timers::sleep(SplashPreloader::otherDataDelay);
    co_await SplashPreloader::preloadOtherData();
}
} // namespace

namespace SplashPreloader {

void start(SplashServices services)
{
    Timers::nextTurn(qApp, [services = services.resolved()] { run(services); });
}

QCoro::Task<> run(SplashServices services)
{
    services = services.resolved();
    // Before the start is recorded, so that it sees the time since the last one.
    if (isLoggedIn()) {
        if (auto *retention = UserRetentionService::to()) {
            co_await retention->checkAndSendRetentionNotification();
            SplashLog::info(QStringLiteral("召回通知检查完成"));
        }
    }
    if (auto *tracker = UserActivityTracker::to()) {
        co_await tracker->recordActivity();
        SplashLog::info(QStringLiteral("用户活跃度已记录"));
    }
    if (!isLoggedIn()) {
        SplashLog::info(QStringLiteral("用户未登录，跳过后台预加载"));
        co_return;
    }
    SplashLog::info(QStringLiteral("开始后台预加载关键数据..."));
    co_await preloadUserProfile(services.http, services.users);
    // Not awaited: run() ends while this task still sleeps, so the line below is logged before the
    // articles and announcements are requested.
    preloadOtherDataLater();
    SplashLog::info(QStringLiteral("后台预加载完成"));
}

QCoro::Task<> preloadOtherData()
{
    SplashLog::info(QStringLiteral("开始预加载其他数据..."));
    // Both start at once; the tasks run eagerly.
    QCoro::Task<> reading = preloadReading();
    QCoro::Task<> announcements = preloadAnnouncements();
    // The order of the two waits does not matter, as both loads are already under way; together
    // they only hold back the closing log line.
    co_await reading;
    co_await announcements;
    SplashLog::info(QStringLiteral("其他数据预加载完成"));
}

} // namespace SplashPreloader
