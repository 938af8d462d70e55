#pragma once
#include <cstddef>
#include <vector>

// Resident memory of this process over a long run, and whether it keeps growing: the slope of
// a least-squares line through (real minutes, KB) samples.
class MemoryTrend {
public:
    // VmRSS of this process in KB, from /proc/self/status; -1 when it cannot be read.
    static long resident_kb();

    void add(double real_minutes, long kb);

    size_t samples() const { return points_.size(); }
    long first_kb() const { return points_.empty() ? -1 : points_.front().kb; }
    long last_kb() const { return points_.empty() ? -1 : points_.back().kb; }
    // KB per real minute; 0 until two samples at different times exist.
    double slope_kb_per_minute() const;

private:
    struct Point {
        double minutes;
        long kb;
    };
    std::vector<Point> points_;
};
