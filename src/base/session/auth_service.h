#pragma once

#include "framework/controller.h"
#include "framework/newest_wins.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QPointer>

#include <QCoroTask>

class UserManager;

// The signed-in state that controllers follow, with sign-in and sign-out of
// everything bound to the user. What the features refresh or clear runs
// through the hooks of SessionEvents, which each feature's descriptor fills.
// When the server ends the session (SessionEvents::sessionExpired) it signs out.
class AuthService : public Controller, public AppWide<AuthService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, isLoggedIn, setIsLoggedIn, false)

public:
    explicit AuthService(QObject *parent = nullptr);
    explicit AuthService(UserManager *users, QObject *parent = nullptr);

    bool isLoggedInValue() const { return isLoggedIn(); }
    // Marks the user signed in, stores the token and refreshes user-bound
    // state in the background.
    Q_INVOKABLE void login(const QString &token);
    // Clears the session and every user-bound state; never fails.
    Q_INVOKABLE void signOut();
    // The sign-out buttons: signs a signed-in user out, then leaves "/login"
    // as the only page.
    Q_INVOKABLE void signOutToLogin();

Q_SIGNALS:
    // The start hook has read the stored token.
    void loginStateRestored();

protected:
    void onInit() override;

private:
    void followSession();
    QCoro::Task<> restoreLoginState();
    QCoro::Task<> refreshAfterLogin();
    UserManager *users() const;

    QPointer<UserManager> m_users;
    bool m_sharedUsers;
    NewestWins m_stateChanges; // a restore that finishes after login or sign-out is stale
};
