#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <qqmlintegration.h>

#include <utility>

// What the default avatar draws for a person without a picture: the first
// user-perceived character of the nickname in upper case (else of the
// signed-in user's nickname, else "U") on a colour picked by the user id
// (the signed-in user's when none is given). Follows the signed-in user.
class DefaultAvatar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nickname MEMBER m_nickname NOTIFY changed)
    // Undefined or null: the signed-in user's id; an empty text stays empty.
    Q_PROPERTY(QVariant userId MEMBER m_userId NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    Q_PROPERTY(int colorIndex READ colorIndex NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(QColor startColor READ startColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor NOTIFY changed)
    // The signed-in user's picture address; empty when there is none.
    Q_PROPERTY(QString signedInAvatar READ signedInAvatar NOTIFY changed)
    Q_PROPERTY(QString signedInNickname READ signedInNickname NOTIFY changed)
    // Whose colour a failed picture falls back to: the signed-in user's id,
    // else this device's id.
    Q_PROPERTY(QString fallbackUserId READ fallbackUserId NOTIFY changed)

public:
    static constexpr int paletteSize = 10;

    explicit DefaultAvatar(QObject *parent = nullptr);

    QString initial() const;
    int colorIndex() const;
    QColor color() const { return singleColor(colorIndex()); }
    QColor startColor() const { return gradient(colorIndex()).first; }
    QColor endColor() const { return gradient(colorIndex()).second; }
    QString signedInAvatar() const;
    QString signedInNickname() const;
    QString fallbackUserId() const;

    // FNV-1a of the id's UTF-8, so an id keeps its colour across runs and
    // builds; 0 to 9.
    static int colorIndexOf(const QString &userId);
    static QColor singleColor(int index);
    static std::pair<QColor, QColor> gradient(int index);
    static QString initialOf(const QString &nickname, const QString &signedInNickname);

Q_SIGNALS:
    void changed();

private:
    QString m_nickname;
    QVariant m_userId;
};
