// Loading the course scene: 5,000 objects in 50 course trees, read, parsed, checked and built.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/scene/bench_scene_util.h"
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

}  // namespace
}  // namespace scene_bench
