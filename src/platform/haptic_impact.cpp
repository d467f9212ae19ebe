/*
 * Forwards each impact to the one installed watcher, held in a function-local static, and does
 * nothing while none is set.
 */
#include "haptic_impact.h"

namespace {
HapticImpact::Watcher &hapticImpactWatcher()
{
    static HapticImpact::Watcher watcher;
    return watcher;
}
} // namespace

namespace HapticImpact {

void impact(Strength strength)
{
    if (const Watcher &watcher = hapticImpactWatcher())
        watcher(strength);
}

void setWatcher(Watcher watcher)
{
    hapticImpactWatcher() = std::move(watcher);
}

} // namespace HapticImpact
