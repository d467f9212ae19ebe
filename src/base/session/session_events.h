#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

#include <QCoroTask>

#include <functional>

class QQmlEngine;
class QJSEngine;

// App-wide signals of the session, and what the features do on sign-in and
// sign-out. The HTTP client only reports an ended session here: AuthService
// signs out and the application root leads to "/login". The root also
// installs the features' hooks here (each feature says in its descriptor what
// it does), so the session reaches no feature by name.
class SessionEvents : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SessionEvents *instance();
    static SessionEvents *create(QQmlEngine *, QJSEngine *);

    using SignInHook = std::function<QCoro::Task<>()>;
    using SignOutHook = std::function<void()>;
    void setHooks(QList<SignInHook> signIn, QList<SignOutHook> signOut);
    // In feature order; a hook that fails is logged and the next one runs.
    QCoro::Task<> runSignInHooks() const;
    // The hooks run after the session ended, when the session's user id is
    // already the device's: `leavingUserId` (UserManager::getUserid before
    // the sign-out) says whose data they clear.
    void runSignOutHooks(const QString &leavingUserId);
    // While the sign-out hooks run, the id of the user who left; else empty.
    QString leavingUserId() const { return m_leavingUserId; }

Q_SIGNALS:
    // An answer of the server said the session is over (codes 2001, 2002,
    // 2004): for the session in force, or for a request sent signed out.
    // AuthService signs a signed-in user out, which makes the rest of a burst
    // of such answers stale; the root replaces the page stack with "/login"
    // unless a sign-in page is already shown.
    void sessionExpired();

private:
    using QObject::QObject;

    QList<SignInHook> m_signIn;
    QList<SignOutHook> m_signOut;
    QString m_leavingUserId;
};
