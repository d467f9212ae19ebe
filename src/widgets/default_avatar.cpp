#include "default_avatar.h"

#include "base/session/user_manager.h"

#include <QHash>

#include <array>

namespace {
const std::array<std::pair<QColor, QColor>, 10> gradients{{
    {QColor(0x66, 0x7E, 0xEA), QColor(0x76, 0x4B, 0xA2)},
    {QColor(0xF0, 0x93, 0xFB), QColor(0xF5, 0x57, 0x6C)},
    {QColor(0x4F, 0xAC, 0xFE), QColor(0x00, 0xF2, 0xFE)},
    {QColor(0x43, 0xE9, 0x7B), QColor(0x38, 0xF9, 0xD7)},
    {QColor(0xFA, 0x70, 0x9A), QColor(0xFE, 0xE1, 0x40)},
    {QColor(0x30, 0xCF, 0xD0), QColor(0x33, 0x08, 0x67)},
    {QColor(0xA1, 0x8C, 0xD1), QColor(0xFB, 0xC2, 0xEB)},
    {QColor(0xFF, 0x9A, 0x9E), QColor(0xFA, 0xD0, 0xC4)},
    {QColor(0x6C, 0x5C, 0xE7), QColor(0xA2, 0x9B, 0xFE)},
    {QColor(0xF7, 0x97, 0x1E), QColor(0xFF, 0xD2, 0x00)},
}};
} // namespace

DefaultAvatar::DefaultAvatar(QObject *parent) : QObject(parent)
{
    if (UserManager *users = UserManager::instance())
        connect(users, &UserManager::userInfoChanged, this, &DefaultAvatar::changed);
}

QString DefaultAvatar::initialOf(const QString &name, const QString &nickname)
{
    for (const QString &text : {name.trimmed(), nickname.trimmed()}) {
        if (!text.isEmpty())
            return text.left(text.at(0).isHighSurrogate() ? 2 : 1).toUpper();
    }
    return QStringLiteral("U");
}

std::pair<QColor, QColor> DefaultAvatar::gradientFor(const QString &userId)
{
    return gradients.at(qHash(userId, 0) % gradients.size());
}

QString DefaultAvatar::initial() const
{
    UserManager *users = UserManager::instance();
    return initialOf(m_displayName, users ? users->getNickname() : QString());
}

QString DefaultAvatar::signedInAvatar() const
{
    const UserManager *users = UserManager::instance();
    return users ? users->getAvatar() : QString();
}

std::pair<QColor, QColor> DefaultAvatar::gradient() const
{
    if (!m_userId.isEmpty())
        return gradientFor(m_userId);
    UserManager *users = UserManager::instance();
    return gradientFor(users ? users->getUserid() : QString());
}
