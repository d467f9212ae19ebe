/*
 * Answers the server client's questions about the session by asking UserManager, DeviceInfoUtils
 * and the program-wide services at each call, so no value is kept here and a change of user or
 * language shows in the next headers.
 */
#include "user_client_session.h"

#include "base/session/device_info_utils.h"
#include "base/session/user_manager.h"
#include "framework/clock.h"
#include "framework/translation_service.h"
#include "platform/package_info.h"

#include <QSysInfo>

UserClientSession::UserClientSession(UserManager *users, DeviceInfoUtils *device)
    : m_users(users), m_sharedUsers(!users), m_device(device)
{
}

UserManager *UserClientSession::users() const
{
    // m_sharedUsers keeps "none was given" apart from "the given one is gone": a given manager
    // that has been destroyed yields null here, not the program's own.
    return m_sharedUsers ? UserManager::instance() : m_users.data();
}

QCoro::Task<QString> UserClientSession::sessionToken()
{
    QPointer<UserManager> users = this->users();
    if (!users)
        co_return QString();
    co_return co_await users->getSessionToken();
}

quint64 UserClientSession::sessionEpoch() const
{
    const UserManager *manager = users();
    // 0 is also a new manager's first epoch.
    return manager ? manager->sessionEpoch() : 0;
}

RequestHeaderValues UserClientSession::headerValues()
{
    RequestHeaderValues values;
    if (const UserManager *manager = users())
        values.userId = manager->userInfo().userId;
    values.language = RequestHeaders::languageCode(TranslationService::instance().locale());
    values.device = (m_device ? *m_device : DeviceInfoUtils::instance()).getDeviceInfoHeaders();
    values.systemVersionFallback = QSysInfo::productVersion();
    values.packageName = PackageInfo::app().packageName;
    values.versionName = PackageInfo::app().version;
    values.buildNumber = PackageInfo::app().buildNumber;
    values.utcOffsetSeconds = Clock::current().now().offsetFromUtc();
    return values;
}
