#pragma once

#include "framework/result.h"

#include <QCoroTask>
#include <QString>

// Start-up: the package texts that requests, the update check and the pages
// read, and the registration of every app-wide service in the order of
// StartupSlot. The functions are defined in src/app/global.cpp, the one
// place that knows every feature; nothing below the app calls them.
class Global
{
public:
    static inline QString packageName;
    static inline QString versionName;
    static inline QString buildNumber;

    // The core registration, then the non-critical one queued; never fails.
    static QCoro::Task<> init();
    // Stops at the first failing step; later rows stay unregistered.
    static QCoro::Task<Status> initCoreServices();
    // Queues the non-critical registration and returns at once.
    static void initNonCriticalServices();
    static void initPackageInfo();
    static void initPerformanceMonitoring();
    // The services bound when the application root is built.
    static void registerRootServices();

    static constexpr const char *learningCompletedTag = "learning_completed";

private:
    static void registerNonCriticalServices();
};
