#pragma once

#include "framework/binding.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

// One row of the route table: a name whose segments may be ":param", the page
// it shows, and the bindings that run when it opens.
struct RouteEntry
{
    QString name{};
    // The page's Chinese title, which the placeholder of a page not built yet shows.
    QString title{};
    QUrl page{};
    QList<BindingPtr> bindings{};
    // Belongs to the root navigator (there is one navigator; kept as the table says).
    bool rootNavigator = false;
    // Values the page is built with, taken from the opened route.
    std::function<QVariantMap(const RouteInstance &)> pageProperties{};
    // The name of a page whose file does not exist yet (`page` is then empty):
    // the application shows its placeholder page for it.
    QString missingPage{};
    // Pages the page builds as soon as it stands (a shell's tabs), compiled
    // ahead together with it.
    QList<QUrl> builtWith{};
};

struct RouteMatch
{
    const RouteEntry *entry = nullptr;
    // The name without its query part.
    QString path;
    // ":param" segments (decoded) and the keys of the query part.
    QVariantMap parameters;
    bool unknown = false;
};

// Matches route names against the table. A query part ("?a=b") is split off
// first and its keys become parameters too; path parameters win over query
// keys of the same name. Trailing parameters may be missing (they read as "").
// An exact name wins over a pattern; otherwise the table order decides.
class RouteTable
{
public:
    RouteTable() = default;
    RouteTable(QList<RouteEntry> routes, RouteEntry unknownRoute);

    // The matching row, or the unknown route for a name that matches none.
    RouteMatch match(const QString &name) const;

    const QList<RouteEntry> &routes() const { return m_routes; }
    const RouteEntry &unknownRoute() const { return m_unknown; }
    bool isEmpty() const { return m_routes.isEmpty(); }

private:
    static bool matchPattern(const QStringList &pattern, const QStringList &segments, QVariantMap &parameters);

    QList<RouteEntry> m_routes;
    RouteEntry m_unknown;
};
