#pragma once

#include <QtGlobal>

// Memory that a closed page leaves free goes back to the system: the
// navigation asks for it once no page has closed for `afterClosingMs`.
namespace MemoryRelease {
inline constexpr qint64 afterClosingMs = 500;

// The allocator's free pages back to the system (no-op where the allocator
// cannot).
void returnFreeHeap();
} // namespace MemoryRelease
