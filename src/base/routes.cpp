/*
 * Builds route strings for QML from fixed paths, with a given id appended unchanged.
 */
#include "routes.h"

#include <QQmlEngine>
#include <QUrl>

Routes *Routes::create(QQmlEngine *engine, QJSEngine *)
{
    return new Routes(engine);
}

QString Routes::progressiveLearningWithId(const QString &id)
{
    return u"/progressive-learning/" + id;
}

QString Routes::grammarDetailWithId(const QString &id)
{
    return u"/grammarDetail/" + id;
}

QString Routes::announcementDetailWithId(const QString &id)
{
    return u"/announcementDetail/" + id;
}

QString Routes::loginThen()
{
    // The slashes of the target are encoded too, giving "/login?then=%2Fvocabulary%2Fstore".
    return u"/login?then=" + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("/vocabulary/store")));
}
