#include "performance_config.h"

#include "framework/memory_release.h"

#include <QPixmapCache>

PerformanceConfig &PerformanceConfig::instance()
{
    static PerformanceConfig config;
    return config;
}

void PerformanceConfig::configureForDevice()
{
    // setCacheLimit counts in kilobytes, so the byte figure is divided by 1024.
    QPixmapCache::setCacheLimit(int(MemoryRelease::pixmapCacheBytes / 1024));
}
