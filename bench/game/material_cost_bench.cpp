// What shading each material costs in the play view (aiming, after the course flight and the
// glide), drawn into a 1280x720 window (offscreen, Mesa's software renderer on a desktop): the
// frame is timed as it is, then with one material at a time drawn plain (unlit, untextured: the
// cheapest surface variant, same pixels covered), and each material's counter is the time that
// saves, so the ones that make the frame's pixels dear stand out. cpu_ms counts every thread of
// the process (the rasterizer's too), steadier than wall time on a busy machine; still, a
// material that covers few pixels costs less than the noise, and may come out below 0. Run:
//   LP_NUM_THREADS=4 build/bench/game/bench_material_cost
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/game_systems.h"
#include "engine/platform/engine.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/window/sdl_window.h"
#include "game_core/by_name.h"
#include "gameplay/instantiate_environment.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

struct Timing {
    double wall_ms = 0, cpu_ms = 0;
};

struct Game {
    eng::SdlWindow window;
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("mg-bench-material-" + std::to_string(getpid()));
    eng::Engine engine;
    eng::GlRenderer* renderer = nullptr;

    ~Game() { std::filesystem::remove_all(data); }

    bool start(int level) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::WindowDef def;
        def.vsync = false;
        def.depth_buffer = false;
        if (!window.open(def)) return false;
        // A run of its own: the scenery is made again, as it is once in every game.
        Instantiate_Environment::isLoaded = false;
        engine.log().set_echo(false);
        add_game_systems(engine, true);
        renderer = &engine.add_system(std::make_unique<eng::GlRenderer>(
            eng::RendererDef::for_context(window.gl_description())));
        std::string error;
        std::filesystem::remove_all(data);
        if (!renderer->init(error) || !engine.start({MG_ASSETS_DIR, data, 1, 3})) return false;
        // As the frame-rate peer script plays it: the level picked, the flight started and
        // skipped with the back key, then the glide into the play camera.
        engine.settings().set_int("Selected_Level", level);
        engine.settings().set_int("Instructions_Shown", 1);
        frames(2);
        by_name::call_first(engine.world(), "UI_Manager", "On_Click_Restart");
        frames(30);
        by_name::call_first(engine.world(), "Check_Cam_Path", "Enable_Walkthrough");
        frames(60);
        engine.input().key_down("Escape");
        engine.input().key_up("Escape");
        frames(240);
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            window.pump_events(engine.input());
            engine.step(1.0f / 60.0f);
            window.present();
        }
    }
    Timing time(int n) {
        frames(5);  // a variant drawn for the first time is compiled then
        renderer->wait_for_gpu();
        const auto wall = Clock::now();
        const double cpu = cpu_seconds();
        frames(n);
        renderer->wait_for_gpu();
        return {1e3 * std::chrono::duration<double>(Clock::now() - wall).count() / n,
                1e3 * (cpu_seconds() - cpu) / n};
    }
    // Every material the course scene's renderers draw with, by resource name (a renderer's own
    // copy counts with the material it was copied from).
    std::map<std::string, std::vector<std::shared_ptr<eng::Material>>> materials() {
        std::map<std::string, std::vector<std::shared_ptr<eng::Material>>> out;
        for (eng::MeshRenderer* r : engine.world().find_all_components<eng::MeshRenderer>()) {
            if (!r->enabled() || !r->object().active_in_hierarchy()) continue;
            for (const auto& m : r->shared_materials()) {
                if (!m) continue;
                std::string name = m->name;
                if (const size_t cut = name.find(" (Instance)"); cut != std::string::npos)
                    name.resize(cut);
                auto& list = out[name];
                if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(m);
            }
        }
        return out;
    }
};

void BM_MaterialShaderCost(benchmark::State& state) {
    Game game;
    if (!game.start(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no window, renderer or course scene");
        return;
    }
    constexpr int kFrames = 90;
    for (auto _ : state) {
        // Each material's plain frames between two of the frame as it is, so the machine's drift
        // over the run falls out of the difference.
        Timing as_is = game.time(kFrames);
        double cpu = as_is.cpu_ms, wall = as_is.wall_ms;
        int timed = 1;
        for (auto& [name, list] : game.materials()) {
            std::vector<eng::Material> kept;
            for (const auto& m : list) {
                kept.push_back(*m);
                m->shader = eng::ShaderKind::Unlit;
                m->main_texture = {};
                m->specular = 0;
            }
            const Timing plain = game.time(kFrames);
            for (size_t i = 0; i < list.size(); ++i) *list[i] = kept[i];
            const Timing next = game.time(kFrames);
            state.counters[name + "_cpu_ms"] = 0.5 * (as_is.cpu_ms + next.cpu_ms) - plain.cpu_ms;
            as_is = next;
            cpu += next.cpu_ms;
            wall += next.wall_ms;
            ++timed;
        }
        state.counters["frame_ms"] = wall / timed;
        state.counters["cpu_ms"] = cpu / timed;
    }
}
BENCHMARK(BM_MaterialShaderCost)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
