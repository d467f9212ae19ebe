#include "performance_config.h"

#include <QPixmapCache>

PerformanceConfig &PerformanceConfig::instance()
{
    static PerformanceConfig config;
    return config;
}

void PerformanceConfig::configureForDevice()
{
    // Qt bounds its pixmap cache by size only; the byte limit is the binding one.
    QPixmapCache::setCacheLimit(imageCacheBytes / 1024);
}
