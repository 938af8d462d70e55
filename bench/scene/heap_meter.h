#pragma once
// Heap figures for the scene benchmarks: every benchmark binary that links heap_meter.cpp counts
// the bytes its operator new hands out (the blocks' usable sizes, as the allocator sees them).
// Blocks from malloc itself (C libraries) are not counted; the scene code allocates through new.
#include <cstddef>

namespace scene_bench {

struct HeapMeter {
    // Bytes in use now, and the most in use since the last reset_peak().
    static size_t in_use();
    static size_t peak();
    // Starts a new peak from what is in use now.
    static void reset_peak();
};

inline double megabytes(size_t bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

}  // namespace scene_bench
