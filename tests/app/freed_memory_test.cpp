#include "app/freed_memory.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = false;  // the sanitizer's allocator ignores the settings
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = false;
#else
constexpr bool kOwnAllocator = true;
#endif
#else
constexpr bool kOwnAllocator = true;
#endif

// A block of several MiB, freed, stays with the process as free heap memory for the next
// allocation, instead of going back to the system (where the next one would fault its pages in
// anew). Runs in a process of its own, as every test here.
TEST(FreedMemory, ABigBlockFreedStaysForTheNextAllocation) {
#if defined(__GLIBC__)
    if (!kOwnAllocator) GTEST_SKIP() << "not the C library's allocator";
    rastrix::keepFreedMemory();
    constexpr std::size_t kBlock = std::size_t{8} << 20;
    const std::size_t freeBefore = mallinfo2().fordblks;
    void* volatile block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    static_cast<char*>(block)[kBlock - 1] = 1;
    std::free(block);
    EXPECT_GE(mallinfo2().fordblks, freeBefore + kBlock);
#else
    GTEST_SKIP() << "settings for the GNU C library's allocator";
#endif
}

}  // namespace
