#pragma once

#include <QtGlobal>

// Memory that a closed page leaves free goes back to the system: the
// navigation asks for it once no page has closed for `afterClosingMs`.
namespace MemoryRelease {
inline constexpr qint64 afterClosingMs = 500;

// What the program's caches in memory may hold, in bytes; past it the
// least recently used entry goes first.
// Decoded pictures shown by the program's own items (QPixmapCache).
inline constexpr qsizetype pixmapCacheBytes = 25 * 1024 * 1024;
// Painted pictures that no item shows any more: about one window's
// background and a page's card shadows.
inline constexpr qsizetype recentPicturesBytes = 8 * 1024 * 1024;

// The allocator's free pages back to the system (no-op where the allocator
// cannot).
void returnFreeHeap();
} // namespace MemoryRelease
