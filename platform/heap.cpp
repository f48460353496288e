#include "platform/heap.hpp"

#include <cstdlib> // defines __GLIBC__ under the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// glibc's largest threshold on 64-bit systems.
constexpr int kLoadingMappedApartFrom = 32 * 1024 * 1024;
constexpr int kRunningMappedApartFrom = 256 * 1024;
constexpr int kKeptAtTop = 2 * 1024 * 1024;

void setThresholds([[maybe_unused]] int mappedApartFrom) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, mappedApartFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
#endif
}

} // namespace

void heapForLoading() {
    setThresholds(kLoadingMappedApartFrom);
}

void heapForRunning() {
    setThresholds(kRunningMappedApartFrom);
}

void releaseFreeHeapMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
