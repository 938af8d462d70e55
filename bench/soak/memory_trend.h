#pragma once
#include <cstddef>

// Resident memory of this process over a long run, and whether it keeps growing: the slope of
// a least-squares line through (real minutes, KB) samples. Kept as running sums, so sampling
// allocates nothing and cannot add to what it measures.
class MemoryTrend {
public:
    // VmRSS of this process in KB, from /proc/self/status; -1 when it cannot be read.
    static long resident_kb();
    // Heap memory in live allocations in KB (glibc's mallinfo2); -1 where the allocator does not
    // say. Beside the resident size it tells a leak (this grows too) from pages the allocator
    // keeps (only the resident size grows).
    static long heap_in_use_kb();

    void add(double real_minutes, long kb);

    size_t samples() const { return n_; }
    long first_kb() const { return n_ ? first_kb_ : -1; }
    long last_kb() const { return n_ ? last_kb_ : -1; }
    // KB per real minute; 0 until two samples at different times exist.
    double slope_kb_per_minute() const;

private:
    size_t n_ = 0;
    long first_kb_ = 0;
    long last_kb_ = 0;
    // Sums of t, k, t*t and t*k, with k taken from the first sample so an hour of samples keeps
    // its digits.
    double st_ = 0, sk_ = 0, stt_ = 0, stk_ = 0;
};
