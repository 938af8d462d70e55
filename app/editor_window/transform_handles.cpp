/*
 * Draws the axis handles of an object and turns pointer movement into changes of its transform.
 * Starting a drag picks the nearest handle and records the pointer, the transform and how one
 * metre of the axis looks on the screen. Each drag step computes the result afresh from that
 * record, so rounding does not build up. Ending the drag reads the result, restores the recorded
 * transform and hands the new value back. The dragged axis doubles as the state: -1 means no drag,
 * and the mode should stay the same from start to end.
 */
#include "app/editor_window/transform_handles.h"

#include <imgui.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace {

const eng::Vec3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const ImU32 kColours[3] = {IM_COL32(230, 60, 60, 255), IM_COL32(80, 210, 80, 255),
                           IM_COL32(70, 120, 240, 255)};

// ImGui's screen (top-left origin), or nothing behind the camera.
std::optional<ImVec2> to_screen(const eng::Camera& camera, eng::Vec3 p, float w, float h) {
    const eng::Vec3 s = camera.world_to_screen_point(p, w, h);
    // Written as a negation so that a NaN depth is rejected too.
    if (!(s.z > 0)) return std::nullopt;
    // The camera counts y from the bottom and ImGui from the top: in a view 600 high, y 100
    // becomes 500.
    return ImVec2(s.x, h - s.y);
}

// With step 0.25, 1.3 is 5.2 steps, rounds to 5 and gives 1.25. A step of zero or less turns
// snapping off instead of dividing by it.
float snapped(float v, float step, bool on) {
    return on && step > 0 ? std::round(v / step) * step : v;
}

