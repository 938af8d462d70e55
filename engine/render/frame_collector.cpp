/*
 * Copies what a frame needs out of the world into a packet, in an order that matters: the camera
 * comes first because its position sorts the draw list, and textures come after the sky and the
 * draw list, which name them. Both public calls share this path and differ in the camera used and
 * in whether the interface is attached. The set of failed texture names is the only state that
 * outlives a call.
 */
#include "engine/render/frame_collector.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/render/sky.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/content_error.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

// No camera, or a window with no area, gives no view; the check also guards the division by height
// below.
std::optional<FrameCamera> frame_camera(const Camera* camera, int width, int height) {
    if (!camera || width <= 0 || height <= 0) return std::nullopt;
    FrameCamera c;
    c.view = camera->view_matrix();
    c.projection = camera->projection_matrix(static_cast<float>(width) / height);
    c.position = camera->transform().position();
    c.forward = camera->transform().forward();
    c.field_of_view = camera->field_of_view;
    c.near_clip_plane = camera->near_clip_plane;
    c.far_clip_plane = camera->far_clip_plane;
    return c;
}

std::optional<FrameLight> frame_light(World& world) {
    for (const Light* l : world.find_all_components<Light>())
        if (l->enabled())
            return FrameLight{l->direction(), l->color,           l->intensity,      l->ambient,
                              l->shadows,     l->shadow_strength, l->shadow_distance};
    return std::nullopt;
}

void collect_trails(World& world, std::vector<FrameTrail>& trails) {
    for (const TrailRenderer* trail : world.find_all_components<TrailRenderer>()) {
        if (!trail->enabled() || trail->points().size() < 2) continue;
        FrameTrail& out = trails.emplace_back();
        out.points.reserve(trail->points().size());
        for (const TrailRenderer::Point& p : trail->points()) {
            // Older points are thinner and fainter: age 0 at the head, 1 at the tail.
            const float age = trail->age_fraction(p);
            // The packet stores half the width: a trail going from 0.4 to 0 has width 0.2 at age
            // 0.5, so 0.1 is stored.
            out.points.push_back({p.position,
                                  (trail->width + (trail->end_width - trail->width) * age) * 0.5f,
                                  lerp(trail->color, trail->end_color, age)});
        }
    }
}

}  // namespace

FramePacket FrameCollector::collect(World& world, int width, int height) {
    return collect_from(world, Camera::main(world), width, height, true);
}

FramePacket FrameCollector::collect_view(World& world, const Camera& camera, int width,
                                         int height) {
    return collect_from(world, &camera, width, height, false);
}

FramePacket FrameCollector::collect_from(World& world, const Camera* camera, int width, int height,
                                         bool with_interface) {
    FramePacket p;
    p.width = width;
    p.height = height;
    p.camera = frame_camera(camera, width, height);
    p.light = frame_light(world);
    // Unlike the light, only the first Sky is looked at: if it is disabled, a later enabled one is
    // not used.
    if (const Sky* sky = world.find_first_component<Sky>(); sky && sky->enabled())
        p.sky = FrameSky{sky->top, sky->horizon, sky->bottom, sky->texture.name};
    if (p.camera) p.draw_list = collect_draw_list(world, p.camera->position);
    collect_trails(world, p.trails);
    collect_textures(world, p);
    p.overlay_world = with_interface ? &world : nullptr;
    return p;
}

void FrameCollector::collect_textures(World& world, FramePacket& p) {
    if (!p.camera) return;
    if (p.sky) add_texture(world, p, p.sky->texture);
    const Material* last = nullptr;
    for (const auto* items : {&p.draw_list.opaque, &p.draw_list.transparent})
        for (const DrawItem& item : *items) {
            // Skips a repeat lookup for runs of items sharing a material; add_texture still
            // catches names that come back later.
            if (item.material == last || !item.material) continue;
            last = item.material;
            add_texture(world, p, item.material->main_texture.name);
        }
}

void FrameCollector::add_texture(World& world, FramePacket& p, const std::string& name) {
    // A name that failed once is not tried again by this collector, so a texture repaired later
    // needs a new one.
    if (name.empty() || failed_textures_.count(name) || p.textures.count(name)) return;
    try {
        // A null result is neither stored nor remembered as failed, so the name is asked for again
        // at its next use.
        if (auto texture = RenderAssets::of(world).texture(name))
            p.textures.emplace(name, std::move(texture));
    } catch (const ContentError& e) {
        failed_textures_.insert(name);
        world.report_content_error(e.what());
    }
}

}  // namespace eng
