/*
 * Draws a frame from a FramePacket: the shadow map if the light casts, then opaque surfaces, sky,
 * transparent surfaces and trails into a scene target that may be smaller than the window, which
 * is resolved to the window before the overlay draws on top. init() must succeed first; until then
 * render() returns without drawing. SunSetup carries the light from sun_for() through
 * draw_shadows(), which adds the light's view or turns shadows off, to the later passes. Mesh,
 * texture, coarse-copy and batch caches last between frames, and frames_ both stamps per-frame
 * work and times the sweeps.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_color_vertex.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_lod.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

Vec3 rgb(Color c, float scale = 1.0f) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

// The six planes of a view-projection's frustum, each (normal, offset) with the inside positive.
struct Frustum {
    float p[6][4];
    // Each plane is the matrix's last row plus or minus one of the other three: i = 0 and 1 give
    // row 3 + row 0 and row 3 - row 0 (left and right), 2 and 3 do the same for y, 4 and 5 for z.
    // This works because a point is inside when -w <= x <= w, and x + w >= 0 written out in world
    // coordinates is the first plane. Storage is column by column, so row r of column k is m[k * 4
    // + r].
    explicit Frustum(const Mat4& vp) {
        const float* m = vp.m;
        auto row = [&](int r, int k) { return m[k * 4 + r]; };
        for (int i = 0; i < 6; ++i) {
            const int axis = i / 2;
            const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
            float len = 0;
            for (int k = 0; k < 4; ++k) p[i][k] = row(3, k) + sign * row(axis, k);
            len = std::sqrt(p[i][0] * p[i][0] + p[i][1] * p[i][1] + p[i][2] * p[i][2]);
            // With a unit normal the plane's value is a distance in world units, which sees() can
            // compare with a radius. A zero normal is left as it is, not divided by 0.
            if (len > 0)
                for (float& v : p[i]) v /= len;
        }
    }
    // Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre 1.5
    // behind is kept and one 2.5 behind is dropped. A sphere near a corner may pass although it is
    // out of view, which costs a draw but loses nothing visible.
    bool sees(Vec3 c, float radius) const {
        for (const auto& q : p)
            if (q[0] * c.x + q[1] * c.y + q[2] * c.z + q[3] < -radius) return false;
        return true;
    }
};

const Material& fallback_material() {
    // Shows plainly which renderer lacks a material, without being mistaken for content.
    static const Material m = [] {
        Material f;
        f.name = "missing";
        f.color = {1.0f, 0.0f, 1.0f, 1.0f};
        return f;
    }();
    return m;
}

}  // namespace

// Only a description that contains "llvmpipe" turns multisampling off and sets the two flush
// limits; other contexts keep the defaults for those. The render scale is set for both.
RendererDef RendererDef::for_context(const std::string& gl_description) {
    RendererDef def;
    if (gl_description.find("llvmpipe") != std::string::npos) {
        def.msaa_samples = 0;
        // Parts of 500 to 4000 triangles measured within a few percent of each other on
        // levels 1 and 50, this one best; one part a frame was 15-25 % slower.
        def.flush_after_triangles = 1000;
        def.flush_after_draws = 10;
    }
    def.render_scale = 0.75f;
    return def;
}

GlRenderer::GlRenderer(RendererDef def) : def_(std::move(def)) {}

GlRenderer::~GlRenderer() {
    if (!gl::loaded()) return;
    if (empty_vao_) gl::DeleteVertexArrays(1, &empty_vao_);
    if (trail_vao_) gl::DeleteVertexArrays(1, &trail_vao_);
    if (trail_vbo_) gl::DeleteBuffers(1, &trail_vbo_);
}

// The chain stops at the first part that fails, so `error` describes that one. ready_ is set last,
// which means a renderer whose init() failed stays harmless to call: render() sees the flag and
// returns before it touches GL.
bool GlRenderer::init(std::string& error) {
    if (!gl::loaded()) {
        error = "the renderer needs a GL context with its functions loaded";
        return false;
    }
    if (!surfaces_.init(error) ||
        !shadow_.build("shadow shader", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !sky_dome_.init(error) ||
        !color_.build("colour shader", shaders::kColorVertex, shaders::kColorFragment, error) ||
        !solid_color_.build("solid colour shader", shaders::kColorVertex,
                            shaders::with_define(shaders::kColorFragment, "SOLID").c_str(), error))
        return false;
    if (!targets_.init(error)) return false;
    targets_.set_samples(def_.msaa_samples);
    targets_.window_has_depth();
    gl::GenVertexArrays(1, &empty_vao_);
    make_color_vertex_array(trail_vao_, trail_vbo_);
    gl::BindVertexArray(0);
    ready_ = true;
    return true;
}

// Picks a power-of-two map size from the picture's needs. Setting a texel equal to 1.5 pixels in
// the two formulas below gives size = height / tan(half) / 1.5. For 810 rows and a field of view
// of 60 degrees that is 810 / 0.577 / 1.5, about 935, so the size doubles from 256 through 512 to
// 1024. The configured size is the ceiling: with a limit of 700 the loop still reaches 1024 and
// the final min returns 700. The angle is clamped so that the tangent is neither 0 nor unbounded.
int GlRenderer::shadow_map_size(int scene_height, float field_of_view) const {
    const int most = std::max(def_.shadow_map_size, 1);
    const float half = std::clamp(field_of_view, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f;
    // A pixel at the map's centre, `radius` away, is 2 radius tan(half) / height across; a texel
    // is 2 radius / size.
    const float need = static_cast<float>(scene_height) / std::tan(half) / 1.5f;
    int size = 256;
    while (size < need && size < most) size *= 2;
    return std::min(size, most);
}

void GlRenderer::wait_for_gpu() const {
    if (gl::loaded()) gl::Finish();
}

// Gives null both for an empty name and for one the packet doesn't hold, so callers treat "no
// texture" and "texture not found" alike.
std::shared_ptr<Texture> GlRenderer::texture_named(const FramePacket& packet,
                                                   const std::string& name) {
    if (name.empty()) return nullptr;
    const auto it = packet.textures.find(name);
    return it != packet.textures.end() ? it->second : nullptr;
}

void GlRenderer::render(World& world) {
    render(world, world.input().screen_width(), world.input().screen_height());
}

void GlRenderer::render(World& world, int width, int height) {
    // Nothing is drawn then, so nothing is asked of the world (a missing texture stays unsaid).
    if (!ready_ || width <= 0 || height <= 0) return render(FramePacket{});
    render(collector_.collect(world, width, height));
    // Errors met while drawing, such as a sky shader that fails to build, reach the world here.
    // The overload that takes a packet only collects them, so code calling it directly has to
    // fetch them itself.
    for (const std::string& e : take_errors()) world.report_content_error(e);
}

GlRenderer::SunSetup GlRenderer::sun_for(const FramePacket& packet) {
    SunSetup sun;
    sun.direction = sun.direction.normalized();
    if (const auto& light = packet.light) {
        sun.direction = light->direction;
        // A unit vector has a squared length of 1, so a value under 0.5 means that the light gave
        // no usable direction; straight down stands in for it, since look_at needs a real one.
        if (sun.direction.sqr_length() < 0.5f) sun.direction = Vec3::down();
        sun.color = rgb(light->color, light->intensity);
        sun.ambient = rgb(light->ambient);
        // The shadow map is fitted to the camera's view, so without a camera the strength is 0.
        // That value makes render() skip draw_shadows() and surface_features() leave the shadow
        // code out.
        sun.shadow_strength =
            light->shadows && packet.camera ? std::clamp(light->shadow_strength, 0.0f, 1.0f) : 0.0f;
    }
    return sun;
}

void GlRenderer::draw_shadows(const FramePacket& packet, SunSetup& sun) {
    const FrameCamera& camera = *packet.camera;
    const DrawList& list = packet.draw_list;
    const float reach = packet.light ? std::max(packet.light->shadow_distance, 1.0f) : 40.0f;
    // The map covers a square of side `reach` centred half that far ahead of the eye. With a reach
    // of 40 the radius is 20, the light's viewpoint sits 2 * 20 + 30 = 70 back from the focus, and
    // the depth range ends at 70 + 40 = 110, which is 40 beyond the focus.
    const float radius = reach * 0.5f;
    const Vec3 eye = camera.position;
    const Vec3 focus = eye + camera.forward * radius;
    // look_at needs an up vector that isn't parallel to the view direction, so a light that is
    // nearly vertical switches to the forward axis.
    const Vec3 up = std::fabs(sun.direction.y) > 0.99f ? Vec3::forward() : Vec3::up();
    const float back_off = radius * 2.0f + 30.0f;  // catches casters well above the view
    Mat4 view = Mat4::look_at(focus - sun.direction * back_off, focus, up);
    // Snap the map to whole texels so shadow edges stay still while the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(shadow_size_);
    const Vec3 f = view.transform_point(focus);
    const Vec3 snap{std::round(f.x / texel) * texel - f.x, std::round(f.y / texel) * texel - f.y,
                    0};
    view = Mat4::trs(snap, Quat(), Vec3::one()) * view;
    sun.view_projection =
        Mat4::ortho(-radius, radius, -radius, radius, 0.5f, back_off + radius * 2.0f) * view;

    const Frustum frustum(sun.view_projection);
    casters_.clear();
    for (const auto* items : {&list.opaque, &list.transparent})
        for (const DrawItem& item : *items) {
            // Tested against the light's box and not the camera's view, because something outside
            // the picture can still throw its shadow into it.
            if (!item.cast_shadows || !frustum.sees(item.center, item.radius)) continue;
            const Material* m = item.material;
            // Unlit materials cast nothing, and transparent ones cast only from an alpha of 0.5
            // upwards. An item without a material does cast.
            if (m && (m->shader == ShaderKind::Unlit ||
                      (m->shader == ShaderKind::Transparent && m->color.a < 0.5f)))
                continue;
            casters_.push_back(&item);
        }
    // frames_ goes up at the end of render(), so frames_ + 1 is the number of the frame being
    // drawn.
    shadow_casters_.update(casters_, sun.view_projection, frames_ + 1);

    const int size = shadow_size_;
    const auto begin_pass = [&](bool clear) {
        gl::Viewport(0, 0, size, size);
        // glClear obeys the depth mask, and the previous frame may have ended with depth writes
        // off, so the mask has to be on before the clear.
        gl::DepthMask(GL_TRUE);
        gl::Enable(GL_DEPTH_TEST);
        gl::ClearDepthf(1.0f);
        // The scissor isn't enabled yet at this point, so a full redraw also clears the border
        // texels that the scissored clears further down never touch.
        if (clear) gl::Clear(GL_DEPTH_BUFFER_BIT);
        gl::Disable(GL_CULL_FACE);  // thin walls and flags cast from either side
        gl::Enable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, more for slanted triangles, so that a lit
        // surface doesn't shadow itself through rounding.
        gl::PolygonOffset(1.5f, 3.0f);
        shadow_.use();
        stats_.state_changes += 4;  // program, depth test, cull and offset
        gl::UniformMatrix4fv(shadow_.uniform("u_view_projection"), 1, GL_FALSE,
                             sun.view_projection.data());
    };
    const auto draw = [&](const std::vector<const DrawItem*>& items) {
        for (const DrawItem* item : items) {
            const auto& b = meshes_.get(item->mesh);
            const SubMesh& sub = item->mesh->submeshes[item->submesh];
            gl::BindVertexArray(b.vao);
            ++stats_.state_changes;
            gl::UniformMatrix4fv(shadow_.uniform("u_model"), 1, GL_FALSE, item->model.data());
            // With an index buffer bound, the last argument is a byte offset into it: a submesh
            // that starts at index 300 begins at byte 300 * 4 = 1200.
            gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.index_count), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(static_cast<uintptr_t>(sub.first_index) *
                                                     sizeof(uint32_t)));
            ++stats_.draw_calls;
            ++stats_.shadow_casters;
        }
    };
    // One map, kept between frames: the still casters are drawn into it only when they, or the
    // light's view, change (a camera at rest, as while aiming, keeps them for good). Movers are
    // drawn over them; the next frame first mends the rectangle they covered (and the one they
    // cover now), cleared and drawn again with only the still casters that reach into it.
    const uint64_t signature = shadow_casters_.still_signature();
    const bool redraw =
        !kept_shadow_valid_ || kept_shadow_signature_ != signature || kept_shadow_size_ != size;
    const ShadowRect moving = shadow_rect(shadow_casters_.moving(), sun.view_projection, size);
    // If a mover covered texels 100 to 140 across last frame and covers 110 to 150 now, the range
    // to mend is 100 to 150. A full redraw ignores the old rectangle, which may belong to another
    // map size, and takes everything but the border: 1 to 1023 on a map of 1024.
    const ShadowRect dirty =
        redraw ? ShadowRect{1, 1, size - 1, size - 1} : united(mover_shadow_rect_, moving);
    // Nothing moves now, nothing moved last time and the still casters are unchanged, so the map
    // already holds the right picture and isn't even bound.
    if (dirty.empty() && moving.empty()) return;
    // On failure the strength drops to 0, so the surfaces drawn later in this frame choose
    // variants without shadows instead of reading a map that wasn't filled. Marking the map
    // invalid forces a full redraw at the next attempt.
    if (!targets_.bind_shadow(size)) {
        kept_shadow_valid_ = false;
        sun.shadow_strength = 0;
        return;
    }
    mover_shadow_rect_ = moving;
    kept_shadow_valid_ = true;
    kept_shadow_signature_ = signature;
    kept_shadow_size_ = size;
    begin_pass(redraw);
    // Casters draw inside the map's border of one texel, which stays cleared: lookups beyond the
    // map clamp to it and come out lit (see the surface shader).
    gl::Enable(GL_SCISSOR_TEST);
    if (!dirty.empty()) {
        gl::Scissor(dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        casters_.clear();
        for (const DrawItem* item : shadow_casters_.still())
            if (redraw || overlaps(shadow_rect({item}, sun.view_projection, size), dirty))
                casters_.push_back(item);
        draw(casters_);
    }
    if (!moving.empty()) {
        const ShadowRect all = united(dirty, moving);
        gl::Scissor(all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0);
        draw(shadow_casters_.moving());
    }
    // Left on, the scissor would also cut the scene's clears and draws to this rectangle.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
}

GlRenderer::ShadowRect GlRenderer::shadow_rect(const std::vector<const DrawItem*>& items,
                                               const Mat4& light_view_projection, int size) {
    ShadowRect r;
    if (items.empty()) return r;
    // The map is an orthographic view: a sphere's radius scales as the map's x axis does.
    const float* m = light_view_projection.m;
    // Texels per world unit. For a map of 1024 over a radius of 20, the x axis has length 1 / 20,
    // so this is 0.05 * 0.5 * 1024 = 25.6. A sphere of radius 1 at the map's centre then reaches
    // 25.6 + 2 = 27.6 texels from 512, and its rectangle runs from 484 to 540 once rounded
    // outwards.
    const float scale = std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]) * 0.5f * size;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const DrawItem* item : items) {
        const Vec3 c = light_view_projection.transform_point(item->center);
        const float cx = (c.x * 0.5f + 0.5f) * size, cy = (c.y * 0.5f + 0.5f) * size;
        // Two texels more: the polygon offset and the lookup's linear filter reach that far.
        const float r = item->radius * scale + 2.0f;
        x0 = std::min(x0, cx - r);
        y0 = std::min(y0, cy - r);
        x1 = std::max(x1, cx + r);
        y1 = std::max(y1, cy + r);
    }
    const auto texel = [size](float v) {
        // Keeps the rectangle off the cleared border. A caster wholly beyond one side has both
        // edges clamped to the same value, which leaves it no width.
        return static_cast<int>(std::clamp(v, 1.0f, static_cast<float>(size - 1)));
    };
    r = {texel(std::floor(x0)), texel(std::floor(y0)), texel(std::ceil(x1)), texel(std::ceil(y1))};
    return r;
}

void GlRenderer::draw_sky(const FramePacket& packet, const Mat4& view_projection,
                          const SunSetup& sun) {
    if (!packet.sky) return;
    const FrameSky* sky = &*packet.sky;
    const FrameCamera& camera = *packet.camera;
    // Drawn after the opaque surfaces at the far plane, so only pixels nothing covers pay for it.
    const Vec3 to_sun = -sun.direction;
    auto texture = texture_named(packet, sky->texture);
    // Built the first time a sky with a texture is drawn: the plain dome needs none of it, and
    // a software renderer holds a program's machine code for good once it has drawn.
    if (texture && textured_sky_.id() == 0 && !textured_sky_failed_) {
        std::string error;
        // The failure is remembered, so the shader isn't compiled again on each frame and the
        // error is recorded once. The sky then falls back to the plain dome.
        textured_sky_failed_ = !textured_sky_.build(
            "textured sky shader", shaders::kSkyVertex,
            shaders::with_define(shaders::kSkyFragment, "SKY_TEXTURED").c_str(), error);
        if (textured_sky_failed_) errors_.push_back(error);
    }
    if (textured_sky_failed_) texture = nullptr;
    stats_.state_changes += 4;  // program, depth writes, blend and texture or vertex array
    if (!texture) {
        sky_dome_.draw(*sky, view_projection, camera.position, camera.near_clip_plane,
                       camera.far_clip_plane, to_sun, sun.color);
        stats_.draw_calls += 2;
        return;
    }
    gl::Enable(GL_DEPTH_TEST);
    // The depth buffer was cleared to 1, the depth of the far plane, so the test must pass on
    // equality or the sky would fail everywhere.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    textured_sky_.use();
    const Mat4 inverse = view_projection.inverse();
    gl::UniformMatrix4fv(textured_sky_.uniform("u_inverse_view_projection"), 1, GL_FALSE,
                         inverse.data());
    const auto colour = [&](const char* name, Color c) {
        gl::Uniform3f(textured_sky_.uniform(name), c.r, c.g, c.b);
    };
    colour("u_top", sky->top);
    colour("u_horizon", sky->horizon);
    colour("u_bottom", sky->bottom);
    gl::Uniform3f(textured_sky_.uniform("u_sun_direction"), to_sun.x, to_sun.y, to_sun.z);
    gl::Uniform3f(textured_sky_.uniform("u_sun_color"), sun.color.x, sun.color.y, sun.color.z);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, textures_.get(texture));
    gl::Uniform1i(textured_sky_.uniform("u_texture"), 0);
    gl::BindVertexArray(empty_vao_);
    // A single triangle with no vertex buffer behind it: empty_vao_ has no attribute enabled, so
    // the vertex shader has to produce the corners on its own.
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.draw_calls;
}

// Builds the bit set that selects a shader variant in surfaces_. A material that names a texture
// the packet lacks is drawn untextured, and world-space UVs count only together with a texture.
// Unlit materials return early and so never get specular or shadow code, whatever their other
// fields say.
unsigned GlRenderer::surface_features(const FramePacket& packet, const Material& m,
                                      bool receive_shadows, const SunSetup& sun) {
    unsigned f = 0;
    if (!m.main_texture.empty() && texture_named(packet, m.main_texture.name))
        f |= GlSurfacePrograms::kTextured |
             (m.world_uv > 0 ? unsigned{GlSurfacePrograms::kWorldUv} : 0u);
    if (m.shader == ShaderKind::Unlit) return f;
    f |= GlSurfacePrograms::kLit;
    if (m.specular != 0) f |= GlSurfacePrograms::kSpecular;
    if (receive_shadows && sun.shadow_strength > 0) f |= GlSurfacePrograms::kShadow;
    return f;
}

const std::shared_ptr<const Mesh>& GlRenderer::mesh_to_draw(const DrawItem& item) {
    // Dense meshes only: below this a coarse copy saves little and shows more.
    constexpr int kLodCells = 12;
    const size_t triangles = item.mesh->triangle_count();
    if (triangles < kDenseTriangles) return item.mesh;
    // Estimates the size on screen as radius / distance * pixels per radian. At 700 pixels per
    // radian, a radius of 1 seen from 20 away is 35 pixels, so its disc covers about 3848. A dense
    // mesh of 1900 triangles stays whole, as 3800 is less than that, while one of 2000 gets the
    // coarse copy. The floor on the distance avoids dividing by 0 when the eye is at the item's
    // centre.
    const float r = item.radius / std::max(item.distance, 1e-3f) * pixels_per_radian_;
    const float covered = 3.14159265f * r * r;  // pixels of its bounding sphere
    if (static_cast<float>(triangles) * 2.0f < covered) return item.mesh;
    Lod& lod = lods_[item.mesh.get()];
    if (lod.mesh && !lod.owner.expired() && lod.owner.lock() == item.mesh &&
        lod.revision == item.mesh->revision)
        return lod.mesh;
    lod.owner = item.mesh;
    lod.revision = item.mesh->revision;
    // Overwriting the pointer releases the previous copy; once nothing else holds it, its GPU
    // buffers are freed by a later meshes_.sweep().
    lod.mesh = simplified_mesh(*item.mesh, kLodCells);
    return lod.mesh;
}

void GlRenderer::draw_items(const FramePacket& packet, const std::vector<DrawItem>& items,
                            const Mat4& view_projection, Vec3 eye, const SunSetup& sun,
                            bool transparent) {
    if (items.empty()) return;
    const Color fog = packet.sky ? packet.sky->horizon : def_.clear_color;
    // What every variant shares this frame, set once per variant per frame.
    const auto use = [&](GlSurfacePrograms::Variant& v) {
        v.program.use();
        ++stats_.state_changes;
        // Uniform values stay with their program, so a variant used again in the same frame, also
        // by the transparent pass, needs no second upload.
        if (v.frame == frames_ + 1) return;
        v.frame = frames_ + 1;
        gl::UniformMatrix4fv(v.view_projection, 1, GL_FALSE, view_projection.data());
        gl::UniformMatrix4fv(v.light_view_projection, 1, GL_FALSE, sun.view_projection.data());
        gl::Uniform3f(v.eye, eye.x, eye.y, eye.z);
        gl::Uniform3f(v.light_direction, sun.direction.x, sun.direction.y, sun.direction.z);
        gl::Uniform3f(v.light_color, sun.color.x, sun.color.y, sun.color.z);
        gl::Uniform3f(v.ambient, sun.ambient.x, sun.ambient.y, sun.ambient.z);
        gl::Uniform4f(v.fog, fog.r, fog.g, fog.b, 1.0f / (400.0f * 400.0f));
        // These are texture unit numbers, not texture names, and must match the units bound below:
        // materials on 0, the shadow map on 1.
        gl::Uniform1i(v.texture, 0);
        gl::Uniform1i(v.shadow_map, 1);
    };
    stats_.state_changes += 2;  // shadow map, blend
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, targets_.shadow_texture());
    // Unit 0 must be active again before any item is drawn, or the material's BindTexture would
    // replace the shadow map on unit 1.
    gl::ActiveTexture(GL_TEXTURE0);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // Transparent surfaces are tested against depth but don't write it, so one drawn earlier can't
    // hide another behind it.
    gl::DepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        enable_alpha_blending();
    } else {
        gl::Disable(GL_BLEND);
    }
    const Frustum frustum(view_projection);
    const GlSurfacePrograms::Variant* last_variant = nullptr;
    const Material* last_material = nullptr;
    const Mesh* last_mesh = nullptr;
    // -1 matches neither state, so the first item drawn sets culling itself; the shadow and sky
    // passes leave it disabled.
    int cull_state = -1;
    // An item as it is, or a batch: its merged mesh, already in world space.
    const auto draw = [&](const DrawItem* item, const GlStaticBatches::Batch* batch) {
        if (batch ? !frustum.sees(batch->center, batch->radius)
                  : !frustum.sees(item->center, item->radius)) {
            stats_.culled += batch ? static_cast<int>(batch->members) : 1;
            return;
        }
        const Material* material = batch ? batch->material : item->material;
        const Material& m = material ? *material : fallback_material();
        unsigned features = surface_features(
            packet, m, batch ? batch->receive_shadows : item->receive_shadows, sun);
        if (batch && batch->world_uv_baked) features &= ~unsigned{GlSurfacePrograms::kWorldUv};
        GlSurfacePrograms::Variant* variant = surfaces_.get(features);
        // Without a program for these features the item is left out of the frame.
        if (!variant) return;
        GlSurfacePrograms::Variant& v = *variant;
        if (&v != last_variant) {
            use(v);
            last_variant = &v;
            last_material = nullptr;  // material uniforms belong to the program
        }
        if (&m != last_material) {
            last_material = &m;
            stats_.state_changes += 2;  // material uniforms and texture
            gl::Uniform4f(v.color, m.color.r, m.color.g, m.color.b, m.color.a);
            gl::Uniform1f(v.specular, m.specular);
            gl::Uniform1f(v.world_uv, m.world_uv);
            gl::Uniform1f(v.shadow_strength, sun.shadow_strength);
            gl::Uniform1f(v.two_sided, m.two_sided ? 1.0f : 0.0f);
            gl::BindTexture(GL_TEXTURE_2D,
                            textures_.get(texture_named(packet, m.main_texture.name)));
            const int want_cull = m.two_sided ? 0 : 1;
            if (want_cull != cull_state) {
                cull_state = want_cull;
                ++stats_.state_changes;
                if (want_cull)
                    gl::Enable(GL_CULL_FACE);
                else
                    gl::Disable(GL_CULL_FACE);
            }
        }
        SubMesh sub{0, batch ? batch->index_count : 0};
        if (batch) {
            // The batch binds its own vertex array, so the last mesh's is no longer current.
            // Without this reset, a following item with that same mesh would skip its bind and
            // draw from the batch's buffers.
            last_mesh = nullptr;
            ++stats_.state_changes;
            gl::BindVertexArray(batch->buffers.vao);
            gl::UniformMatrix4fv(v.model, 1, GL_FALSE, Mat4::identity().data());
        } else {
            const std::shared_ptr<const Mesh>& mesh = mesh_to_draw(*item);
            if (mesh.get() != last_mesh) {
                last_mesh = mesh.get();
                ++stats_.state_changes;
                gl::BindVertexArray(meshes_.get(mesh).vao);
            }
            gl::UniformMatrix4fv(v.model, 1, GL_FALSE, item->model.data());
            sub = mesh->submeshes[item->submesh];
        }
        if (sub.index_count == 0) return;
        gl::DrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(sub.index_count), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(sub.first_index) * sizeof(uint32_t)));
        ++stats_.draw_calls;
        stats_.triangles += static_cast<int>(sub.index_count / 3);
        count_for_flush(static_cast<int>(sub.index_count / 3));
    };
    // Blending depends on order, so these items are drawn one by one as the list gives them and
    // are never batched. Materials marked on_top switch the depth test off, and it is turned back
    // on after the loop for the passes that follow.
    if (transparent) {
        bool depth_test = true;
        for (const DrawItem& item : items) {
            if (const bool want = !(item.material && item.material->on_top); want != depth_test) {
                depth_test = want;
                ++stats_.state_changes;
                if (want)
                    gl::Enable(GL_DEPTH_TEST);
                else
                    gl::Disable(GL_DEPTH_TEST);
            }
            draw(&item, nullptr);
        }
        if (!depth_test) gl::Enable(GL_DEPTH_TEST);
        return;
    }
    if (def_.static_batching)
        static_batches_.update(items, frames_ + 1, kDenseTriangles);
    else
        static_batches_.update_loose(items);
    for (const GlStaticBatches::Entry& e : static_batches_.order()) draw(e.item, e.batch);
}

// Hands the driver work in parts, using whichever limit is reached first. With limits of 1000
// triangles and 10 draws, three draws of 400 flush at the third (1200), and small draws of 20
// flush at the tenth. A limit of 0 switches that test off.
void GlRenderer::count_for_flush(int triangles) {
    unflushed_triangles_ += triangles;
    ++unflushed_draws_;
    if ((def_.flush_after_triangles > 0 && unflushed_triangles_ >= def_.flush_after_triangles) ||
        (def_.flush_after_draws > 0 && unflushed_draws_ >= def_.flush_after_draws))
        flush_part();
}

void GlRenderer::flush_part() {
    if (def_.flush_after_triangles <= 0 && def_.flush_after_draws <= 0) return;
    // render() also calls this after the opaque pass, possibly just after a full part went out, so
    // an empty part isn't flushed.
    if (unflushed_draws_ > 0) gl::Flush();
    unflushed_triangles_ = unflushed_draws_ = 0;
}

void GlRenderer::draw_trails(const FramePacket& packet, const Mat4& view_projection, Vec3 eye) {
    std::vector<ColorVertex>& v = trail_vertices_;
    for (const FrameTrail& trail : packet.trails) {
        const auto& pts = trail.points;
        if (pts.size() < 2) continue;
        v.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vec3 p = pts[i].position;
            // The direction at a point runs from its previous to its next neighbour, with the ends
            // clamped: of three points, the first uses 1 - 0, the middle 2 - 0 and the last 2 - 1.
            const Vec3 along =
                pts[std::min(i + 1, pts.size() - 1)].position - pts[i > 0 ? i - 1 : 0].position;
            // Perpendicular to both the trail and the line to the eye, so the ribbon turns its
            // flat side to the camera.
            Vec3 side = cross(along, eye - p).normalized();
            const float half = pts[i].half_width;
            const Color c = pts[i].color;
            for (float s : {-1.0f, 1.0f}) {
                const Vec3 q = p + side * (half * s);
                // Two vertices a point, one on each side, in strip order: 3 points give 6 vertices
                // and 4 triangles.
                v.push_back({q.x, q.y, q.z, c.r, c.g, c.b, c.a, 0.5f, 0.5f});
            }
        }
        solid_color_.use();
        stats_.state_changes += 2;  // program, blend
        gl::UniformMatrix4fv(solid_color_.uniform("u_projection"), 1, GL_FALSE,
                             view_projection.data());
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthMask(GL_FALSE);
        gl::Disable(GL_CULL_FACE);
        enable_alpha_blending();
        gl::BindVertexArray(trail_vao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, trail_vbo_);
        // Replaces the whole store for each trail instead of writing into it, so draws already
        // issued keep the data they were given.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(ColorVertex)),
                       v.data(), GL_STREAM_DRAW);
        gl::DrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(v.size()));
        ++stats_.draw_calls;
    }
}

void GlRenderer::render(const FramePacket& packet) {
    stats_ = {};
    unflushed_triangles_ = unflushed_draws_ = 0;
    const int width = packet.width, height = packet.height;
    if (!ready_ || width <= 0 || height <= 0) return;
    const FrameCamera* camera = packet.camera ? &*packet.camera : nullptr;
    SunSetup sun = sun_for(packet);
    Mat4 view_projection;
    Vec3 eye;
    if (camera) {
        eye = camera->position;
        view_projection = camera->projection * camera->view;
    }
    // The scene's size is rounded to the nearest pixel and never falls below 1: at 0.75 a window
    // of 1366 x 768 gives 1024.5 x 576, hence 1025 x 576.
    const float scale = std::clamp(def_.render_scale, 0.25f, 1.0f);
    int scene_w = std::max(1, static_cast<int>(std::lround(width * scale)));
    int scene_h = std::max(1, static_cast<int>(std::lround(height * scale)));
    if (camera) {
        shadow_size_ = shadow_map_size(scene_h, camera->field_of_view);
        // Has to come before the scene target is bound, as it binds the shadow map and sets its
        // own viewport. It also fills in the light's view, or zeroes the strength, which the
        // surface passes read from `sun`.
        if (sun.shadow_strength > 0) draw_shadows(packet, sun);
    }

    const bool into_target = targets_.bind_scene(width, height, scene_w, scene_h);
    // The scene then goes straight to the window at full size, and both the viewport and
    // pixels_per_radian_ must be worked out from that size.
    if (!into_target) {
        scene_w = width;
        scene_h = height;
    }
    gl::Viewport(0, 0, scene_w, scene_h);
    pixels_per_radian_ =
        camera ? std::fabs(camera->projection.m[5]) * 0.5f * static_cast<float>(scene_h) : 0.0f;
    // Clears obey the write masks, and a frame that ended with transparent surfaces or trails left
    // depth writes off.
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(def_.clear_color.r, def_.clear_color.g, def_.clear_color.b, 1.0f);
    gl::ClearDepthf(1.0f);
    if (camera && packet.sky) {
        // The sky covers every pixel the surfaces leave, so the last frame's colours are
        // declared undefined instead of cleared: a software renderer is spared a pass over the
        // colour buffer, a tile-based GPU the load of the old colours into its tiles.
        const GLenum colour = into_target ? GL_COLOR_ATTACHMENT0 : GL_COLOR;
        // The name depends on what is bound: an off-screen framebuffer wants an attachment, the
        // window's own wants GL_COLOR, and the wrong one is a GL error.
        gl::InvalidateFramebuffer(GL_FRAMEBUFFER, 1, &colour);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    } else {
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Triangles are clockwise seen from the front in the engine's left-handed space, and the
    // projection keeps that handedness on screen.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    if (camera) {
        // Opaque surfaces come first so that their depth spares the sky hidden pixels; blended
        // surfaces and trails follow because they need the finished colours behind them.
        draw_items(packet, packet.draw_list.opaque, view_projection, eye, sun, false);
        flush_part();
        draw_sky(packet, view_projection, sun);
        draw_items(packet, packet.draw_list.transparent, view_projection, eye, sun, true);
        draw_trails(packet, view_projection, eye);
    }
    targets_.resolve();
    // The overlay works in window pixels, while the viewport may still have the smaller scene
    // size. It is drawn without a camera too, so an interface can show over a cleared window.
    gl::Viewport(0, 0, width, height);
    stats_.interface_items = overlay_ && packet.overlay_world
                                 ? overlay_->draw(*packet.overlay_world, width, height,
                                                  {color_, solid_color_, textures_})
                                 : 0;
    gl::BindVertexArray(0);
    if (++frames_ % 300 == 0) {
        // Every 300 drawn frames, stale caches are emptied. The coarse copies go first: dropping
        // them lets meshes_.sweep() find their meshes expired and free the buffers in the same
        // round, not 300 frames later.
        std::erase_if(lods_, [](const auto& e) { return e.second.owner.expired(); });
        meshes_.sweep();
        textures_.sweep();
    }
}

}  // namespace eng
