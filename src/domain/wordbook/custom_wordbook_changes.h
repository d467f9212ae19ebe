#pragma once

#include <QString>

class ObservableBool;

// "custom_wordbook_changed": an app-wide flag, registered at start-up, that
// is raised after a custom word book was created, edited or given words.
// Its watchers take every raise (ObservableBool::raised) and reset nothing,
// so none hides a raise from another and a watcher that started before the
// first raise hears it.
namespace CustomWordbookChanges {

inline constexpr const char *flagTag = "custom_wordbook_changed";

// The registered flag; nullptr when start-up did not register it.
ObservableBool *flag();
// Raises it; false (and a log line) when it is not registered.
bool raise();

} // namespace CustomWordbookChanges
