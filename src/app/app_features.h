#pragma once

#include "framework/feature.h"

#include <QList>

// Every feature of the program, in the order src/app/CMakeLists.txt lists them,
// and the app-wide services of the shared floors. The route table, the
// start-up registration, the home tabs and the session hooks are read from here.
class AppFeatures
{
public:
    static const QList<Feature> &all();
    // The services that the shared floors bring (the store, the session, speech...).
    static QList<AppService> coreServices();
    // Every service, in start-up order: coreServices() and the features' ones.
    static QList<AppService> servicesInOrder();
    // Hands the features' sign-in and sign-out hooks to the session.
    static void installSessionHooks();
};
