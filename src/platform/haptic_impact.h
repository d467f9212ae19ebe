#pragma once

#include <functional>

// The platform's own impact feedback, made whatever the app's haptics
// setting. A desktop has no actuator, so an impact does nothing; a watcher
// (tests, a future device layer) sees every one.
namespace HapticImpact {

// `selection`: the click of a changed selection.
enum class Strength { light, medium, heavy, selection };

void impact(Strength strength);

using Watcher = std::function<void(Strength)>;
// One watcher at a time; an empty one stops watching.
void setWatcher(Watcher watcher);

} // namespace HapticImpact
