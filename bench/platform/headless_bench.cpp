// Cost of the headless runner itself: a minute of game time on an empty scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/platform/engine.h"
#include "engine/platform/headless_driver.h"

namespace {

// The process id keeps concurrent runs in separate folders; the caller removes the folder.
std::filesystem::path make_assets() {
    auto dir =
        std::filesystem::temp_directory_path() / ("mg-bench-headless-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // Each stream is a temporary, closed at the end of its statement, so both files are complete
    // before the engine reads them.
    std::ofstream(dir / "scenes" / "build.json")
        << R"({"format": "minigolf-build", "version": 1, "scenes": ["empty.json"]})";
    std::ofstream(dir / "scenes" / "empty.json")
        << R"({"format": "minigolf-scene", "version": 1, "objects": [{"id": 1, "name": "Main Camera"}]})";
    return dir;
}

void BM_HeadlessMinuteOfEmptyScene(benchmark::State& state) {
    auto assets = make_assets();
    for (auto _ : state) {
        // A new engine each pass, so start-up and scene loading are timed too.
        eng::Engine engine;
        engine.log().set_echo(false);
        // The data folder lies inside the assets folder, so one remove_all clears both.
        if (!engine.start({assets, assets / "data", 1, 0})) {
            state.SkipWithError("start failed");
            // Leaves the loop instead of returning, so the folder is still removed.
            break;
        }
        eng::Script script;
        std::string error;
        // 60 seconds at 1/60 s a step is about 3,600 steps before the quit.
        eng::parse_script("wait 60\nquit\n", "bench.txt", script, error);
        eng::ScriptRunner runner(std::move(script), engine.world(), {}, 1.0f / 60.0f);
        int code = eng::HeadlessDriver().run(engine, &runner, 1.0f / 60.0f, std::nullopt);
        benchmark::DoNotOptimize(code);
    }
    std::filesystem::remove_all(assets);
}
BENCHMARK(BM_HeadlessMinuteOfEmptyScene)->Unit(benchmark::kMillisecond);

}  // namespace
