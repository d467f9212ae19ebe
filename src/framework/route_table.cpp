/*
 * Resolves a name in stages: the query is split off, the path is trimmed, exact names are
 * compared, then patterns, then the unknown row is taken. Parameters gathered from the query
 * survive whichever row wins. The returned entry points into this table, so the table must outlive
 * it.
 */
#include "route_table.h"

#include <QUrlQuery>

RouteTable::RouteTable(QList<RouteEntry> routes, RouteEntry unknownRoute)
    : m_routes(std::move(routes)), m_unknown(std::move(unknownRoute))
{
}

bool RouteTable::matchPattern(const QStringList &pattern, const QStringList &segments, QVariantMap &parameters)
{
    if (segments.size() > pattern.size())
        return false;
    // Collected apart so that a pattern failing halfway leaves nothing in the caller's map.
    QVariantMap found;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString &part = pattern.at(i);
        const bool isParameter = part.startsWith(u':');
        // Pattern "/word/:id" against "/word" runs out of segments at i = 2, so id becomes "".
        if (i >= segments.size()) {
            if (!isParameter)
                return false;
            found.insert(part.mid(1), QString());
            continue;
        }
        if (isParameter)
            found.insert(part.mid(1), QUrl::fromPercentEncoding(segments.at(i).toUtf8()));
        else if (part != segments.at(i))
            return false;
    }
    parameters.insert(found);
    return true;
}

RouteMatch RouteTable::match(const QString &name) const
{
    RouteMatch result;
    QString path = name;
    const qsizetype queryStart = name.indexOf(u'?');
    if (queryStart >= 0) {
        path = name.left(queryStart);
        QString query = name.mid(queryStart + 1);
        query.truncate(query.indexOf(u'#') >= 0 ? query.indexOf(u'#') : query.size());
        const auto items = QUrlQuery(query).queryItems(QUrl::FullyDecoded);
        for (const auto &[key, value] : items)
            result.parameters.insert(key, value);
    }
    // "/word//" becomes "/word"; the size test keeps a lone "/" intact.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    result.path = path;

    for (const RouteEntry &entry : m_routes) {
        if (entry.name == path) {
            result.entry = &entry;
            return result;
        }
    }
    const QStringList segments = path.split(u'/');
    for (const RouteEntry &entry : m_routes) {
        if (!entry.name.contains(u':'))
            continue;
        if (matchPattern(entry.name.split(u'/'), segments, result.parameters)) {
            result.entry = &entry;
            return result;
        }
    }
    result.entry = &m_unknown;
    // Opening the unknown row by its own name is not flagged as unknown.
    result.unknown = path != m_unknown.name;
    return result;
}
