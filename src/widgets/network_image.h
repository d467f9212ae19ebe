#pragma once

#include "framework/newest_wins.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlintegration.h>

#include <QCoroTask>

// A picture of a server address for a view: the local file it is kept in,
// and whether it is still loading or failed. Relative addresses are completed
// with the application server's. A newer address drops the answer for an
// older one.
//   NetworkImage { id: net; source: "/img/a.png" }   Image { source: net.localUrl }
class NetworkImage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QUrl localUrl READ localUrl NOTIFY statusChanged)

public:
    enum Status { Null, Loading, Ready, Failed };
    Q_ENUM(Status)

    explicit NetworkImage(QObject *parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString &source);
    Status status() const { return m_status; }
    QUrl localUrl() const { return m_localUrl; }

    // Loads the picture again after a failure.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();

private:
    QCoro::Task<> load();
    void setState(Status status, const QUrl &localUrl);

    QString m_source;
    Status m_status = Null;
    QUrl m_localUrl;
    NewestWins m_generation;
};
