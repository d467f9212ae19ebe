#pragma once

#include "base/bean/user_info_bean.h"
#include "base/stored_entry.h"
#include "framework/newest_wins.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

class Keyring;
class SpService;

// Who uses the program: the session token (in the keyring, never in the
// key-value store), the signed-in user's record and the device uuid (in the
// key-value store).
class UserManager : public QObject
{
    Q_OBJECT

public:
    UserManager(SpService *sp, Keyring *keyring, QObject *parent = nullptr);

    // The program's one instance, over the registered store and the keyring;
    // created on first use, after the store is open.
    static UserManager *instance();

    // The token in memory; read from the keyring once (an old token in the
    // key-value store is moved there first). "" when there is none. A keyring
    // that gives no answer in time is asked again on the next call.
    QCoro::Task<QString> getSessionToken();
    // Memory now, keyring in the background.
    void setSessionToken(const QString &token);
    // Grows with every change of the token and with sign-out: tells one
    // session from the next.
    quint64 sessionEpoch() const { return m_epoch; }

    // The signed-in user's id, else the device uuid (never empty).
    QString getUserid();
    QString getUuid();
    QString getNickname() const { return m_userInfo.nickname.value_or(QString()); }
    QString getAvatar() const { return m_userInfo.avatar.value_or(QString()); }
    const UserInfoBean &userInfo() const { return m_userInfo; }

    // Keeps the record and stores it without its token.
    QCoro::Task<> saveLoginUserInfo(std::optional<UserInfoBean> user);
    // Keeps the record without storing it.
    void updateLoginUserInfo(const UserInfoBean &user);
    // Merges the configuration's user part (all but the phone) and stores the result.
    void updateUserInfoFromUserDto(const std::optional<UserDto> &dto);
    // Forgets token and record; the uuid stays.
    void signOut();

    // A value kept under the current user's id in the program's store; its
    // default without a store.
    template<typename T>
    static T readForCurrent(const StoredValue<T> &entry)
    {
        UserManager *users = instance();
        return users ? entry.read(SpService::to(), users->getUserid()) : entry.fallback();
    }

    // The keyring's entry; earlier versions kept the token in the store under the same name.
    static constexpr const char *tokenEntry = "sessionToken";
    static const StoredValue<QString> oldStoredToken;
    static const StoredRecord<UserInfoBean> storedUser; // without its token
    static const StoredValue<QString> storedUuid;

Q_SIGNALS:
    void userInfoChanged();
    // A stored token was found after an earlier read got no answer in time.
    void sessionTokenRestored();

private:
    void restoreUserInfo();
    void setUserInfo(const UserInfoBean &user);

    QPointer<SpService> m_sp;
    QPointer<Keyring> m_keyring;
    QString m_uuid;
    QString m_token;
    bool m_tokenKnown = false;  // memory is authoritative from here on
    NewestWins m_tokenChanges; // a keyring read started before a change is stale
    quint64 m_epoch = 0;
    bool m_readUnanswered = false;
    UserInfoBean m_userInfo;
};
