#pragma once

#include "framework/result.h"

#include <QCoroTask>

// Start-up: the registration of every app-wide service that the descriptors
// bring, phase by phase in the order of their StartupSlot.
class Startup
{
public:
    // The core registration, then the non-critical one queued; never fails.
    static QCoro::Task<> init();
    // Stops at the first failing step; later rows stay unregistered.
    static QCoro::Task<Status> initCoreServices();
    // Queues the non-critical registration and returns at once.
    static void initNonCriticalServices();
    static void initPerformanceMonitoring();
    // The services bound when the application root is built.
    static void registerRootServices();

private:
    static void registerNonCriticalServices();
};
