#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// What the default avatar draws for a person without a picture: the first
// character of the name in upper case (else of the signed-in user's
// nickname, else "U") on one of ten gradients picked by the user id (the
// signed-in user's when none is given). Follows the signed-in user.
class DefaultAvatar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName MEMBER m_displayName NOTIFY changed)
    Q_PROPERTY(QString userId MEMBER m_userId NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    Q_PROPERTY(QColor startColor READ startColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor NOTIFY changed)
    // The signed-in user's picture address; empty when there is none.
    Q_PROPERTY(QString signedInAvatar READ signedInAvatar NOTIFY changed)

public:
    explicit DefaultAvatar(QObject *parent = nullptr);

    QString initial() const;
    QColor startColor() const { return gradient().first; }
    QColor endColor() const { return gradient().second; }
    QString signedInAvatar() const;

    static QString initialOf(const QString &name, const QString &nickname);
    static std::pair<QColor, QColor> gradientFor(const QString &userId);

Q_SIGNALS:
    void changed();

private:
    std::pair<QColor, QColor> gradient() const;

    QString m_displayName;
    QString m_userId;
};
