// Loading the course scene: 5,000 objects in 50 course trees, read, parsed, checked and built;
// then the shipped one (assets/scenes/course.json, the game's own components), with the heap it
// takes (heap_meter.h): the peak of a load is what the game's resident size peaks at.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>

#include "app/game_systems.h"
#include "bench/scene/bench_scene_util.h"
#include "bench/scene/heap_meter.h"
#include "engine/core/asset_file.h"
#include "engine/platform/engine.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/scene_manager.h"

namespace scene_bench {
namespace {

constexpr int kCourses = 50;
constexpr int kObjectsPerCourse = 100;

// Into an empty world: what start-up or the first load of the course scene costs.
void BM_LoadCourseScene(benchmark::State& state) {
    register_classes();
    const auto file = write_course_scene(kCourses, kObjectsPerCourse);
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<BenchWorld>();
        w->world.scenes().set_build_list({file});
        state.ResumeTiming();
        const bool loaded = w->world.scenes().load_now(0);
        state.PauseTiming();
        if (!loaded || w->world.object_count() != size_t(kCourses * kObjectsPerCourse)) {
            state.SkipWithError(loaded ? "wrong object count" : w->log.lines().back().c_str());
            break;
        }
        w.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(file.parent_path());
    state.counters["objects"] = kCourses * kObjectsPerCourse;
}
BENCHMARK(BM_LoadCourseScene)->Unit(benchmark::kMillisecond);

// Reloading it over itself: the scene change of a restart, the old 5,000 objects destroyed first.
void BM_ReloadCourseScene(benchmark::State& state) {
    register_classes();
    const auto file = write_course_scene(kCourses, kObjectsPerCourse);
    BenchWorld w;
    w.world.scenes().set_build_list({file});
    for (auto _ : state)
        if (!w.world.scenes().load_now(0)) {
            state.SkipWithError(w.log.lines().back().c_str());
            break;
        }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_ReloadCourseScene)->Unit(benchmark::kMillisecond);

const std::filesystem::path kShippedCourse = MG_ASSETS_DIR "/scenes/course.json";
constexpr int kShippedCourseScene = 3;  // its place in assets/scenes/build.json

// The game's engine, started headless on the shipped course scene.
struct GameEngine {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("mg-bench-load-" + std::to_string(getpid()));
    eng::Engine engine;
    bool ok = false;
    GameEngine() {
        std::filesystem::remove_all(data);
        engine.log().set_echo(false);
        add_game_systems(engine, true);
        ok = engine.start({MG_ASSETS_DIR, data, 1, kShippedCourseScene});
    }
    ~GameEngine() { std::filesystem::remove_all(data); }
};

// Parsing and checking the shipped file's text: heap_peak_MB is the most the parse holds at once
// above what was in use before (the text excluded, read beforehand), scene_data_MB what the
// parsed scene keeps until it is built.
void BM_ParseShippedCourseScene(benchmark::State& state) {
    GameEngine game;
    std::string text, why;
    if (!game.ok || eng::read_asset_file(kShippedCourse, text, why) != eng::AssetRead::Done) {
        state.SkipWithError("the shipped course scene did not load");
        return;
    }
    size_t peak = 0, kept = 0, objects = 0;
    for (auto _ : state) {
        const size_t before = HeapMeter::in_use();
        HeapMeter::reset_peak();
        const eng::SceneData data =
            eng::parse_scene(text, kShippedCourse.string(), &game.engine.world().resources());
        peak = HeapMeter::peak() - before;
        kept = HeapMeter::in_use() - before;
        objects = data.objects.size();
    }
    state.counters["objects"] = double(objects);
    state.counters["heap_peak_MB"] = megabytes(peak);
    state.counters["scene_data_MB"] = megabytes(kept);
}
BENCHMARK(BM_ParseShippedCourseScene)->Unit(benchmark::kMillisecond);

// A restart of a course: the shipped course scene read, parsed, checked and built over itself,
// then a frame (untimed), as the game runs one before any restart; the world compacts its lists
// at a frame's end. heap_before_MB is all the game holds before (the old scene with it),
// heap_peak_MB the most it holds during the load.
void BM_RestartShippedCourseScene(benchmark::State& state) {
    GameEngine game;
    if (!game.ok) {
        state.SkipWithError("the shipped course scene did not load");
        return;
    }
    game.engine.step(1.0f / 60.0f);
    size_t before = 0, peak = 0;
    for (auto _ : state) {
        before = HeapMeter::in_use();
        HeapMeter::reset_peak();
        if (!game.engine.world().scenes().load_now(kShippedCourseScene)) {
            state.SkipWithError("the shipped course scene did not load");
            break;
        }
        peak = HeapMeter::peak();
        state.PauseTiming();
        game.engine.step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["heap_before_MB"] = megabytes(before);
    state.counters["heap_peak_MB"] = megabytes(peak);
}
BENCHMARK(BM_RestartShippedCourseScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scene_bench