float segment_distance(ImVec2 p, ImVec2 a, ImVec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // t is the share of the way from a to b nearest to p. Clamping it keeps the nearest point on
    // the segment, and a segment of no length is treated as the point a.
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    const float ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

std::optional<eng::Vec3> TransformHandles::tip(const eng::Camera& camera, eng::Object& object,
                                               int axis, float width, float height) const {
    const eng::Vec3 origin = object.transform().position();
    auto s = to_screen(camera, origin + kAxes[axis] * kLength, width, height);
    if (!s) return std::nullopt;
    return eng::Vec3{s->x, s->y, 0};
}

void TransformHandles::draw(ImDrawList& list, const eng::Camera& camera, eng::Object& object,
                            float width, float height) const {
    const eng::Vec3 origin = object.transform().position();
    auto o = to_screen(camera, origin, width, height);
    if (!o) return;
    if (mode == Mode::Rotate) {
        // A ring about the up axis.
        ImVec2 prev{};
        bool have = false;
        // Point 48 repeats point 0 to close the ring. `have` is cleared at a point behind the
        // camera, so no line is drawn across the gap.
        for (int i = 0; i <= 48; ++i) {
            const float a = float(i) / 48.0f * 6.2831853f;
            auto p = to_screen(camera, origin + eng::Vec3{std::cos(a), 0, std::sin(a)} * kLength,
                               width, height);
            if (p && have) list.AddLine(prev, *p, kColours[1], axis_ == 1 ? 4.0f : 2.5f);
            have = p.has_value();
            if (p) prev = *p;
        }
        return;
    }
    for (int i = 0; i < 3; ++i) {
        auto t = to_screen(camera, origin + kAxes[i] * kLength, width, height);
        if (!t) continue;
        const float thick = axis_ == i ? 4.5f : 3.0f;
        list.AddLine(*o, *t, kColours[i], thick);
        if (mode == Mode::Move)
            list.AddCircleFilled(*t, 6.0f, kColours[i]);
        else
            list.AddRectFilled(ImVec2(t->x - 5, t->y - 5), ImVec2(t->x + 5, t->y + 5), kColours[i]);
    }
    list.AddCircleFilled(*o, 4.0f, IM_COL32(240, 240, 240, 255));
}

bool TransformHandles::begin_drag(const eng::Camera& camera, eng::Object& object, float x, float y,
                                  float width, float height) {
    const eng::Vec3 origin = object.transform().position();
    auto o = to_screen(camera, origin, width, height);
    if (!o) return false;
    const ImVec2 p(x, y);
    int best = -1;
    // A handle must be closer than this to be taken; on a tie the earlier axis keeps it.
    float best_d = 9.0f;  // pixels
    for (int i = 0; i < 3; ++i) {
        // Rotation has a single ring, held as axis 1, which is also what highlights it in draw().
        if (mode == Mode::Rotate && i != 1) continue;
        auto t = to_screen(camera, origin + kAxes[i] * kLength, width, height);
        if (!t) continue;
        float d = segment_distance(p, *o, *t);
        if (mode == Mode::Rotate) {
            // Anywhere near the ring.
            const float r = std::hypot(t->x - o->x, t->y - o->y);
            // Halving doubles the reach: a point 14 pixels off the ring counts as 7, so anything
            // under 18 passes the limit of 9.
            d = std::fabs(std::hypot(x - o->x, y - o->y) - r) * 0.5f;
        }
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    if (best < 0) return false;
    axis_ = best;
    start_x_ = x;
    start_y_ = y;
    // This is the screen length of one metre, not of the whole handle. If that point is behind the
    // camera, one pixel to the right stands for a metre.
    auto t = to_screen(camera, origin + kAxes[best], width, height);
    pixels_per_metre_ = t ? eng::Vec3{t->x - o->x, t->y - o->y, 0} : eng::Vec3{1, 0, 0};
    const eng::Transform& tr = object.transform();
    start_position_ = tr.local_position();
    start_rotation_ = tr.local_rotation();
    start_scale_ = tr.local_scale();
    // Moves run along world axes and need the world position, while the local values above are
    // what end_drag() restores.
    start_world_ = tr.position();
    return true;
}

void TransformHandles::drag(eng::Object& object, float x, float y) {
    if (axis_ < 0) return;
    eng::Transform& t = object.transform();
    const float dx = x - start_x_, dy = y - start_y_;
    const eng::Vec3 v = pixels_per_metre_;
    const float len2 = v.x * v.x + v.y * v.y;
    // Projects the pointer's movement onto the axis: at 40 pixels per metre, 60 pixels along it
    // give 60 * 40 / 1600 = 1.5 metres. An axis seen end-on has almost no screen length and gives
    // 0.
    const float metres = len2 > 1e-6f ? (dx * v.x + dy * v.y) / len2 : 0.0f;
    switch (mode) {
        case Mode::Move: {
            eng::Vec3 p = start_world_ + kAxes[axis_] * metres;
            // Only the dragged coordinate is snapped, and to the grid itself rather than by steps
            // from the start: 2.1 + 1.5 = 3.6 becomes 3.5. The other two keep their values even
            // when off the grid.
            float* c = axis_ == 0 ? &p.x : axis_ == 1 ? &p.y : &p.z;
            *c = snapped(*c, grid, snap);
            t.set_position(p);
            break;
        }
        case Mode::Rotate: {
            // Half a degree per pixel sideways; vertical movement is ignored. The turn since the
            // start is snapped, not the final angle: 70 pixels make 35 degrees, which becomes 30.
            const float degrees = snapped(dx * 0.5f, angle_step, snap);
            t.set_local_rotation(eng::Quat::from_euler({0, degrees, 0}) * start_rotation_);
            break;
        }
        case Mode::Scale: {
            // Pulling by one handle length doubles the scale; from 1.0, half a metre gives 1.33,
            // snapped to 1.3. The result never drops below one scale step, so a drag cannot
            // flatten or mirror the object.
            eng::Vec3 s = start_scale_;
            float* c = axis_ == 0 ? &s.x : axis_ == 1 ? &s.y : &s.z;
            *c = std::fmax(scale_step, snapped(*c * (1.0f + metres / kLength), scale_step, snap));
            t.set_local_scale(s);
            break;
        }
    }
}

std::optional<eng::Vec3> TransformHandles::end_drag(eng::Object& object) {
    if (axis_ < 0) return std::nullopt;
    eng::Transform& t = object.transform();
    // The dragged values must be read before the start values overwrite them below.
    const eng::Vec3 position = t.local_position(), scale = t.local_scale();
    const eng::Quat rotation = t.local_rotation();
    t.set_local_position(start_position_);
    t.set_local_rotation(start_rotation_);
    t.set_local_scale(start_scale_);
    const Mode m = mode;
    axis_ = -1;
    if (m == Mode::Move)
        return position.x == start_position_.x && position.y == start_position_.y &&
                       position.z == start_position_.z
                   ? std::nullopt
                   : std::optional(position);
    if (m == Mode::Scale)
        return scale.x == start_scale_.x && scale.y == start_scale_.y && scale.z == start_scale_.z
                   ? std::nullopt
                   : std::optional(scale);
    // Both rotations go through the same conversion, so an unturned object compares equal and
    // yields nothing.
    const eng::Vec3 e = rotation.to_euler();
    const eng::Vec3 s = start_rotation_.to_euler();
    return e.x == s.x && e.y == s.y && e.z == s.z ? std::nullopt : std::optional(e);
}
