// Scenes whose objects nest deeply: parsing and building must cost in proportion to the objects,
// not to the square of the depth, up to the deepest nesting a file may have (kMaxSceneDepth).
// Compare the per-object time across the depths: it should stay flat.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/scene/bench_scene_util.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_data.h"

namespace scene_bench {
namespace {

// One chain of `depth` objects, each the only child of the one before.
std::string chain_scene(int depth) {
    std::string text = R"({"format": "minigolf-scene", "version": 1, "objects": [)";
    for (int i = 1; i <= depth; ++i)
        text += R"({"id": )" + std::to_string(i) + R"(, "name": "Link_)" + std::to_string(i) +
                R"(", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

void BM_ParseAndBuildChain(benchmark::State& state) {
    register_classes();
    const int depth = int(state.range(0));
    const std::string text = chain_scene(depth);
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<BenchWorld>();
        state.ResumeTiming();
        const eng::SceneData data = eng::parse_scene(text, "chain.json", nullptr);
        eng::build_scene(w->world, data, nullptr, std::nullopt);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_ParseAndBuildChain)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(eng::kMaxSceneDepth)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scene_bench
