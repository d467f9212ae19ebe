/*
 * Finds the services behind the current session and answers questions about it. `m_own` picks the
 * source: a default-made session looks them up on each call, one given pointers uses only those.
 * Without the needed service the answers are false, 0 or empty.
 */
#include "statistics_session.h"

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"

// The pointers are not owned, and each reads as null once its object is destroyed.
StatisticsSession::StatisticsSession(UserManager *users, AuthService *auth, SpService *store)
    : m_own(false), m_users(users), m_auth(auth), m_store(store)
{ }

UserManager *StatisticsSession::users() const
{
    // The user manager is requested only once the store exists; until then callers get null.
    return m_own ? (SpService::to() ? UserManager::instance() : nullptr) : m_users.data();
}

AuthService *StatisticsSession::auth() const
{
    return m_own ? AuthService::to() : m_auth.data();
}

SpService *StatisticsSession::store() const
{
    return m_own ? SpService::to() : m_store.data();
}

bool StatisticsSession::isLoggedIn() const
{
    const AuthService *service = auth();
    return service && service->isLoggedInValue();
}

QString StatisticsSession::userId() const
{
    UserManager *manager = users();
    return manager ? manager->getUserid() : QString();
}

quint64 StatisticsSession::epoch() const
{
    const UserManager *manager = users();
    return manager ? manager->sessionEpoch() : 0;
}

UserInfoBean StatisticsSession::userInfo() const
{
    const UserManager *manager = users();
    return manager ? manager->userInfo() : UserInfoBean();
}
