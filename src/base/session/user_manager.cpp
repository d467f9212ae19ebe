#include "user_manager.h"

#include "base/session/uuid_util.h"
#include "base/sp_service.h"
#include "logging/log_utils.h"
#include "platform/keyring.h"

namespace {
Json withoutToken(const UserInfoBean &user)
{
    Json stored = user.toJson();
    stored["sessionToken"] = nullptr; // the token lives in the keyring only
    return stored;
}
} // namespace

const StoredValue<QString> UserManager::oldStoredToken{tokenEntry};
const StoredRecord<UserInfoBean> UserManager::storedUser{"userInfo", &withoutToken};
const StoredValue<QString> UserManager::storedUuid{"uuid"};

UserManager::UserManager(SpService *sp, Keyring *keyring, QObject *parent)
    : QObject(parent), m_sp(sp), m_keyring(keyring)
{
    restoreUserInfo();
}

UserManager *UserManager::instance()
{
    // The pointer turns null if the instance is destroyed, and the next call then builds a new
    // one.
    static QPointer<UserManager> shared;
    if (!shared)
        shared = new UserManager(SpService::to(), Keyring::instance());
    return shared;
}

void UserManager::restoreUserInfo()
{
    // "null" (earlier versions' record of nobody) reads as none; a record that
    // cannot be read is kept aside by the store and nobody is signed in.
    if (std::optional<UserInfoBean> user = storedUser.read(m_sp))
        m_userInfo = std::move(*user);
}

// Returns copies: QCoro 0.8 moves from a named member given to co_return.
QCoro::Task<QString> UserManager::getSessionToken()
{
    if (m_tokenKnown || !m_token.isEmpty())
        co_return QString(m_token);
    QPointer self = this;
    const NewestWins::Ticket changes = m_tokenChanges.current();
    KeyringEntry stored;
    if (m_keyring)
        stored = co_await m_keyring->read(QLatin1String(tokenEntry));
    if (!self)
        co_return QString();
    if (m_tokenKnown || !m_tokenChanges.isCurrent(changes)) // set or signed out meanwhile
        co_return QString(m_token);
    const QString old = oldStoredToken.read(m_sp);
    if (!stored.answered) {
        // The keyring did not answer in time: ask it again on the next need.
        // An old plain token still serves meanwhile, but stays where it is.
        m_readUnanswered = true;
        co_return old;
    }
    QString token = stored.value.value_or(QString());
    if (token.isEmpty() && !old.isEmpty()) {
        token = old;
        if (m_keyring)
            m_keyring->write(QLatin1String(tokenEntry), old);
        m_sp->purge(oldStoredToken.key()); // its bytes leave the log at once
    }
    m_token = token;
    m_tokenKnown = true;
    if (m_readUnanswered && !m_token.isEmpty())
        Q_EMIT sessionTokenRestored();
    co_return QString(m_token);
}

void UserManager::setSessionToken(const QString &token)
{
    // Setting the same token again leaves the epoch alone, so requests under way still belong to
    // the current session.
    if (token != m_token)
        ++m_epoch;
    m_tokenChanges.drop();
    m_tokenKnown = true;
    m_token = token;
    if (!m_keyring)
        return;
    if (token.isEmpty())
        m_keyring->remove(QLatin1String(tokenEntry));
    else
        m_keyring->write(QLatin1String(tokenEntry), token);
}

QString UserManager::getUserid()
{
    if (m_userInfo.userId)
        return *m_userInfo.userId;
    return getUuid();
}

QString UserManager::getUuid()
{
    const QString tag = QStringLiteral("getUuid");
    if (m_uuid.isEmpty() && m_sp) {
        m_uuid = storedUuid.read(m_sp);
        LogUtils::printLog(tag, u"当前用户的 uuid: " + m_uuid);
    }
    if (m_uuid.isEmpty()) {
        m_uuid = UuidUtil::generateUuid();
        storedUuid.write(m_sp, m_uuid);
        LogUtils::printLog(tag, u"重新生成uuid...." + m_uuid);
    }
    return m_uuid;
}

void UserManager::setUserInfo(const UserInfoBean &user)
{
    if (m_userInfo == user)
        return;
    m_userInfo = user;
    Q_EMIT userInfoChanged();
}

QCoro::Task<> UserManager::saveLoginUserInfo(std::optional<UserInfoBean> user)
{
    if (!user)
        co_return;
    setUserInfo(*user);
    const bool written = storedUser.write(m_sp, *user);
    LogUtils::printLog(QStringLiteral("save userInfo"), QString::fromLatin1(written ? "true" : "false"));
}

void UserManager::updateLoginUserInfo(const UserInfoBean &user)
{
    setUserInfo(user);
}

void UserManager::updateUserInfoFromUserDto(const std::optional<UserDto> &dto)
{
    if (!dto)
        return;
    if (dto->sessionToken)
        setSessionToken(*dto->sessionToken);
    UserInfoBean changes = *dto;
    changes.phone.reset(); // the configuration's phone is not taken
    // The task is not awaited: QCoro starts a task at once and this one never suspends, so its
    // work is done when the call returns.
    saveLoginUserInfo(m_userInfo.copyWith(changes));
}

void UserManager::signOut()
{
    ++m_epoch; // answers still under way belong to the session that ended
    m_tokenChanges.drop();
    m_tokenKnown = true;
    m_token.clear();
    if (m_keyring)
        m_keyring->remove(QLatin1String(tokenEntry));
    if (m_sp) {
        storedUser.remove(m_sp);
        m_sp->purge(oldStoredToken.key()); // an old plain copy, had it not been moved yet
    }
    setUserInfo(UserInfoBean());
}
