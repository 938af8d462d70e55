/*
 * Fits an interface authored at a reference resolution to the current screen and places it in the
 * world. Screen size and safe insets are read from the world's input state, turned into one scale
 * factor, and become rectangles in canvas units. Layout first moves and scales the canvas's own
 * transform, then passes those rectangles to the subtree layout. The projection helpers go from a
 * widget's local space through the world to screen pixels.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/object_path.h"
#include "engine/ui/ui_layout.h"

namespace eng {

MG_COMPONENT(Canvas) {
    c.field(MG_F(reference_resolution))
        .unit("pixels")
        .field(MG_F(screen_match_mode))
        .range(0, 1)
        .field(MG_F(match_width_or_height))
        .field(MG_F(camera))
        .field(MG_F(plane_distance))
        .unit("m")
        .field(MG_F(sort_order));
}

float Canvas::scale_for(float screen_w, float screen_h, float ref_w, float ref_h, float match) {
    // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
    // height give 1 and -1, so match 0.5 yields 2^0 = 1, where a plain average would give 1.25.
    float log_w = std::log2(std::max(screen_w, 1.0f) / std::max(ref_w, 1.0f));
    float log_h = std::log2(std::max(screen_h, 1.0f) / std::max(ref_h, 1.0f));
    float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(log_w + (log_h - log_w) * m);
}

float Canvas::expand_scale_for(float screen_w, float screen_h, float ref_w, float ref_h) {
    return std::min(std::max(screen_w, 1.0f) / std::max(ref_w, 1.0f),
                    std::max(screen_h, 1.0f) / std::max(ref_h, 1.0f));
}

float Canvas::screen_width() const {
    return float(std::max(world().input().screen_width(), 1));
}
float Canvas::screen_height() const {
    return float(std::max(world().input().screen_height(), 1));
}

float Canvas::scale_factor() const {
    if (screen_match_mode == ScreenMatchMode::Expand)
        return expand_scale_for(screen_width(), screen_height(), reference_resolution.x,
                                reference_resolution.y);
    return scale_for(screen_width(), screen_height(), reference_resolution.x,
                     reference_resolution.y, match_width_or_height);
}

UiRect Canvas::rect() const {
    float s = scale_factor();
    float w = screen_width() / s, h = screen_height() / s;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

UiRect Canvas::safe_rect() const {
    const SafeInsets& in = world().input().safe_insets();
    const float w = screen_width(), h = screen_height(), s = scale_factor();
    // The left inset is served first and the right one gets what remains: on a screen 100 pixels
    // wide, 80 and 50 become 80 and 20, leaving width 0.
    const float left = std::clamp(float(in.left), 0.0f, w);
    const float right = std::clamp(float(in.right), 0.0f, w - left);
    const float bottom = std::clamp(float(in.bottom), 0.0f, h);
    const float top = std::clamp(float(in.top), 0.0f, h - bottom);
    UiRect whole = rect();
    return {whole.x + left / s, whole.y + bottom / s, (w - left - right) / s,
            (h - bottom - top) / s};
}

bool Canvas::is_root() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->object().get_component<Canvas>()) return false;
    return true;
}

Vec3 Canvas::world_to_screen(Vec3 p) const {
    if (Camera* cam = view_camera())
        return cam->world_to_screen_point(p, screen_width(), screen_height());
    return p;
}

UiRect Canvas::screen_rect(const Transform& t, const UiRect& local) const {
    // All four corners are projected because rotation or perspective can put any of them at an
    // extreme.
    Vec3 corners[4] = {{local.x, local.y, 0},
                       {local.x_max(), local.y, 0},
                       {local.x, local.y_max(), 0},
                       {local.x_max(), local.y_max(), 0}};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vec3 c : corners) {
        Vec3 s = world_to_screen(t.transform_point(c));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x),
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float Canvas::pixels_per_unit(const Transform& t) const {
    Vec3 a = world_to_screen(t.transform_point({0, 0, 0}));
    // Measured along local y only, so a different x scale does not show in the result.
    Vec3 b = world_to_screen(t.transform_point({0, 1, 0}));
    return std::hypot(b.x - a.x, b.y - a.y);
}

void Canvas::place() {
    float w = screen_width(), h = screen_height();
    // The middle of the screen, because rect() is centred on the origin: at 1280 by 720 and scale
    // 1, its left edge of -640 lands on world x 0.
    Vec3 position{w * 0.5f, h * 0.5f, 0};
    Quat rotation;
    float world_per_unit = scale_factor();
    if (Camera* cam = view_camera()) {
        // Visible height at the canvas plane, spread over the screen's pixel rows.
        Vec3 bottom = cam->screen_to_world_point({0, 0, plane_distance}, w, h);
        Vec3 top = cam->screen_to_world_point({0, h, plane_distance}, w, h);
        // World height per pixel times pixels per canvas unit: 10 world units over 720 rows at
        // scale 2 give about 0.028.
        world_per_unit *= distance(bottom, top) / h;
        position = cam->transform().position() + cam->transform().forward() * plane_distance;
        rotation = cam->transform().rotation();
    }
    Transform& t = transform();
    // Re-placing marks every widget's world pose stale; skip it when nothing changed.
    Placement want{position, rotation, world_per_unit};
    // Both tests are needed: the stamp catches a transform changed elsewhere, the comparison a
    // change of screen, camera or settings.
    if (placed_stamp_ == t.change_stamp() && placed_ == want) return;
    t.set_position_and_rotation(position, rotation);
    // The wanted scale is a world scale, so the parent's is divided out; a parent scale near zero
    // leaves the value undivided.
    Vec3 parent_scale = t.parent() ? t.parent()->lossy_scale() : Vec3::one();
    auto divide = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    t.set_local_scale({divide(world_per_unit, parent_scale.x),
                       divide(world_per_unit, parent_scale.y),
                       divide(world_per_unit, parent_scale.z)});
    placed_ = want;
    // Read after the writes above, which would otherwise look like an outside change on the next
    // call.
    placed_stamp_ = t.change_stamp();
}

void Canvas::layout() {
    if (!is_root()) return;
    place();
    layout_subtree(transform(), rect(), safe_rect());
}

void Canvas::on_create() {
    // Negated so that NaN is reported too. Layout still runs afterwards, with a zero or negative
    // side counted as 1 by the scale functions.
    if (!(reference_resolution.x > 0) || !(reference_resolution.y > 0))
        world().report_content_error("Canvas on '" + object_path(object()) +
                                     "': reference_resolution must be positive in x and y");
    layout();
}

}  // namespace eng
