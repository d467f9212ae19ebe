#include "auth_service.h"

#include "base/session/session_events.h"
#include "base/session/user_manager.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_utils.h"

#include <QTimer>

namespace {
const QString authServiceTag = QStringLiteral("AuthService");
} // namespace

AuthService::AuthService(QObject *parent) : Controller(parent), m_sharedUsers(true)
{
    followSession();
}

AuthService::AuthService(UserManager *users, QObject *parent) : Controller(parent), m_users(users), m_sharedUsers(false)
{
    followSession();
}

void AuthService::followSession()
{
    // The server ended the session: a burst of such answers signs out once,
    // since the first sign-out makes the others answers to an ended session.
    connect(SessionEvents::instance(), &SessionEvents::sessionExpired, this, [this] {
        if (isLoggedIn())
            signOut();
    });
}

UserManager *AuthService::users() const
{
    return m_sharedUsers ? UserManager::instance() : m_users.data();
}

void AuthService::onInit()
{
    restoreLoginState();
}

QCoro::Task<> AuthService::restoreLoginState()
{
    QPointer self = this;
    const NewestWins::Ticket changes = m_stateChanges.current();
    UserManager *manager = users();
    if (!manager) {
        LogUtils::printLog(authServiceTag, QStringLiteral("初始化登录状态失败: 用户会话不可用"));
        setIsLoggedIn(false);
        Q_EMIT loginStateRestored();
        co_return;
    }
    QPointer<UserManager> watched = manager;
    const QString token = co_await manager->getSessionToken();
    if (!self)
        co_return;
    if (token.isEmpty() && watched && m_stateChanges.isCurrent(changes)) {
        // A keyring that answered late still restores the session, unless the
        // user signed in or out meanwhile.
        connect(watched, &UserManager::sessionTokenRestored, this, [this, changes] {
            if (m_stateChanges.isCurrent(changes) && !isLoggedIn()) {
                setIsLoggedIn(true);
                LogUtils::printLog(authServiceTag, QStringLiteral("登录状态初始化: token=存在（密钥环稍后应答）"));
            }
        }, Qt::SingleShotConnection);
    }
    if (m_stateChanges.isCurrent(changes)) {
        const bool before = isLoggedIn();
        setIsLoggedIn(!token.isEmpty());
        LogUtils::printLog(authServiceTag,
            u"登录状态初始化: token=" + (token.isEmpty() ? u"不存在"_qs : u"存在"_qs) + u", 状态变化: "
                + (before ? u"true"_qs : u"false"_qs) + u" -> " + (isLoggedIn() ? u"true"_qs : u"false"_qs));
    }
    Q_EMIT loginStateRestored();
}

void AuthService::login(const QString &token)
{
    m_stateChanges.drop();
    // The token first: pages watching the flag send their first request at once.
    if (UserManager *manager = users())
        manager->setSessionToken(token);
    setIsLoggedIn(true);

    LogUtils::printLog(authServiceTag, QStringLiteral("用户登录成功，开始刷新相关状态"));
    refreshAfterLogin();
    LogUtils::printLog(authServiceTag, QStringLiteral("用户登录后状态刷新已启动（后台执行）"));
}

QCoro::Task<> AuthService::refreshAfterLogin()
{
    // What each feature refreshes for the new user (its descriptor says so).
    co_await SessionEvents::instance()->runSignInHooks();
    LogUtils::printLog(authServiceTag, QStringLiteral("关键状态刷新完成"));
}

void AuthService::signOutToLogin()
{
    if (isLoggedIn())
        signOut();
    Navigation::instance().offAllNamed(QStringLiteral("/login"));
}

void AuthService::signOut()
{
    m_stateChanges.drop();
    setIsLoggedIn(false);
    QString leavingUserId;
    if (UserManager *manager = users()) {
        leavingUserId = manager->getUserid();
        manager->signOut();
    }

    // What each feature clears of the user (its descriptor says so).
    SessionEvents::instance()->runSignOutHooks(leavingUserId);
    LogUtils::printLog(authServiceTag, QStringLiteral("用户相关控制器已清理"));
    LogUtils::printLog(authServiceTag, QStringLiteral("用户登出，所有状态已清理"));
}
