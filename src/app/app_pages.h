#pragma once

#include "framework/route_table.h"

// The route table of the program, built at its first use and never changed.
// A route whose page is not built yet shows the shared placeholder page, which
// names the page; its binding registers what the page's controllers need.
class AppPages
{
public:
    static const QList<RouteEntry> &pages();
    // The page of every name that matches no route.
    static const RouteEntry &unknownRoute();
    static RouteTable table();

    static constexpr const char *notFound = "/404";
};
