/*
 * Gathers the services, session hooks and caches that the features in all() declare into flat
 * lists, then returns them or hands them over in one call.
 */
#include "app_features.h"

#include "base/session/session_events.h"
#include "framework/feature_caches.h"

#include <algorithm>

QList<AppService> AppFeatures::servicesInOrder()
{
    QList<AppService> services;
    for (const Feature &feature : all())
        services.append(feature.services);
    // Stable, so services with equal slots keep the order of all(): slots 2, 1, 2 become 1, then
    // the two 2s as they stood.
    std::stable_sort(services.begin(), services.end(),
                     [](const AppService &a, const AppService &b) { return a.slot < b.slot; });
    return services;
}

void AppFeatures::installSessionHooks()
{
    QList<SessionEvents::SignInHook> signIn;
    QList<SessionEvents::SignOutHook> signOut;
    for (const Feature &feature : all()) {
        if (feature.onSignIn)
            signIn.append(feature.onSignIn);
        if (feature.onSignOut)
            signOut.append(feature.onSignOut);
    }
    SessionEvents::instance()->setHooks(std::move(signIn), std::move(signOut));
}

void AppFeatures::installCacheHooks()
{
    QList<CacheHook> hooks;
    for (const Feature &feature : all())
        hooks.append(feature.caches);
    FeatureCaches::install(std::move(hooks));
}
