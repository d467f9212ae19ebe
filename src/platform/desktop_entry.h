#pragma once

#include <QString>

// The program's desktop entry (assets/desktop/queyan.desktop), which the
// launcher badge and the notifications name so the desktop ties them to the
// program's icon.
namespace DesktopEntry {
// The entry's name without ".desktop".
QString name();
// Its id as the launcher-entry signal spells it: "application://queyan.desktop".
QString applicationUri();
} // namespace DesktopEntry
