#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// What the not-found page does with a name that matched no route: a
// "queyan://" or "russian://" link (the platform can deliver an opened link as
// a route name) goes to the deep-link service.
class NotFoundHandler : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static NotFoundHandler *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE static bool isDeepLink(const QString &routeName);
    // Hands the link to the deep-link service; failures are logged.
    Q_INVOKABLE static void handOver(const QString &routeName);

private:
    explicit NotFoundHandler(QObject *parent) : QObject(parent) {}
};
