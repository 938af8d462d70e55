// Drawing cost of a course-like scene at 1280x720: a few hundred meshes (turf slabs, rounded
// walls, holes with flags, balls with trails) lit by the sun with its shadow map, under a sky.
// Run with the software renderer limited as on CI, as one command line:
//   LP_NUM_THREADS=4 SDL_VIDEODRIVER=offscreen build/bench/render/bench_render
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_collector.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"
#include "engine/window/sdl_window.h"

namespace {

using namespace eng;

struct Course {
    Log log;
    Random random;
    InputState input;
    SettingsStore settings{log};  // never opened: nothing is written
    World world{WorldServices{log, random, settings, input}};

    Object& piece(const char* mesh, std::vector<std::string> materials, Vec3 p,
                  Vec3 scale = Vec3::one(), Vec3 euler = {}) {
        auto& o = world.create_object(mesh);
        o.transform().set_position(p);
        o.transform().set_local_scale(scale);
        o.transform().set_euler_angles(euler);
        o.add_component<MeshFilter>()->mesh = {mesh};
        auto* r = o.add_component<MeshRenderer>();
        for (auto& m : materials) r->material_names.push_back({m});
        return o;
    }

    // `lanes` fairways side by side, each 10 tiles of turf with walls both sides, a hole and a
    // flag at the end and a ball: 24 meshes a lane.
    explicit Course(int lanes) {
        log.set_echo(false);
        world.resources().add_root("assets");
        input.set_screen_size(1280, 720);
        world.create_object("Sun").transform().set_euler_angles({55, -30, 0});
        world.find("Sun")->add_component<Light>();
        world.create_object("Sky").add_component<Sky>()->texture = {"sky_clouds"};
        piece("cube", {"rough_ground"}, {0, -0.35f, 8}, {60, 0.5f, 40});
        for (int lane = 0; lane < lanes; ++lane) {
            const float x = (lane - lanes / 2) * 1.8f;
            for (int t = 0; t < 10; ++t)
                piece("cube", {"course_floor"}, {x, -0.1f, t * 1.0f}, {1.4f, 0.2f, 1.0f});
            for (int t = 0; t < 5; ++t) {
                piece("wall_segment", {"course_wall"}, {x - 0.74f, 0, t * 2.0f + 0.5f}, {1, 1, 2});
                piece("wall_segment", {"course_wall"}, {x + 0.74f, 0, t * 2.0f + 0.5f}, {1, 1, 2});
            }
            piece("hole", {"course_floor", "hole_cup", "hole_rim"}, {x, 0.001f, 10.0f});
            piece("flag", {"flag_pole", "flag_cloth"}, {x, 0.001f, 10.0f});
            auto& ball = piece("ball_2", {"ball_main", "ball_accent"}, {x + 0.2f, 0.1f, 2.0f});
            ball.add_component<TrailRenderer>();
        }
        auto& cam = world.create_object("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, 2.2f, -3.0f});
        cam.transform().set_euler_angles({22, 0, 0});
        cam.add_component<Camera>()->field_of_view = 55;
    }
};

SdlWindow* shared_window() {
    static SdlWindow* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* w = new SdlWindow();
        WindowDef def;
        def.vsync = false;
        return w->open(def) ? w : nullptr;
    }();
    return window;
}

void BM_DrawFrame(benchmark::State& state) {
    SdlWindow* window = shared_window();
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    RendererDef def;
    def.msaa_samples = static_cast<int>(state.range(1));
    def.shadow_map_size = static_cast<int>(state.range(2));
    GlRenderer renderer(def);
    std::string error;
    if (!renderer.init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Course course(static_cast<int>(state.range(0)));
    course.world.step_frame(1.0f / 60);
    renderer.render(course.world, 1280, 720);  // uploads meshes and textures once
    renderer.wait_for_gpu();
    for (auto _ : state) {
        renderer.render(course.world, 1280, 720);
        renderer.wait_for_gpu();
    }
    state.counters["meshes"] =
        static_cast<double>(course.world.find_all_components<MeshRenderer>().size());
    state.counters["draw_calls"] = renderer.last_frame().draw_calls;
    state.counters["triangles"] = renderer.last_frame().triangles;
    state.counters["samples"] = renderer.samples();
}
// {lanes, MSAA samples, shadow map size}: 13 lanes are 300 meshes.
BENCHMARK(BM_DrawFrame)
    ->Args({1, 4, 1024})
    ->Args({1, 0, 1024})
    ->Args({13, 4, 1024})
    ->Args({13, 0, 1024})
    ->Args({13, 4, 2048})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The CPU side alone: gathering and sorting what the camera sees.
void BM_CollectDrawList(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(collect_draw_list(course.world, {0, 2.2f, -3.0f}));
}
BENCHMARK(BM_CollectDrawList)->Arg(13)->Unit(benchmark::kMicrosecond);

// The whole scene side of a frame, the renderer's packet: the draw list above plus the camera,
// sun, sky, trails and the textures named, so the two differ by what the packet adds.
void BM_CollectFramePacket(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    course.world.step_frame(1.0f / 60);
    FrameCollector collector;
    for (auto _ : state) benchmark::DoNotOptimize(collector.collect(course.world, 1280, 720));
}
BENCHMARK(BM_CollectFramePacket)->Arg(13)->Unit(benchmark::kMicrosecond);

}  // namespace
