#pragma once

#include "base/client_session.h"

#include <QPointer>

class DeviceInfoUtils;
class UserManager;

// The program's session as the server's client sees it: the token, epoch and
// user of UserManager, the machine of DeviceInfoUtils, the language the
// interface shows, the package texts and the local time zone.
class UserClientSession : public ClientSession
{
public:
    // nullptr: the program's own, looked up at each use.
    explicit UserClientSession(UserManager *users = nullptr, DeviceInfoUtils *device = nullptr);

    QCoro::Task<QString> sessionToken() override;
    quint64 sessionEpoch() const override;
    RequestHeaderValues headerValues() override;

private:
    UserManager *users() const;

    QPointer<UserManager> m_users;
    bool m_sharedUsers;
    DeviceInfoUtils *m_device;
};
