/*
 * Both setters signal only on a real change, which spares QML bindings needless re-evaluation, and
 * the lookup gives C++ the same attached object that QML uses.
 */
#include "route_page.h"

#include <QQmlEngine>

void RoutePageAttached::setRoute(RouteInstance *route)
{
    if (m_route == route)
        return;
    m_route = route;
    Q_EMIT routeChanged();
}

void RoutePageAttached::setCanPop(bool canPop)
{
    if (m_canPop == canPop)
        return;
    m_canPop = canPop;
    Q_EMIT canPopChanged();
}

RoutePageAttached *RoutePage::of(QObject *page, bool create)
{
    if (!page)
        return nullptr;
    return qobject_cast<RoutePageAttached *>(qmlAttachedPropertiesObject<RoutePage>(page, create));
}
