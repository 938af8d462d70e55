/*
 * Replaces the global operator new and delete so the bytes in live blocks and their peak can be
 * read during a benchmark. The new forms go through counted() and the delete forms through
 * uncounted(), which share two atomic totals. Reset the peak before the measured work and read it
 * after.
 */
#include "bench/scene/heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace scene_bench {

namespace {

std::atomic<size_t> g_in_use{0};
std::atomic<size_t> g_peak{0};

void* counted(size_t size) {
    // malloc(0) may return null, which the next line would take for exhaustion, so one byte is
    // asked for.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    // fetch_add returns the total before this block, hence the second addition.
    const size_t now = g_in_use.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) +
                       malloc_usable_size(p);
    size_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak: with now 500, if another thread stores 600 first, the loop
    // ends.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}

void uncounted(void* p) {
    if (!p) return;
    // The size must be read before the free, and by the same measure counted() added.
    g_in_use.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

size_t HeapMeter::in_use() {
    return g_in_use.load(std::memory_order_relaxed);
}

size_t HeapMeter::peak() {
    return g_peak.load(std::memory_order_relaxed);
}

void HeapMeter::reset_peak() {
    g_peak.store(in_use(), std::memory_order_relaxed);
}

}  // namespace scene_bench

// Aligned forms are left to the library: nothing in the scene code over-aligns.
void* operator new(size_t size) {
    return scene_bench::counted(size);
}
void* operator new[](size_t size) {
    return scene_bench::counted(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would terminate the program.
    try {
        return scene_bench::counted(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return scene_bench::counted(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    scene_bench::uncounted(p);
}
void operator delete[](void* p) noexcept {
    scene_bench::uncounted(p);
}
void operator delete(void* p, size_t) noexcept {
    scene_bench::uncounted(p);
}
void operator delete[](void* p, size_t) noexcept {
    scene_bench::uncounted(p);
}
