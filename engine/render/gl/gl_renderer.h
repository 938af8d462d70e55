#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/render/frame_collector.h"
#include "engine/render/frame_packet.h"
#include "engine/render/gl/gl_color_vertex.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_overlay.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_shadow_casters.h"
#include "engine/render/gl/gl_sky_dome.h"
#include "engine/render/gl/gl_static_batches.h"
#include "engine/render/gl/gl_surface_programs.h"
#include "engine/render/gl/gl_targets.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/scene/world_system.h"

namespace eng {

class Material;
class Texture;
class World;
struct DrawItem;

struct RendererDef {
    int msaa_samples = 4;  // 4x where the context offers it; 0 or 1: none
    // Texels per side of the sun's shadow map at most (with the default reach: 2.5 cm a texel);
    // a smaller view gets a smaller map (GlRenderer::shadow_map_size).
    int shadow_map_size = 1024;
    // The 3D scene's size against the window's, each way (0.25..1); it is stretched to the
    // window with linear filtering and the interface is drawn over it at full size.
    float render_scale = 1.0f;
    // The interface's default font, read at start-up (never copied into the repo); the
    // interface's painter (GlUiPainter) takes it.
    std::string font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Shown where nothing is drawn when the scene has no Sky.
    Color clear_color{0.45f, 0.62f, 0.82f, 1.0f};
    // A software renderer rasterizes on its own threads only what has been flushed to it, and
    // its main thread's work on vertices and state (a third of a course frame) would otherwise
    // leave those threads idle: handing over the 3D scene in parts, once this many triangles
    // or draws have been issued since the last part and at the end of the opaque surfaces,
    // lets the two overlap. 0: one part a frame, as tile-based GPUs want (a flush there stores
    // and reloads every tile).
    int flush_after_triangles = 0;
    int flush_after_draws = 0;
    // Still opaque geometry drawn merged by material (GlStaticBatches); off: one draw an item.
    bool static_batching = true;

    // The defaults for a context, given its description (SdlWindow::gl_description): Mesa's
    // software renderer spends ~10 ms a frame resolving 4x anti-aliasing, so there it is off,
    // and it draws the scene in parts (flush_after_*); phone GPUs resolve it nearly for free. Both
    // are bound by the cost of their pixels, so the scene is drawn at 0.75 of the window each way:
    // barely softer on turf and wood, and 56 % of the pixels to shade.
    static RendererDef for_context(const std::string& gl_description);
};

// Draws a frame packet with OpenGL ES 3.0 into the current context's back buffer: the packet's
// camera's view of the sky, opaque surfaces nearest first, transparent ones farthest first and
// trails, lit by its light with its shadow map, then the overlay (the interface) on top when one
// is set. It reads nothing but the packet. Added to a world as a system, it collects the world's
// packet (FrameCollector) and draws it in frame_end at the world's input screen size (the window
// keeps it up to date); the window presents afterwards.
class GlRenderer : public WorldSystem {
public:
    explicit GlRenderer(RendererDef def = {});
    ~GlRenderer() override;

    // Builds shaders and targets; GL must be loaded (the window does it) and the context current.
    bool init(std::string& error);
    void frame_end(World& world) override { render(world); }
    // Draws `packet` at its size. A fault found while drawing (a shader that does not build) is
    // kept for take_errors.
    void render(const FramePacket& packet);
    // Collects `world`'s packet and draws it, the faults reported to the world
    // (World::report_content_error): the world's input screen size, or the one given.
    void render(World& world);
    void render(World& world, int width, int height);
    // The faults found while drawing packets since the last call, oldest first.
    std::vector<std::string> take_errors() { return std::exchange(errors_, {}); }

