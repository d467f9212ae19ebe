#pragma once

#include <QObject>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// App-wide signals of the session that the application root turns into
// navigation, so the HTTP client needs no navigation of its own.
class SessionEvents : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SessionEvents *instance();
    static SessionEvents *create(QQmlEngine *, QJSEngine *);

Q_SIGNALS:
    // The server ended the session (codes 2001, 2002, 2004); sign-out has
    // started. The root replaces the whole page stack with "/login".
    void sessionExpired();

private:
    using QObject::QObject;
};
