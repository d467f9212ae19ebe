/*
 * Holds the sign-in and sign-out hooks and runs them in list order on one shared object, used by
 * C++ and QML alike. Setting hooks replaces both lists. Sign-in hooks are awaited one after
 * another, sign-out hooks are plain calls.
 */
#include "session_events.h"

#include "logging/log_utils.h"

#include <QQmlEngine>

#include <exception>

SessionEvents *SessionEvents::instance()
{
    static SessionEvents *shared = new SessionEvents;
    return shared;
}

SessionEvents *SessionEvents::create(QQmlEngine *, QJSEngine *)
{
    SessionEvents *events = instance();
    // Otherwise the QML engine would own the shared object and could delete it while C++ still
    // uses it.
    QQmlEngine::setObjectOwnership(events, QQmlEngine::CppOwnership);
    return events;
}

void SessionEvents::setHooks(QList<SignInHook> signIn, QList<SignOutHook> signOut)
{
    m_signIn = std::move(signIn);
    m_signOut = std::move(signOut);
}

QCoro::Task<> SessionEvents::runSignInHooks() const
{
    // Copied: a hook may replace the hooks (a test, a second app root).
    const QList<SignInHook> hooks = m_signIn;
    for (const SignInHook &hook : hooks) {
        // Caught per hook, so one failure is logged and the remaining hooks still run.
        try {
            co_await hook();
        } catch (const std::exception &e) {
            LogUtils::printLog(QStringLiteral("AuthService"), u"登录后刷新失败: " + QString::fromUtf8(e.what()));
        }
    }
}

void SessionEvents::runSignOutHooks(const QString &leavingUserId)
{
    const QList<SignOutHook> hooks = m_signOut;
    // The id is held just while the hooks run and cleared after the last one.
    m_leavingUserId = leavingUserId;
    for (const SignOutHook &hook : hooks) {
        try {
            hook();
        } catch (const std::exception &e) {
            LogUtils::printLog(QStringLiteral("AuthService"), u"清理用户相关控制器失败: " + QString::fromUtf8(e.what()));
        }
    }
    m_leavingUserId.clear();
}