    struct FrameStats {
        int draw_calls = 0;
        int triangles = 0;
        int shadow_casters = 0;
        int culled = 0;
        int interface_items = 0;
        // Program, vertex array, texture and fixed-function switches and material uniform sets
        // of the 3D scene: what a GPU driver revalidates before the next draw.
        int state_changes = 0;
    };
    const FrameStats& last_frame() const { return stats_; }
    const RendererDef& def() const { return def_; }
    // Drawn over each frame from now on: `engine/ui/gl`'s GlUiPainter draws the interface.
    // Without one, frames have no interface.
    void set_overlay(std::unique_ptr<GlOverlay> overlay) { overlay_ = std::move(overlay); }
    int samples() const { return targets_.samples(); }
    void set_render_scale(float scale) { def_.render_scale = scale; }
    void set_static_batching(bool on) { def_.static_batching = on; }
    const GlStaticBatches& static_batches() const { return static_batches_; }
    // Meshes with this many triangles or more are dense: drawn small, from a coarse copy.
    static constexpr size_t kDenseTriangles = 1000;
    // Blocks until the GPU has finished every command given so far (benchmarks, screenshots).
    void wait_for_gpu() const;
    // Texels a side of the sun's shadow map for a scene `scene_height` pixels high seen with
    // `field_of_view` degrees (vertical): a power of two whose texels, at the distance the map is
    // centred on, are no larger than one and a half of the view's pixels, at most
    // RendererDef::shadow_map_size and at least 256.
    int shadow_map_size(int scene_height, float field_of_view) const;

private:
    struct SunSetup {
        Vec3 direction{0.3f, -0.85f, 0.4f};
        Vec3 color{0.95f, 0.93f, 0.88f};
        Vec3 ambient{0.45f, 0.48f, 0.52f};
        float shadow_strength = 0;
        Mat4 view_projection;
    };
    static SunSetup sun_for(const FramePacket& packet);
    void draw_shadows(const FramePacket& packet, SunSetup& sun);
    void draw_sky(const FramePacket& packet, const Mat4& view_projection, const SunSetup& sun);
    // The surface variant's features for material `m` on an item that does or does not take
    // shadows.
    unsigned surface_features(const FramePacket& packet, const Material& m, bool receive_shadows,
                              const SunSetup& sun);
    // The opaque pass draws `items` merged where still (static_batches_), the transparent one
    // item by item.
    void draw_items(const FramePacket& packet, const std::vector<DrawItem>& items,
                    const Mat4& view_projection, Vec3 eye, const SunSetup& sun, bool transparent);
    void draw_trails(const FramePacket& packet, const Mat4& view_projection, Vec3 eye);
    static std::shared_ptr<Texture> texture_named(const FramePacket& packet,
                                                  const std::string& name);

    RendererDef def_;
    bool ready_ = false;
    GlSurfacePrograms surfaces_;
    GlProgram shadow_, textured_sky_, color_, solid_color_;
    bool textured_sky_failed_ = false;
    GlSkyDome sky_dome_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlTargets targets_;
    std::unique_ptr<GlOverlay> overlay_;
    GLuint empty_vao_ = 0, trail_vao_ = 0, trail_vbo_ = 0;
    FrameCollector collector_;  // for render(World&)
    std::vector<std::string> errors_;
    FrameStats stats_;
    uint64_t frames_ = 0;
    GlShadowCasters shadow_casters_;
    std::vector<const DrawItem*> casters_;     // this frame's, kept to spare an allocation
    std::vector<ColorVertex> trail_vertices_;  // likewise
    GlStaticBatches static_batches_;
    // The coarse copies of dense meshes (mesh_lod.h), made the first time one is drawn small.
    struct Lod {
        std::weak_ptr<const Mesh> owner;
        uint64_t revision = 0;
        std::shared_ptr<const Mesh> mesh;
    };
    std::unordered_map<const Mesh*, Lod> lods_;
    // The mesh to draw for `item`: its coarse copy when its triangles outnumber the pixels it
    // covers (software renderers pay for every triangle, seen or not), else its own.
    const std::shared_ptr<const Mesh>& mesh_to_draw(const DrawItem& item);
    float pixels_per_radian_ = 0;  // the scene's pixels per unit of tan(angle) this frame
    // Issued since the scene was last handed over (RendererDef::flush_after_*).
    int unflushed_triangles_ = 0, unflushed_draws_ = 0;
    void count_for_flush(int triangles);
    void flush_part();
    // Texels of the shadow map a side, in shadow_map_size(), and a rectangle of them: x0, y0
    // inclusive, x1, y1 exclusive.
    struct ShadowRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    static ShadowRect united(const ShadowRect& a, const ShadowRect& b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                std::max(a.y1, b.y1)};
    }
    static bool overlaps(const ShadowRect& a, const ShadowRect& b) {
        return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    }
    // The texels the shadows of `items` can darken in a map of `size`, inside its border.
    static ShadowRect shadow_rect(const std::vector<const DrawItem*>& items,
                                  const Mat4& light_view_projection, int size);
    int shadow_size_ = 0;  // this frame's, shadow_map_size()
    bool kept_shadow_valid_ = false;
    uint64_t kept_shadow_signature_ = 0;
    int kept_shadow_size_ = 0;
    ShadowRect mover_shadow_rect_;  // what the movers darkened in the kept map last frame
};

}  // namespace eng
