#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// Route names with parameters.
class Routes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Routes *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE static QString progressiveLearningWithId(const QString &id);
    Q_INVOKABLE static QString grammarDetailWithId(const QString &id);
    Q_INVOKABLE static QString announcementDetailWithId(const QString &id);
    // Sign-in, then the word-book store; the sign-in page does not act on "then".
    Q_INVOKABLE static QString loginThen();

private:
    explicit Routes(QObject *parent) : QObject(parent) {}
};
