#pragma once

#include "framework/feature.h"
#include "framework/result.h"

#include <QList>

#include <QCoroTask>

// Start-up: the registration of every app-wide service that the descriptors
// bring, phase by phase in the order of their StartupSlot.
class Startup
{
public:
    // The core registration, then the non-critical one queued. A failed core
    // step is logged and returned; the non-critical registration then never
    // runs.
    static QCoro::Task<Status> init();
    // Stops at the first failing step; later rows stay unregistered.
    static QCoro::Task<Status> initCoreServices();
    // Queues the non-critical registration and returns at once.
    static void initNonCriticalServices();
    static void initPerformanceMonitoring();
    // The services bound when the application root is built.
    static void registerRootServices();
    // The non-critical registration over `services`: a failing step is
    // logged and ends it, the performance step after the last one.
    static QCoro::Task<> runNonCriticalServices(QList<AppService> services);

private:
    static void registerNonCriticalServices();
};
