// Freed heap memory given back to the system.

#include "platform/heap.hpp"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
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

struct HeapMode {
    const char* name;
    void (*enter)();
    bool largeBlocksMappedApart;
};

void PrintTo(const HeapMode& mode, std::ostream* out) {
    *out << mode.name;
}

class HeapModes : public ::testing::TestWithParam<HeapMode> {
  protected:
    void SetUp() override {
#if defined(KELVORAN_OWN_ALLOCATOR) || !defined(__GLIBC__)
        GTEST_SKIP() << "the sanitizers' allocator keeps freed memory its own way";
#endif
    }
    // Runs check in a process of its own after entering the mode: the thresholds hold for the
    // whole process.
    void expectInOwnProcess(bool (*check)(const HeapMode&)) const {
        const HeapMode mode = GetParam();
        EXPECT_EXIT(
            {
                mode.enter();
                std::exit(check(mode) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << mode.name;
    }
};

#if defined(__GLIBC__)
// After a 4 MB block was freed, a block of 512 KB is cut from the heap while loading (reusing
// resident pages) and mapped apart while running (glibc's own rule would cut it from the heap,
// where the free space it leaves stays resident).
TEST_P(HeapModes, ALargeBlockAfterALargerOneWasFreed) {
    expectInOwnProcess([](const HeapMode& mode) {
        // Volatile, so that the compiler keeps each pair of malloc and free.
        void* volatile large = std::malloc(4 * 1024 * 1024);
        std::free(large);
        const std::size_t mapped = mallinfo2().hblks;
        void* volatile block = std::malloc(512 * 1024);
        const bool apart = mallinfo2().hblks == mapped + 1;
        std::free(block);
        return apart == mode.largeBlocksMappedApart;
    });
}

// A megabyte of 64 KB blocks freed at the heap's top stays with the heap: giving it back and
// taking it again every frame halves the software renderer's frame rate.
TEST_P(HeapModes, BlocksFreedEachFrameAtTheTopStayWithTheHeap) {
    expectInOwnProcess([](const HeapMode&) {
        std::vector<void*> blocks(16);
        for (void*& block : blocks) {
            block = std::malloc(64 * 1024);
            std::memset(block, 1, 64 * 1024);
        }
        const void* top = sbrk(0);
        for (void* block : blocks) std::free(block);
        return sbrk(0) == top;
    });
}
#endif

INSTANTIATE_TEST_SUITE_P(Heap, HeapModes,
                         // A reload comes after the running mode: loading must undo it.
                         ::testing::Values(HeapMode{"loading",
                                                    [] {
                                                        platform::heapForRunning();
                                                        platform::heapForLoading();
                                                    },
                                                    false},
                                           HeapMode{"running", &platform::heapForRunning, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
