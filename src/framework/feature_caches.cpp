/*
 * Keeps one static list of hooks, replaced whole by install, and folds the outcomes of those
 * matching a cache name into one.
 */
#include "feature_caches.h"

namespace {
QList<CacheHook> &installedCacheHooks()
{
    static QList<CacheHook> hooks;
    return hooks;
}
} // namespace

void FeatureCaches::install(QList<CacheHook> hooks)
{
    installedCacheHooks() = std::move(hooks);
}

std::optional<Status> FeatureCaches::clear(const QString &cache)
{
    // Copied: a hook may install others (a test, a second app root).
    const QList<CacheHook> hooks = installedCacheHooks();
    std::optional<Status> outcome;
    for (const CacheHook &hook : hooks) {
        if (hook.cache != cache || !hook.clear)
            continue;
        const std::optional<Status> cleared = hook.clear();
        // Only a failure replaces a success: nothing, success, failure A, failure B gives failure
        // A.
        if (cleared && (!outcome || (*outcome && !*cleared)))
            outcome = cleared;
    }
    return outcome;
}
