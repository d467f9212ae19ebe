#pragma once

#include "framework/route_instance.h"

#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

// What a page knows of its route, as attached properties:
//
//   RoutePage.route.parameters.id      the route it was opened as
//   RoutePage.canPop: false            refuse back requests (Esc, mouse back, back arrows)
//   RoutePage.onPopRefused: ...        a back request was refused
class RoutePageAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(RouteInstance *route READ route NOTIFY routeChanged)
    Q_PROPERTY(bool canPop READ canPop WRITE setCanPop NOTIFY canPopChanged)

public:
    using QObject::QObject;

    RouteInstance *route() const { return m_route; }
    void setRoute(RouteInstance *route);
    bool canPop() const { return m_canPop; }
    void setCanPop(bool canPop);

Q_SIGNALS:
    void routeChanged();
    void canPopChanged();
    void popRefused();

private:
    QPointer<RouteInstance> m_route;
    bool m_canPop = true;
};

class RoutePage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Only attached properties")
    QML_ATTACHED(RoutePageAttached)

public:
    static RoutePageAttached *qmlAttachedProperties(QObject *object) { return new RoutePageAttached(object); }
    // The attached object of a page; nullptr when the page never used one and `create` is false.
    static RoutePageAttached *of(QObject *page, bool create);
};
