// What one frame of the course scene costs: the game's simulation alone (headless), and ten
// seconds of play drawn into a 1280x720 window (offscreen, Mesa's software renderer on a
// desktop), split into game logic, physics and drawing: level 1, and level 50 (the most draws)
// with still geometry merged and item by item. Run with LP_NUM_THREADS=4 to hold llvmpipe to
// four threads:
//   LP_NUM_THREADS=4 build/bench/game/bench_game --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/game_systems.h"
#include "engine/platform/engine.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/gl/gl_ui_painter.h"
#include "engine/window/sdl_window.h"
#include "game_core/by_name.h"

namespace {

using Clock = std::chrono::steady_clock;

// Marks the points of a frame between which the other systems run: added before the physics
// and before the renderer, it splits a frame into game logic, physics and drawing.
class Probe : public eng::WorldSystem {
public:
    Clock::time_point step_start, draw_start;
    double physics_seconds = 0.0;
    Probe* physics_start = nullptr;  // set on the probe after the physics
    void physics_step(eng::World&, float) override {
        if (physics_start)
            physics_seconds += seconds(physics_start->step_start, Clock::now());
        else
            step_start = Clock::now();
    }
    void frame_end(eng::World&) override { draw_start = Clock::now(); }
    static double seconds(Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    }
};

std::filesystem::path fresh_data_dir() {
    auto dir =
        std::filesystem::temp_directory_path() / ("mg-bench-course-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

void BM_CourseFrameHeadless(benchmark::State& state) {
    auto data = fresh_data_dir();
    eng::Engine engine;
    engine.log().set_echo(false);
    add_game_systems(engine, true);
    if (!engine.start({MG_ASSETS_DIR, data, 1, 3})) {
        state.SkipWithError("the course scene did not load");
        return;
    }
    for (int i = 0; i < 120; ++i) engine.step(1.0f / 60.0f);
    for (auto _ : state) engine.step(1.0f / 60.0f);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_CourseFrameHeadless)->Unit(benchmark::kMicrosecond);

// Arguments: the level, and whether still geometry is drawn merged (GlStaticBatches).
void BM_CourseFrameDrawn(benchmark::State& state) {
    const auto level = static_cast<int>(state.range(0));
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto data = fresh_data_dir();
    eng::SdlWindow window;
    eng::WindowDef def;
    def.vsync = false;  // measure the work, not the display's pace
    if (!window.open(def)) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    eng::Engine engine;
    engine.log().set_echo(false);
    auto& before_physics = engine.add_system(std::make_unique<Probe>());
    add_game_systems(engine, true);
    auto& before_drawing = engine.add_system(std::make_unique<Probe>());
    before_drawing.physics_start = &before_physics;
    eng::RendererDef renderer_def = eng::RendererDef::for_context(window.gl_description());
    renderer_def.static_batching = state.range(1) != 0;
    auto& renderer = engine.add_system(std::make_unique<eng::GlRenderer>(renderer_def));
    renderer.set_overlay(std::make_unique<eng::GlUiPainter>(renderer_def.font_path));
    std::string error;
    if (!renderer.init(error) || !engine.start({MG_ASSETS_DIR, data, 1, 3})) {
        state.SkipWithError("no renderer or no course scene");
        return;
    }
    for (int i = 0; i < 60; ++i) {
        if (i == 2 && level != 1) {  // as a player picking the level from the menu
            engine.settings().set_int("Selected_Level", level);
            engine.settings().set_int("Instructions_Shown", 1);
            by_name::call_first(engine.world(), "UI_Manager", "On_Click_Restart");
        }
        window.pump_events(engine.input());
        engine.step(1.0f / 60.0f);
        window.present();
    }
    // A shot on the way, so the physics has a rolling ball to work on.
    by_name::call_first(engine.world(), "UI_Manager", "On_Click_Resume");
    by_name::call_first(engine.world(), "Input_Control", "On_Shoot_Click");
    // The bar rises for a tenth of a second: a second press at its start plays no shot.
    for (int i = 0; i < 6; ++i) engine.step(1.0f / 60.0f);
    by_name::call_first(engine.world(), "Input_Control", "On_Shoot_Click");
    double drawing = 0.0, total = 0.0;
    before_drawing.physics_seconds = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        window.pump_events(engine.input());
        engine.step(1.0f / 60.0f);
        window.present();
        // The software renderer works behind the caller; without this only submitting is timed.
        renderer.wait_for_gpu();
        auto end = Clock::now();
        drawing += Probe::seconds(before_drawing.draw_start, end);
        total += Probe::seconds(start, end);
    }
    double n = double(state.iterations());
    // The same figures as the game's --stats line, for this frame.
    state.counters["fps"] = n / total;
    state.counters["frame_ms"] = 1e3 * total / n;
    state.counters["draw_calls"] = renderer.last_frame().draw_calls;
    state.counters["triangles"] = renderer.last_frame().triangles;
    state.counters["state_changes"] = renderer.last_frame().state_changes;
    state.counters["physics_ms"] = 1e3 * before_drawing.physics_seconds / n;
    state.counters["drawing_ms"] = 1e3 * drawing / n;
    state.counters["logic_ms"] = 1e3 * (total - drawing - before_drawing.physics_seconds) / n;
    std::filesystem::remove_all(data);
}
// 600 frames: ten seconds of play at 60 frames per second.
BENCHMARK(BM_CourseFrameDrawn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->ArgNames({"level", "merged"})
    ->Args({1, 1})
    ->Args({50, 1})
    ->Args({50, 0});

}  // namespace
