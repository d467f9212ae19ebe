/*
 * Keeps isLoggedIn in step with the session token and lets other features react to a login or
 * sign-out. Their controllers are reached by type name through the Registry, so one that is not
 * registered is skipped. onInit() starts an asynchronous restore from the session token, while
 * login() and signOut() set the flag at once. These paths share m_stateChanges, which lets the
 * restore notice that it has been overtaken.
 */
#include "auth_service.h"

#include "framework/registry.h"
#include "global/user_manager.h"
#include "utils/log_utils.h"

#include <QTimer>

namespace {
const QString tag = QStringLiteral("AuthService");

// Done means that the method could be invoked, not that the work inside it succeeded.
enum class Call { NotRegistered, Done, Failed };

// A method of another feature's controller, when one is registered.
Call callRegistered(const char *typeName, const char *method)
{
    Registry &registry = Registry::instance();
    const QString key = Registry::makeKey(QString::fromLatin1(typeName), {});
    // Tested first so that a missing controller is told apart from one that is there but cannot be
    // called.
    if (!registry.contains(key))
        return Call::NotRegistered;
    QObject *object = registry.lookup(key);
    // A direct connection runs the method before this returns, so callers can log the outcome
    // straight away.
    return object && QMetaObject::invokeMethod(object, method, Qt::DirectConnection) ? Call::Done : Call::Failed;
}

bool removeRegistered(const char *typeName)
{
    return Registry::instance().removeKey(Registry::makeKey(QString::fromLatin1(typeName), {}));
}

QString unavailable(const char *method)
{
    return u"方法 " + QString::fromLatin1(method) + u" 不可用";
}

// Logs `done` or `failurePrefix` + why; nothing when no such controller is registered.
void callAndLog(const char *typeName, const char *method, const QString &done, const QString &failurePrefix)
{
    switch (callRegistered(typeName, method)) {
    case Call::Done:
        LogUtils::printLog(tag, done);
        break;
    case Call::Failed:
        LogUtils::printLog(tag, failurePrefix + unavailable(method));
        break;
    case Call::NotRegistered:
        break;
    }
}
} // namespace

AuthService::AuthService(QObject *parent) : Controller(parent), m_sharedUsers(true) {}

AuthService::AuthService(UserManager *users, QObject *parent) : Controller(parent), m_users(users), m_sharedUsers(false)
{
}

AuthService *AuthService::to()
{
    return Registry::instance().find<AuthService>();
}

UserManager *AuthService::users() const
{
    // The shared manager is looked up on every call rather than stored. Either branch can be null
    // for the callers, which check before use.
    return m_sharedUsers ? UserManager::instance() : m_users.data();
}

void AuthService::onInit()
{
    restoreLoginState();
}

QCoro::Task<> AuthService::restoreLoginState()
{
    QPointer self = this;
    // Snapshot of the counter before the wait. If it is 0 here and login() raises it to 1
    // meanwhile, the comparison below fails and the older token result is dropped.
    const quint64 changes = m_stateChanges;
    UserManager *manager = users();
    if (!manager) {
        LogUtils::printLog(tag, QStringLiteral("初始化登录状态失败: 用户会话不可用"));
        setIsLoggedIn(false);
        Q_EMIT loginStateRestored();
        co_return;
    }
    const QString token = co_await manager->getSessionToken();
    // The service may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    if (changes == m_stateChanges) {
        const bool before = isLoggedIn();
        setIsLoggedIn(!token.isEmpty());
        LogUtils::printLog(tag, u"登录状态初始化: token=" + (token.isEmpty() ? u"不存在"_qs : u"存在"_qs)
                                    + u", 状态变化: " + (before ? u"true"_qs : u"false"_qs) + u" -> "
                                    + (isLoggedIn() ? u"true"_qs : u"false"_qs));
    }
    // Emitted even when the result was dropped, so that a listener waiting for the restore to end
    // is not left hanging.
    Q_EMIT loginStateRestored();
}

void AuthService::login(const QString &token)
{
    // Counted before anything else, so a restore still waiting for its token cannot overwrite this
    // login.
    ++m_stateChanges;
    setIsLoggedIn(true);
    if (UserManager *manager = users())
        manager->setSessionToken(token);

    LogUtils::printLog(tag, QStringLiteral("用户登录成功，开始刷新相关状态"));
    callAndLog("VocabularyController", "refreshData", u"词书状态已刷新"_qs, u"刷新词书状态失败: "_qs);
    LogUtils::printLog(tag, QStringLiteral("关键状态刷新完成"));
    // With this as context object the timer dies with the service. The controller is looked up
    // when the timer fires, so one registered during the delay is still reloaded.
    QTimer::singleShot(settingsReloadDelayMs, this, [] {
        callAndLog("StudySettingsController", "reloadSettingsForNewUser", u"学习设置已刷新"_qs, u"刷新学习设置失败: "_qs);
    });
    LogUtils::printLog(tag, QStringLiteral("用户登录后状态刷新已启动（后台执行）"));
}

void AuthService::signOut()
{
    ++m_stateChanges;
    setIsLoggedIn(false);
    if (UserManager *manager = users())
        manager->signOut();

    callAndLog("VocabularyController", "resetForUserSwitch", u"词书状态已清理"_qs, u"清理词书状态失败: "_qs);

    // The controller is removed rather than reset, so a later login reloads settings only if one
    // has been registered again by then.
    if (removeRegistered("StudySettingsController"))
        LogUtils::printLog(tag, QStringLiteral("学习设置控制器已清理"));
    if (callRegistered("LeaderboardService", "clearAllCache") == Call::Failed)
        LogUtils::printLog(tag, u"清理排行榜缓存失败: " + unavailable("clearAllCache"));
    else
        LogUtils::printLog(tag, QStringLiteral("排行榜缓存已清理"));
    for (const char *controller : {"LearningRecordController", "FavoriteWordsController", "LearningStatisticsController"})
        removeRegistered(controller);
    LogUtils::printLog(tag, QStringLiteral("用户相关控制器已清理"));
    LogUtils::printLog(tag, QStringLiteral("用户登出，所有状态已清理"));
}
