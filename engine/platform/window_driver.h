#pragma once
#include <optional>
#include <string>

namespace eng {

class Engine;
class GlRenderer;
class ScriptRunner;
class SdlWindow;

// The frame loop of the window build: events, one frame of the world (the renderer draws in
// frame_end), then present. Without a script frames take their real duration; with one they
// take `script_dt` each, so a scripted run and its screenshots are the same every time.
class WindowDriver {
public:
    struct Def {
        float script_dt = 1.0f / 60.0f;
        std::optional<double> seconds;  // stop after this much game time
        std::string screenshot;         // PNG of the last frame, written on the way out
        bool stats = false;             // a FrameStatsReport line on stdout once a second
    };

    // Returns the process exit code.
    int run(Engine& engine, SdlWindow& window, GlRenderer& renderer, ScriptRunner* script, const Def& def);
};

}  // namespace eng
