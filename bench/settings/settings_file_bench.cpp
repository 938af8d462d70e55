// Reading a damaged or hostile file of the player's (here links.json, read at start-up): one
// entry holding a list of n small objects. The time per object must stay flat as n grows; it
// grew with n while JSON was read through the parser's callback (40,000 objects: 328 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/settings/text_settings_file.h"

namespace {

void BM_LinksFileWithAListOfObjects(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    const auto file = std::filesystem::temp_directory_path() /
                      ("mg-bench-links-" + std::to_string(getpid()) + ".json");
    {
        std::ofstream out(file);
        out << R"({"format": "minigolf-links", "version": 1, "values": {"list": [)";
        for (size_t i = 0; i < n; ++i) out << (i ? ",{\"k\":1}" : "{\"k\":1}");
        out << "]}}";
    }
    eng::Log log;
    log.set_echo(false);
    for (auto _ : state) {
        eng::TextSettingsFile links("minigolf-links");
        links.read(file, log);  // the list is not text: one warning, no values
        benchmark::DoNotOptimize(links.values().size());
    }
    std::filesystem::remove(file);
    state.counters["objects"] = static_cast<double>(n);
}
BENCHMARK(BM_LinksFileWithAListOfObjects)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
