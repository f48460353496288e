// Freed heap memory given back to the system.

#include "platform/heap.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KELVORAN_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KELVORAN_OWN_ALLOCATOR 1
#endif
#endif

long residentAnonymousKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("RssAnon:", 0) == 0) return std::atol(line.c_str() + 8);
    return -1;
}

// 64 MB in small blocks (below the size the allocator maps on its own), all freed except the
// last one, which keeps the freed space from being the heap's top: free() alone leaves it
// resident, releasing gives it back.
TEST(Heap, FreedMemoryBelowABlockInUseIsGivenBackToTheSystem) {
#if defined(KELVORAN_OWN_ALLOCATOR) || !defined(__GLIBC__)
    GTEST_SKIP() << "the sanitizers' allocator keeps freed memory its own way";
#else
    constexpr std::size_t kBlock = 16 * 1024, kCount = 4096;
    std::vector<char*> blocks(kCount);
    for (auto& block : blocks) {
        block = static_cast<char*>(std::malloc(kBlock));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, kBlock); // resident
    }
    for (std::size_t i = 0; i + 1 < kCount; ++i)
        std::free(blocks[i]);
    const long beforeKb = residentAnonymousKb();
    platform::releaseFreeHeapMemory();
    const long afterKb = residentAnonymousKb();
    std::free(blocks.back());
    ASSERT_GT(beforeKb, 0);
    EXPECT_LT(afterKb, beforeKb - 32 * 1024) << "at least half of the 64 MB freed is no longer resident";
#endif
}

} // namespace
