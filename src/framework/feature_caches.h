#pragma once

#include "framework/feature.h"

#include <QList>

#include <optional>

// The caches the features keep, for the program's cache clearing, which
// reaches no feature by name. The app installs the descriptors' hooks.
class FeatureCaches
{
public:
    static void install(QList<CacheHook> hooks);
    // Runs every hook of `cache` in feature order. Nothing when no hook had
    // anything to clear; else the first failure, or success.
    static std::optional<Status> clear(const QString &cache);
};
