/*
 * Works out the letter and colour drawn for a person, falling back to the signed-in user where the
 * form of a name or id is missing. Nothing is cached: each getter reads the members and
 * UserManager afresh. The single signal `changed` therefore refreshes all the properties, and user
 * info changes are forwarded to it.
 */
#include "default_avatar.h"

#include "base/session/user_manager.h"

#include <QTextBoundaryFinder>

#include <array>

namespace {
// Two tables of their own: from 7 on a pair does not start with the single
// colour of its index.
constexpr std::array<QRgb, DefaultAvatar::paletteSize> singleColors {
    0xFF6C5CE7, 0xFF00C9FF, 0xFFFF6B6B, 0xFF4ECDC4, 0xFFFFD89B,
    0xFF667EEA, 0xFFF093FB, 0xFF43E97B, 0xFFFA709A, 0xFF9B59B6,
};
constexpr std::array<std::pair<QRgb, QRgb>, DefaultAvatar::paletteSize> gradientPairs {{
    {0xFF6C5CE7, 0xFF5A4FCF},
    {0xFF00C9FF, 0xFF92FE9D},
    {0xFFFF6B6B, 0xFFFF8E53},
    {0xFF4ECDC4, 0xFF44A08D},
    {0xFFFFD89B, 0xFF19547B},
    {0xFF667EEA, 0xFF764BA2},
    {0xFFF093FB, 0xFFF5576C},
    {0xFF4FACFE, 0xFF00F2FE},
    {0xFF43E97B, 0xFF38F9D7},
    {0xFFFA709A, 0xFFFEE140},
}};

// Takes a whole grapheme, since one visible character can span several UTF-16 units: "и" followed
// by a combining breve gives end = 2, and left(1) would lose the breve.
QString firstGrapheme(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}
} // namespace

DefaultAvatar::DefaultAvatar(QObject *parent) : QObject(parent)
{
    // The link is made only here, so UserManager has to exist by now for later user changes to be
    // followed.
    if (UserManager *users = UserManager::instance())
        connect(users, &UserManager::userInfoChanged, this, &DefaultAvatar::changed);
}

int DefaultAvatar::colorIndexOf(const QString &userId)
{
    quint32 hash = 2166136261u;
    for (const char byte : userId.toUtf8()) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would give other colours on other platforms.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    // The remainder is taken while the hash is unsigned; "a" hashes to 3826002220, which gives
    // index 0.
    return int(hash % paletteSize);
}

QColor DefaultAvatar::singleColor(int index)
{
    // Clamping keeps at() from throwing: -1 becomes 0 and 12 becomes 9.
    return QColor::fromRgba(singleColors.at(std::size_t(qBound(0, index, paletteSize - 1))));
}

std::pair<QColor, QColor> DefaultAvatar::gradient(int index)
{
    const auto &[start, end] = gradientPairs.at(std::size_t(qBound(0, index, paletteSize - 1)));
    return {QColor::fromRgba(start), QColor::fromRgba(end)};
}

QString DefaultAvatar::initialOf(const QString &nickname, const QString &signedInNickname)
{
    for (const QString &text : {nickname.trimmed(), signedInNickname.trimmed()}) {
        // A nickname of spaces only is empty after trimming and falls through to the next
        // candidate; "  anna " gives "A".
        if (!text.isEmpty())
            return firstGrapheme(text).toUpper();
    }
    return QStringLiteral("U");
}

QString DefaultAvatar::initial() const
{
    return initialOf(m_nickname, signedInNickname());
}

int DefaultAvatar::colorIndex() const
{
    // The id goes through its text, so the number 42 and the text "42" get the same colour.
    if (!m_userId.isNull() && m_userId.isValid())
        return colorIndexOf(m_userId.toString());
    const UserManager *users = UserManager::instance();
    return colorIndexOf(users ? users->userInfo().userId.value_or(QString()) : QString());
}

QString DefaultAvatar::signedInAvatar() const
{
    const UserManager *users = UserManager::instance();
    return users ? users->getAvatar() : QString();
}

QString DefaultAvatar::signedInNickname() const
{
    const UserManager *users = UserManager::instance();
    return users ? users->getNickname() : QString();
}

QString DefaultAvatar::fallbackUserId() const
{
    UserManager *users = UserManager::instance();
    if (!users)
        return QString();
    // A missing id and an empty one are treated alike here.
    const QString id = users->userInfo().userId.value_or(QString());
    return id.isEmpty() ? users->getUuid() : id;
}
