#pragma once

#include "framework/result.h"

#include <QCoroTask>
#include <QString>

// Start-up: the registration of every app-wide service in a fixed order.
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

    static constexpr const char *learningCompletedTag = "learning_completed";

private:
    static void registerNonCriticalServices();
};
