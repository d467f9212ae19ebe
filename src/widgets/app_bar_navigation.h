#pragma once

#include <QString>

#include <functional>

// How the standard app bars go back. The navigation layer installs its own
// functions when the root is built; until then a back arrow only logs.
struct AppBarNavigation
{
    std::function<bool()> canGoBack;
    std::function<void()> back;
    // Replaces the whole page stack with a route.
    std::function<void(const QString &route)> replaceAllWith;

    static AppBarNavigation &current();
    static void install(AppBarNavigation navigation);
};
