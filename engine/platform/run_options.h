#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ads/stand_in_ads_mode.h"
#include "engine/input/input_state.h"

namespace eng {

// Ranges of the numeric options; together they keep a timed run's frame count (seconds / dt)
// far inside 64 bits, so every run ends.
inline constexpr float kMinFrameTime = 0.0001f;    // --dt, seconds
inline constexpr float kMaxFrameTime = 1.0f;       // --dt, seconds
inline constexpr double kMaxRunSeconds = 1000000;  // --seconds, about 11.5 days of game time

// The game's command line; the window build and the headless runner share it.
struct RunOptions {
    bool headless = false;
    bool help = false;
    std::string script;            // automation script file, empty: none
    std::optional<uint64_t> seed;  // unset: 1 when headless, clock-based in a window
    float dt = 1.0f / 60.0f;       // fixed frame time of the headless runner, seconds
    std::string data_dir;          // settings folder, empty: the per-user default
    std::string assets_dir;        // designer content, empty: the built-in location
    int scene = 0;                 // start scene index
    std::optional<double> seconds; // stop after this much game time
    std::string screenshot;        // write a PNG of the last frame to this file on exit
    int width = 1280;              // --size WxH: the window (or offscreen surface) and, headless,
    int height = 720;              // the screen the interface lays out on
    bool show_fps = false;         // turn the game's frame-rate label on (a remembered setting)
    StandInAdsMode ads = StandInAdsMode::Ready;  // what the stand-in video service does
    SafeInsets safe_insets;        // --safe-insets L,T,R,B: a display cut-out to lay out around
    bool stats = false;            // print frame rate and drawing work once a second
};

// Parses argv. Returns false with a one-line reason in `error` for unknown options, missing or
// malformed values and out-of-range numbers.
bool parse_run_options(int argc, const char* const* argv, RunOptions& out, std::string& error);
const char* run_options_help();

}  // namespace eng
