#include "memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void MemoryRelease::returnFreeHeap()
{
#if defined(__GLIBC__)
    // glibc keeps what pages free in the middle of its heap until told.
    malloc_trim(0);
#endif
}
