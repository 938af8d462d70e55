// One frame of lifecycle dispatch: 2,000 active components with an on_update.
#include <benchmark/benchmark.h>

#include "bench/scene/bench_scene_util.h"
#include "engine/scene/scene_manager.h"

namespace scene_bench {
namespace {

constexpr int kComponents = 2000;

void BM_FrameDispatch(benchmark::State& state) {
    register_classes();
    BenchWorld w;
    for (int i = 0; i < kComponents; ++i) w.world.create_object("Piece").add_component<Piece>();
    w.world.step_frame(1.0f / 60.0f);  // first frames
    for (auto _ : state) w.world.step_frame(1.0f / 60.0f);
    state.counters["components"] = kComponents;
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMicrosecond);

// The same 2,000 inside the course scene: the active course plus 49 inactive ones, 5,000
// objects, so the walk also passes over the components that do not run.
void BM_FrameDispatchInCourseScene(benchmark::State& state) {
    register_classes();
    const auto file = write_course_scene(50, 100);
    BenchWorld w;
    w.world.scenes().set_build_list({file});
    if (!w.world.scenes().load_now(0)) {
        state.SkipWithError(w.log.lines().back().c_str());
        return;
    }
    for (int i = 0; i < kComponents; ++i) w.world.create_object("Piece").add_component<Piece>();
    w.world.step_frame(1.0f / 60.0f);
    for (auto _ : state) w.world.step_frame(1.0f / 60.0f);
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_FrameDispatchInCourseScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scene_bench
