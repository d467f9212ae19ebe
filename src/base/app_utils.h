#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

class AppUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A server path made absolute: unchanged when it starts with "http" (only
    // that prefix is tested), else `Api::baseUrl` followed by the path.
    Q_INVOKABLE static QString appendHost(const QString &path);
};
