#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "bench/soak/memory_trend.h"
#include "engine/platform/engine.h"

// The whole game, headless, as a player's run has it (the game's systems, the real scenes, a
// fresh data folder), with the means a player has to touch it: taps and keys go through the
// automation runner and the headless frame loop, exactly as a QA script's do.
//
// Resident memory is read once at the splash, then sampled once every game minute (3600 frames
// at 60 per second) from the end of the warm-up on: the first course load alone takes the
// process from some 16 MB to 30 or more, and the first sight of each course's pieces adds
// more, which would swamp the slope of a short run.
class SoakSession {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit SoakSession(uint64_t seed);
    ~SoakSession();
    SoakSession(const SoakSession&) = delete;
    SoakSession& operator=(const SoakSession&) = delete;

    // Loads the splash scene; false after a content error (logged).
    bool start();

    eng::World& world() { return engine_.world(); }
    eng::Log& log() { return engine_.log(); }

    // One frame of game time.
    void frame();
    // Frames until `done` holds (checked before each frame) or `seconds` of game time pass.
    bool wait_for(const std::function<bool()>& done, double seconds);
    void wait(double seconds);

    // Whether `name` is an active interface object a tap can reach.
    bool on_screen(std::string_view name);
    // Waits up to `seconds` for `name` to be on screen, then taps it.
    bool tap(std::string_view name, double seconds);
    // The key is released this frame (`Escape` is the phone's back key).
    bool key(std::string_view name);

    // A content error stopped the game, or a script line failed (both logged).
    bool broken() const { return broken_; }
    // Ends the warm-up: the trend starts now, with a sample taken at once.
    void end_warm_up();
    const MemoryTrend& memory() const { return memory_; }
    const MemoryTrend& heap() const { return heap_; }  // in use, sampled with the memory
    long start_kb() const { return start_kb_; }        // at the splash
    // Game frames played when the warm-up ended; 0 while it lasts.
    uint64_t warm_up_frames() const { return warm_up_frames_; }
    double real_minutes() const;

private:
    // Runs script lines through the runner in the headless frame loop; false when one failed.
    bool run_script(const std::string& text);
    void sample_memory();

    std::filesystem::path data_;
    eng::Engine engine_;
    MemoryTrend memory_;
    MemoryTrend heap_;
    std::chrono::steady_clock::time_point started_;
    uint64_t seed_;
    uint64_t next_sample_frame_ = 0;
    uint64_t warm_up_frames_ = 0;
    long start_kb_ = -1;
    bool warm_ = false;
    int scripts_run_ = 0;
    bool broken_ = false;
};
