#pragma once

#include <QString>

// The Chinese title of every route's page, as its app bar reads it: one table
// for the whole route table. The placeholder page shows it until the page is
// built. Empty for a name that is no route of the table.
class RouteTitles
{
public:
    static QString of(const QString &routeName);
};
