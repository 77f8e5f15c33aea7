#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hexstars::desktop {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedAllocator = true;
#else
constexpr bool kSanitizedAllocator = false;
#endif
#else
constexpr bool kSanitizedAllocator = false;
#endif

void* touchedBlock(std::size_t bytes) {
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    for (std::size_t at = 0; at < bytes; at += 4096) block[at] = 1;
    return const_cast<char*>(block);
}

// glibc on its own would serve the megabyte from the heap once the larger block was freed (its
// threshold rises to that block's size), and keep the heap's pages after the free.
TEST(MemoryPolicy, AMegabyteBlockHasItsOwnMappingAfterALargerOneIsFreed) {
#if defined(__GLIBC__)
    if (kSanitizedAllocator) GTEST_SKIP() << "the sanitizer's allocator replaces glibc's";
    keepLargeBlocksMapped();
    std::free(touchedBlock(8u << 20));
    void* block = touchedBlock(1u << 20);
    const struct mallinfo2 info = mallinfo2();
    EXPECT_GE(info.hblkhd, 1u << 20) << "the block came from the heap";
    std::free(block);
    returnFreePages();
#else
    GTEST_SKIP() << "only glibc's allocator is tuned";
#endif
}

// Blocks below the mapping threshold that are freed at the heap's top stay there for the next
// ones: glibc on its own would hand back all but 128 KB after each free.
TEST(MemoryPolicy, FreedSmallBlocksAtTheHeapsTopAreKeptForTheNextOnes) {
#if defined(__GLIBC__)
    if (kSanitizedAllocator) GTEST_SKIP() << "the sanitizer's allocator replaces glibc's";
    keepLargeBlocksMapped();
    constexpr std::size_t kBlock = 100u << 10;
    void* blocks[4];
    for (void*& block : blocks) block = touchedBlock(kBlock);
    for (int i = 3; i >= 0; --i) std::free(blocks[i]);
    EXPECT_GE(mallinfo2().keepcost, 3 * kBlock) << "the heap's top was handed back after the frees";
    returnFreePages();
#else
    GTEST_SKIP() << "only glibc's allocator is tuned";
#endif
}

}  // namespace
}  // namespace hexstars::desktop
