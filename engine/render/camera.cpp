/*
 * Turns a camera's settings and its object's pose into matrices for drawing and into conversions
 * between screen pixels and world points. Both take the visible height through the same widening,
 * which keeps a pointer position in line with the picture on narrow screens. The object's scale is
 * left out of both.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/math/mathf.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
// A zero-sized window (minimised) must not divide by zero.
float safe_size(float s) {
    return std::max(s, 1.0f);
}
}  // namespace

MG_COMPONENT(Camera) {
    c.field(MG_F(field_of_view))
        .unit("degrees")
        .field(MG_F(near_clip_plane))
        .unit("m")
        .field(MG_F(far_clip_plane))
        .unit("m")
        .field(MG_F(orthographic))
        .field(MG_F(orthographic_size))
        .unit("m")
        .field(MG_F(min_aspect));
}

Camera* Camera::main(World& world) {
    for (Camera* c : world.find_all_components<Camera>())
        if (c->enabled() && c->object().compare_tag("MainCamera")) return c;
    return nullptr;
}

// With min_aspect 0.5, a screen of aspect 0.4 gives 0.5 / 0.4 = 1.25, so the height grows by a
// quarter and the width stays as at 0.5; an aspect of 0.6 gives 1.
float Camera::widening(float aspect) const {
    // A non-finite setting counts as unset, as a non-positive one does.
    if (!(min_aspect > 0) || !std::isfinite(min_aspect) || !(aspect > 0)) return 1.0f;
    return std::max(1.0f, min_aspect / aspect);
}

// The tangent is widened, not the angle, because visible height follows the tangent: 60 degrees at
// a factor of 1.25 becomes about 71.6, not 75.
float Camera::vertical_fov(float aspect) const {
    float fov = std::clamp(field_of_view, 1e-3f, 179.0f);
    float k = widening(aspect);
    if (k > 1.0f)
        fov = 2.0f * std::atan(std::tan(fov * 0.5f * mathf::kDeg2Rad) * k) * mathf::kRad2Deg;
    return std::min(fov, 179.0f);
}

void Camera::half_extents(float z, float aspect, float& half_w, float& half_h) const {
    if (orthographic)
        half_h = orthographic_size * widening(aspect);
    else
        half_h = z * std::tan(vertical_fov(aspect) * 0.5f * mathf::kDeg2Rad);
    half_w = half_h * aspect;
}

Vec3 Camera::screen_to_world_point(Vec3 screen) const {
    const InputState& in = world().input();
    return screen_to_world_point(screen, float(in.screen_width()), float(in.screen_height()));
}

Vec3 Camera::world_to_screen_point(Vec3 world_point) const {
    const InputState& in = world().input();
    return world_to_screen_point(world_point, float(in.screen_width()), float(in.screen_height()));
}

Vec3 Camera::screen_to_world_point(Vec3 screen, float w, float h) const {
    w = safe_size(w), h = safe_size(h);
    float half_w, half_h;
    half_extents(screen.z, w / h, half_w, half_h);
    // Pixels become -1..1 across the screen first: x = 150 on a width of 200 gives 0.5, halfway
    // from the centre to the right edge.
    Vec3 view{(2.0f * screen.x / w - 1.0f) * half_w, (2.0f * screen.y / h - 1.0f) * half_h,
              screen.z};
    return transform().position() + transform().rotation() * view;
}

Vec3 Camera::world_to_screen_point(Vec3 world_point, float w, float h) const {
    w = safe_size(w), h = safe_size(h);
    Vec3 view = transform().rotation().inverse() * (world_point - transform().position());
    float half_w, half_h;
    half_extents(view.z, w / h, half_w, half_h);
    // A point in the camera's own plane has no perspective image; put it at the centre rather
    // than dividing by zero.
    if (std::fabs(half_h) < 1e-12f) return {w * 0.5f, h * 0.5f, view.z};
    // Behind a perspective camera the extents are negative, so x and y come out mirrored; the
    // negative z returned is what tells such a point apart.
    return {(view.x / half_w + 1.0f) * 0.5f * w, (view.y / half_h + 1.0f) * 0.5f * h, view.z};
}

Mat4 Camera::view_matrix() const {
    return Mat4::trs(transform().position(), transform().rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projection_matrix(float aspect) const {
    if (orthographic) {
        float s = orthographic_size * widening(aspect);
        return Mat4::ortho(-s * aspect, s * aspect, -s, s, near_clip_plane, far_clip_plane);
    }
    return Mat4::perspective(vertical_fov(aspect), aspect, near_clip_plane, far_clip_plane);
}

}  // namespace eng
