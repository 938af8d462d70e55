#pragma once
// Shared by the drawing tests that need a GL context: one offscreen SDL window (no display
// needed) for the whole test program, a renderer on it, and helpers to build small scenes and
// read back the picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/sky.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/window/sdl_window.h"
#include "tests/engine/render/render_test_util.h"

namespace gl_test {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Multisampled, as on a phone, except under an emulator: Mesa's software renderer, built for
// aarch64 and run by qemu-user, crashes in its generated code on any depth-tested draw into a
// multisampled target (a forty-line GL program with one triangle does the same, and the game
// never multisamples on that renderer). There the pictures are drawn without multisampling.
inline eng::RendererDef renderer_def() {
    eng::RendererDef def;
    if (const char* emulator = std::getenv("MG_EMULATOR"); emulator && *emulator) {
        def.msaa_samples = 0;
        std::fprintf(stderr,
                     "Under %s: drawing without multisampling (the software renderer's "
                     "multisampled depth testing crashes under the emulator)\n",
                     emulator);
    }
    return def;
}

// The window and renderer, made once: contexts are slow to make under llvmpipe.
struct Context {
    eng::SdlWindow window;
    std::unique_ptr<eng::GlRenderer> renderer;
    std::string error;

    static Context& get() {
        static Context* c = [] {
            // Our own pick, unless the caller chose a driver (Xvfb runs use x11).
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            auto* ctx = new Context();
            eng::WindowDef def;
            def.width = kWidth;
            def.height = kHeight;
            def.vsync = false;
            if (!ctx->window.open(def)) {
                ctx->error = ctx->window.error();
                return ctx;
            }
            ctx->renderer = std::make_unique<eng::GlRenderer>(renderer_def());
            if (!ctx->renderer->init(ctx->error)) ctx->renderer.reset();
            return ctx;
        }();
        return *c;
    }
};

// A quad of side `size` in the XY plane facing -Z (towards a camera looking along +Z).
inline std::shared_ptr<eng::Mesh> quad_mesh(float size) {
    auto m = std::make_shared<eng::Mesh>();
    const float h = size * 0.5f;
    m->positions = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->indices = {0, 1, 2, 0, 2, 3};  // clockwise seen from -Z
    m->submeshes = {{0, 6}};
    m->recalculate_bounds();
    return m;
}

inline std::shared_ptr<eng::Material> material(eng::ShaderKind shader, eng::Color color) {
    auto m = std::make_shared<eng::Material>();
    m->shader = shader;
    m->color = color;
    return m;
}

// A scene in a test world: a main camera at `eye` looking at the origin.
class Scene {
public:
    explicit Scene(eng::Vec3 eye = {0, 0, -5}, eng::Vec3 target = {0, 0, 0}) {
        t.world().input().set_screen_size(kWidth, kHeight);
        auto& cam = t.world().create_object("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_position(eye);
        cam.transform().set_rotation(eng::Quat::look_rotation(target - eye, eng::Vec3::up()));
        camera = cam.add_component<eng::Camera>();
    }
    eng::Object& object(const std::string& name, std::shared_ptr<eng::Mesh> mesh,
                        std::vector<std::shared_ptr<eng::Material>> materials,
                        eng::Vec3 position = {}) {
        auto& o = t.world().create_object(name);
        o.transform().set_position(position);
        o.add_component<eng::MeshFilter>()->set_shared_mesh(std::move(mesh));
        o.add_component<eng::MeshRenderer>()->set_shared_materials(std::move(materials));
        return o;
    }
    eng::Sky& sky() {
        auto& o = t.world().create_object("Sky");
        return *o.add_component<eng::Sky>();
    }
    // Draws one frame and reads it back (rows bottom first, like GL).
    eng::Texture draw() {
        auto& ctx = Context::get();
        ctx.renderer->render(t.world(), kWidth, kHeight);
        path = (t.dir().path() / "frame.png").string();
        EXPECT_TRUE(ctx.window.screenshot(path)) << ctx.window.error();
        return eng::Texture::load(path);
    }
    render_test::TestWorld t;
    eng::Camera* camera = nullptr;
    std::string path;
};

// Pixel (x, y from the bottom-left) as 0..255 channels.
struct Rgb {
    int r, g, b;
};
inline Rgb pixel(const eng::Texture& img, int x, int y) {
    const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}
inline float luminance(Rgb c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

#define MG_REQUIRE_GL()                                                            \
    do {                                                                           \
        auto& ctx_ = gl_test::Context::get();                                      \
        ASSERT_TRUE(ctx_.renderer) << "no GL context for drawing: " << ctx_.error; \
    } while (0)

}  // namespace gl_test
