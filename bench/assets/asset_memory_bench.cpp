// What each kind of the game's assets holds in memory once loaded, as the game loads them:
// textures (RGBA8 pixels), meshes (positions, normals, UVs and indices), sound effects (decoded
// into 16-bit samples) and music (kept encoded and streamed). Counters: bytes held per kind, the
// number of files, and the time to load them all. Run:
//   build/bench/assets/bench_assets
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> files(const char* folder, const char* extension) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(MG_ASSETS_DIR) / folder))
        if (e.path().extension() == extension) out.push_back(e.path());
    return out;
}

template <class Load>
void measure(benchmark::State& state, std::vector<fs::path> paths, Load load) {
    if (paths.empty()) {
        state.SkipWithError("no files of this kind under the assets folder");
        return;
    }
    double bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& p : paths) bytes += static_cast<double>(load(p));
    }
    state.counters["files"] = static_cast<double>(paths.size());
    state.counters["held_MB"] = bytes / (1024.0 * 1024.0);
}

size_t clip_bytes(const fs::path& p) {
    auto clip = eng::AudioClip::load(p, 44100, eng::ClipLibrary::kStreamLongerThan);
    return clip->held_bytes();
}

void BM_Textures(benchmark::State& state) {
    auto paths = files("textures", ".png");
    for (auto& p : files("sprites", ".png")) paths.push_back(p);
    measure(state, paths, [](const fs::path& p) { return eng::Texture::load(p).pixels.size(); });
}
BENCHMARK(BM_Textures)->Unit(benchmark::kMillisecond);

void BM_Meshes(benchmark::State& state) {
    measure(state, files("meshes", ".mesh"), [](const fs::path& p) {
        const eng::Mesh m = eng::Mesh::load(p);
        return m.positions.size() * sizeof(eng::Vec3) + m.normals.size() * sizeof(eng::Vec3) +
               m.uvs.size() * sizeof(eng::Uv) + m.indices.size() * sizeof(uint32_t);
    });
}
BENCHMARK(BM_Meshes)->Unit(benchmark::kMillisecond);

void BM_SoundEffects(benchmark::State& state) {
    measure(state, files("sounds", ".wav"), clip_bytes);
}
BENCHMARK(BM_SoundEffects)->Unit(benchmark::kMillisecond);

void BM_Music(benchmark::State& state) {
    measure(state, files("sounds", ".ogg"), clip_bytes);
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

}  // namespace
