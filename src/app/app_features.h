#pragma once

#include "framework/feature.h"

#include <QList>

// Every descriptor of the program: the shared floors' and the domains' (bottom
// up), then the features' in the order src/app/CMakeLists.txt lists them. The
// route table, the start-up registration, the home tabs, the session hooks
// and the cache hooks are read from here.
class AppFeatures
{
public:
    static const QList<Feature> &all();
    // Every service, in start-up order.
    static QList<AppService> servicesInOrder();
    // Hands the features' sign-in and sign-out hooks to the session.
    static void installSessionHooks();
    // Hands the features' cache hooks to the cache clearing.
    static void installCacheHooks();
};
