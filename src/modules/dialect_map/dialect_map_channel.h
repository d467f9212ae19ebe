#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// The object the map reaches as "DialectMapChannel" on the page's web
// channel. It gives the map its regions (the program's data file, as JSON
// text) and passes each message, one region id per pick, on unchanged.
// Everything public here is the map's to call: keep it to these two.
class DialectMapChannel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString regionsJson READ regionsJson CONSTANT)

public:
    using QObject::QObject;

    // The resource the map's regions come from.
    static QString regionsFile();
    // Its text, read once; "" when it cannot be read.
    static QString regionsJson();

    Q_INVOKABLE void postMessage(const QString &message);

Q_SIGNALS:
    void messageReceived(const QString &message);
};
