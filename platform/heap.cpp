#include "platform/heap.hpp"

#include <cstdlib> // defines __GLIBC__ under the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {
constexpr int kMappedApartFrom = 256 * 1024;
constexpr int kKeptAtTop = 2 * 1024 * 1024;
} // namespace

void configureHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMappedApartFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
#endif
}

void releaseFreeHeapMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
