#include "bench/soak/memory_trend.h"

#include <cstdio>
#include <cstring>

long MemoryTrend::resident_kb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            std::sscanf(line + 6, "%ld", &kb);
            break;
        }
    std::fclose(f);
    return kb;
}

void MemoryTrend::add(double real_minutes, long kb) {
    if (kb >= 0) points_.push_back({real_minutes, kb});
}

double MemoryTrend::slope_kb_per_minute() const {
    size_t n = points_.size();
    if (n < 2) return 0.0;
    double mean_t = 0, mean_kb = 0;
    for (const Point& p : points_) {
        mean_t += p.minutes;
        mean_kb += double(p.kb);
    }
    mean_t /= double(n);
    mean_kb /= double(n);
    // Centred sums: the raw sums of squares of hour-long runs in KB lose digits.
    double stt = 0, stk = 0;
    for (const Point& p : points_) {
        stt += (p.minutes - mean_t) * (p.minutes - mean_t);
        stk += (p.minutes - mean_t) * (double(p.kb) - mean_kb);
    }
    return stt > 0 ? stk / stt : 0.0;
}
