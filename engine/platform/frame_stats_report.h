#pragma once
#include <optional>
#include <string>

namespace eng {

// What --stats prints: once a second of real time, the frames per second and milliseconds per
// frame over that second, with the renderer's work per frame averaged over it. Kept apart from
// the frame loop so the arithmetic can be checked without a window.
class FrameStatsReport {
public:
    struct Frame {
        int draw_calls = 0;
        int triangles = 0;
        int state_changes = 0;
    };

    // Counts one drawn frame that ended at `now` (seconds on any steady clock). Returns the
    // line to print when at least a second has passed since the last line (or the first frame).
    std::optional<std::string> add(double now, const Frame& frame);

private:
    bool started_ = false;
    double since_ = 0.0;
    long frames_ = 0;
    long long draw_calls_ = 0, triangles_ = 0, state_changes_ = 0;
};

}  // namespace eng
