// What each surface shader variant holds in the GL driver once it has drawn: the heap (malloc's
// bytes in use) and the process's anonymous memory grown by building the variant and drawing a
// few pixels with it opaque and blended (a software renderer compiles its machine code at the
// first draw in each state, and keeps it). One variant a benchmark, in a fresh context's process
// order; the first builds a throwaway variant so the compiler's own start-up is not counted.
// Run with the software renderer:
//   SDL_VIDEODRIVER=offscreen build/bench/render/bench_shader_memory
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/gl/gl_color_vertex.h"
#include "engine/render/gl/gl_surface_programs.h"
#include "engine/window/sdl_window.h"

namespace {

using namespace eng;

// KB of anonymous memory mapped in the process now (heap included).
double anonymous_kb() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string key;
    double kb = 0;
    while (in >> key) {
        if (key == "Anonymous:") {
            in >> kb;
            return kb;
        }
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

double heap_kb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1024.0;
}

struct Context {
    SdlWindow window;
    GlSurfacePrograms programs;
    GLuint vao = 0, vbo = 0;
    bool ok = false;
    Context() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowDef def;
        def.vsync = false;
        def.width = 64;
        def.height = 64;
        if (!window.open(def)) return;
        // One triangle over the view: position, normal, UV as the surface shader reads them.
        const float v[] = {-1, -1, 0.5f, 0, 1,  0, 0,    0, 3, -1, 0.5f, 0,
                           1,  0,  2,    0, -1, 3, 0.5f, 0, 1, 0,  0,    2};
        gl::GenVertexArrays(1, &vao);
        gl::GenBuffers(1, &vbo);
        gl::BindVertexArray(vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
        gl::BufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STATIC_DRAW);
        for (GLuint a = 0; a < 3; ++a) {
            gl::EnableVertexAttribArray(a);
            gl::VertexAttribPointer(a, a == 2 ? 2 : 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                                    reinterpret_cast<void*>(a * 3 * sizeof(float)));
        }
        draw(GlSurfacePrograms::kLit);  // the compiler's start-up, not any variant's
        ok = true;
    }
    void draw(unsigned features) {
        GlSurfacePrograms::Variant* v = programs.get(features);
        if (!v) return;
        v->program.use();
        gl::Enable(GL_DEPTH_TEST);
        for (bool blend : {false, true}) {
            if (blend) {
                enable_alpha_blending();
            } else {
                gl::Disable(GL_BLEND);
            }
            gl::DrawArrays(GL_TRIANGLES, 0, 3);
        }
        gl::Disable(GL_BLEND);
        gl::Finish();
    }
};

Context& context() {
    static Context c;
    return c;
}

void BM_SurfaceVariantMemory(benchmark::State& state) {
    Context& c = context();
    if (!c.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    const auto features = static_cast<unsigned>(state.range(0));
    malloc_trim(0);
    const double heap = heap_kb(), anon = anonymous_kb();
    for (auto _ : state) c.draw(features);
    state.counters["heap_KB"] = heap_kb() - heap;
    state.counters["anon_KB"] = anonymous_kb() - anon;
}
// The variants the courses use (lit ones textured or not, with highlight and shadow as their
// materials ask), then the full one, which nothing draws unless another fails to build.
BENCHMARK(BM_SurfaceVariantMemory)
    ->ArgName("features")
    ->Arg(0)
    ->Arg(GlSurfacePrograms::kTextured)
    ->Arg(GlSurfacePrograms::kLit | GlSurfacePrograms::kShadow)
    ->Arg(GlSurfacePrograms::kLit | GlSurfacePrograms::kSpecular | GlSurfacePrograms::kShadow)
    ->Arg(GlSurfacePrograms::kLit | GlSurfacePrograms::kTextured | GlSurfacePrograms::kShadow)
    ->Arg(GlSurfacePrograms::kLit | GlSurfacePrograms::kTextured | GlSurfacePrograms::kWorldUv |
          GlSurfacePrograms::kShadow)
    ->Arg(GlSurfacePrograms::kLit | GlSurfacePrograms::kTextured | GlSurfacePrograms::kSpecular |
          GlSurfacePrograms::kShadow)
    ->Arg(GlSurfacePrograms::kAll)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A variant built and linked but never drawn with: what the full variant, built at start-up to
// check the sources, holds until something draws with it.
void BM_SurfaceVariantLinkedOnly(benchmark::State& state) {
    Context& c = context();
    if (!c.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    malloc_trim(0);
    const double heap = heap_kb(), anon = anonymous_kb();
    GlSurfacePrograms programs;
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(programs.init(error));
    }
    gl::Finish();
    state.counters["heap_KB"] = heap_kb() - heap;
    state.counters["anon_KB"] = anonymous_kb() - anon;
}
BENCHMARK(BM_SurfaceVariantLinkedOnly)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
