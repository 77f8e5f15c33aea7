#include "desktop/MemoryPolicy.h"

// Any C library header says which C library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hexstars::desktop {

void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    // The GL driver's blocks below that size come and go dozens of times a frame; handing the
    // heap's top back after each free made every frame pay a system call and fresh page faults
    // for each of them. Up to this much stays; a change of scene still gives it all back.
    constexpr int kKeptTop = 4 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeptTop);
#endif
}

void returnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace hexstars::desktop
