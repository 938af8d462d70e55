/*
 * Averages frame rate and render work over spans of at least one second, using the caller's clock.
 */
#include "engine/platform/frame_stats_report.h"

#include <cstdio>

namespace eng {

std::optional<std::string> FrameStatsReport::add(double now, const Frame& frame) {
    if (!started_) {
        // The first frame only starts the clock: its time includes loading.
        started_ = true;
        since_ = now;
        return std::nullopt;
    }
    ++frames_;
    draw_calls_ += frame.draw_calls;
    triangles_ += frame.triangles;
    state_changes_ += frame.state_changes;
    const double span = now - since_;
    if (span < 1.0) return std::nullopt;
    // The span may exceed a second, so rates divide by its real length: 60 frames in 1.2 s give
    // 50.0 fps and 20.00 ms.
    const double n = static_cast<double>(frames_);
    char line[160];
    std::snprintf(line, sizeof line,
                  "stats: %.1f fps %.2f ms/frame, per frame %.0f draw calls %.0f triangles "
                  "%.0f state changes",
                  n / span, 1000.0 * span / n, draw_calls_ / n, triangles_ / n, state_changes_ / n);
    // The next span starts here, so spans neither overlap nor leave gaps.
    since_ = now;
    frames_ = 0;
    draw_calls_ = triangles_ = state_changes_ = 0;
    return std::string(line);
}

}  // namespace eng
