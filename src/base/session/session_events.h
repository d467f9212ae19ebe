#pragma once

#include <QList>
#include <QObject>
#include <qqmlintegration.h>

#include <QCoroTask>

#include <functional>

class QQmlEngine;
class QJSEngine;

// App-wide signals of the session, and what the features do on sign-in and
// sign-out. The application root turns sessionExpired into navigation, so the
// HTTP client needs no navigation of its own; it also installs the features'
// hooks here (each feature says in its descriptor what it does), so the
// session reaches no feature by name.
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
    void runSignOutHooks() const;

Q_SIGNALS:
    // The server ended the session (codes 2001, 2002, 2004); sign-out has
    // started. The root replaces the whole page stack with "/login".
    void sessionExpired();

private:
    using QObject::QObject;

    QList<SignInHook> m_signIn;
    QList<SignOutHook> m_signOut;
};
