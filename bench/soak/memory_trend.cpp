/*
 * Reads the process's memory figures and fits a straight line through samples of them, updating
 * running sums in add() so that the slope needs no stored samples.
 */
#include "bench/soak/memory_trend.h"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

long MemoryTrend::resident_kb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            if (std::sscanf(line + 6, "%ld", &kb) != 1) kb = -1;
            break;
        }
    std::fclose(f);
    return kb;
}

long MemoryTrend::heap_in_use_kb() {
#if defined(__GLIBC__)
    struct mallinfo2 info = mallinfo2();
    // Blocks malloc maps separately are counted in hblkhd, not uordblks.
    return long((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

void MemoryTrend::add(double real_minutes, long kb) {
    if (kb < 0) return;
    if (n_ == 0) first_kb_ = kb;
    last_kb_ = kb;
    double t = real_minutes, k = double(kb - first_kb_);
    ++n_;
    st_ += t;
    sk_ += k;
    stt_ += t * t;
    stk_ += t * k;
}

double MemoryTrend::slope_kb_per_minute() const {
    double n = double(n_);
    // Zero when all times are equal. Samples (0, 100), (1, 110), (2, 120) give 6, and a slope of
    // 60 / 6 = 10.
    double spread = n * stt_ - st_ * st_;
    return n_ >= 2 && spread > 1e-12 ? (n * stk_ - st_ * sk_) / spread : 0.0;
}
