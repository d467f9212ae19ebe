/*
 * Gives C++ and QML one shared SessionEvents, kept in C++ ownership so that no QML engine deletes
 * it.
 */
#include "session_events.h"

#include <QQmlEngine>

SessionEvents *SessionEvents::instance()
{
    static SessionEvents *shared = new SessionEvents;
    return shared;
}

SessionEvents *SessionEvents::create(QQmlEngine *, QJSEngine *)
{
    SessionEvents *events = instance();
    QQmlEngine::setObjectOwnership(events, QQmlEngine::CppOwnership);
    return events;
}
