#include "memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QList>

namespace {
QList<std::function<void()>> &releases()
{
    static QList<std::function<void()>> added;
    return added;
}
} // namespace

void MemoryRelease::addRelease(std::function<void()> release)
{
    releases().append(std::move(release));
}

void MemoryRelease::releaseAll()
{
    for (const std::function<void()> &release : std::as_const(releases()))
        release();
    returnFreeHeap();
}

void MemoryRelease::returnFreeHeap()
{
#if defined(__GLIBC__)
    // glibc keeps what pages free in the middle of its heap until told.
    malloc_trim(0);
#endif
}
