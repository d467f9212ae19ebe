#pragma once

#include <QtGlobal>

#include <functional>

// Memory that a closed page leaves free goes back to the system: the
// navigation asks for it once no page has closed for `afterClosingMs`.
namespace MemoryRelease {
inline constexpr qint64 afterClosingMs = 500;

// The allocator's free pages back to the system (no-op where the allocator
// cannot).
void returnFreeHeap();
// What else can give memory back at that moment (the web engine, once idle);
// run before the allocator's pages.
void addRelease(std::function<void()> release);
// The added releases, then the allocator's.
void releaseAll();
} // namespace MemoryRelease
