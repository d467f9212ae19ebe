#pragma once

#include "base/bean/user_info_bean.h"

#include <QPointer>
#include <QString>

class AuthService;
class SpService;
class UserManager;

// The session the statistics services work for: whether someone is signed
// in, the id their keys are built with, the session's epoch and the store.
// The program's services are looked up at each use (the services may be
// made before start-up registers them); tests give their own.
class StatisticsSession
{
public:
    StatisticsSession() = default;
    StatisticsSession(UserManager *users, AuthService *auth, SpService *store);

    bool isLoggedIn() const;
    // UserManager::getUserid; empty without a user manager.
    QString userId() const;
    quint64 epoch() const;
    // The signed-in user's record; empty without a user manager.
    UserInfoBean userInfo() const;
    // Still signed in to the session of `epoch`: an answer of an earlier
    // session (a sign-out or another user came in between) keeps nothing.
    bool isCurrent(quint64 epoch) const { return isLoggedIn() && this->epoch() == epoch; }
    SpService *store() const;
    // The services it reads, for those that also follow their changes; null when absent.
    UserManager *users() const;
    AuthService *auth() const;

private:
    bool m_own = true;
    QPointer<UserManager> m_users;
    QPointer<AuthService> m_auth;
    QPointer<SpService> m_store;
};
