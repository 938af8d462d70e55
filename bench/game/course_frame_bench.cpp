// What one frame of the course scene costs: the game's simulation alone (headless), and the
// simulation drawn into a 1280x720 window (offscreen, Mesa's software renderer on a desktop).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/game_systems.h"
#include "app/register_types.h"
#include "engine/platform/engine.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/window/sdl_window.h"

namespace {

std::filesystem::path fresh_data_dir() {
    auto dir = std::filesystem::temp_directory_path() / ("mg-bench-course-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

void BM_CourseFrameHeadless(benchmark::State& state) {
    register_all_types();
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

void BM_CourseFrameDrawn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    register_all_types();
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
    add_game_systems(engine, true);
    eng::RendererDef look;
    if (window.gl_description().find("llvmpipe") != std::string::npos) look.msaa_samples = 0;
    auto& renderer = engine.add_system(std::make_unique<eng::GlRenderer>(look));
    std::string error;
    if (!renderer.init(error) || !engine.start({MG_ASSETS_DIR, data, 1, 3})) {
        state.SkipWithError("no renderer or no course scene");
        return;
    }
    for (int i = 0; i < 60; ++i) {
        window.pump_events(engine.input());
        engine.step(1.0f / 60.0f);
        window.present();
    }
    for (auto _ : state) {
        window.pump_events(engine.input());
        engine.step(1.0f / 60.0f);
        window.present();
    }
    state.counters["draw_calls"] = renderer.last_frame().draw_calls;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_CourseFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
