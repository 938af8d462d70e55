// Freed heap goes back to the system when asked, which a scene change does.
#include "engine/core/free_heap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/kit/emulation.h"

namespace {

// Anonymous resident memory of this process in KB (heap pages among it), -1 if unreadable.
long resident_anon_kb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "RssAnon:", 8) == 0) {
            if (std::sscanf(line + 8, "%ld", &kb) != 1) kb = -1;
            break;
        }
    std::fclose(f);
    return kb;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = false;  // the sanitizer's heap, not the C library's
#elif defined(__GLIBC__)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(FreeHeap, PagesFreedAmongLiveBlocksLeaveTheResidentSet) {
    if (!kOwnAllocator || kit::emulated())
        GTEST_SKIP() << "needs glibc's allocator on a native run";
    // Blocks below the allocator's mmap size, each followed by a small live one, as a scene's
    // objects lie among the game's long-lived ones: freeing them leaves holes, not a free top,
    // which glibc keeps resident on its own.
    constexpr size_t kBlocks = 2048, kBlockBytes = 16 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks, pins;
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlockBytes]);
        std::memset(blocks.back().get(), int(i), kBlockBytes);
        pins.emplace_back(new char[32]);
    }
    blocks.clear();
    const long before = resident_anon_kb();
    ASSERT_GT(before, 0);
    eng::release_free_heap();
    const long after = resident_anon_kb();
    // 32 MB were freed; at least half of it leaves the resident set (the pages each hole spans
    // whole, less what the allocator's own bookkeeping keeps).
    EXPECT_LT(after, before - long(kBlocks * kBlockBytes / 1024 / 2))
        << "resident before " << before << " KB, after " << after << " KB";
    EXPECT_EQ(pins.size(), kBlocks);
}

TEST(FreeHeap, ReleasingWithNothingFreeLeavesLiveBlocksIntact) {
    std::vector<std::vector<int>> live;
    for (int i = 0; i < 1000; ++i) live.emplace_back(100, i);
    eng::release_free_heap();
    eng::release_free_heap();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(live[size_t(i)].size(), 100u);
        EXPECT_EQ(live[size_t(i)].front(), i);
        EXPECT_EQ(live[size_t(i)].back(), i);
    }
}

}  // namespace
