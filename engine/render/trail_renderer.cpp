#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

float TrailRenderer::age_fraction(const Point& p) const {
    if (time <= 0) return 1.0f;
    float age = static_cast<float>(world().time().time - p.time) / time;
    return std::clamp(age, 0.0f, 1.0f);
}

void TrailRenderer::on_late_update() {
    const double now = world().time().time;
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (!emitting) {
        head_moving_ = false;
        return;
    }
    Vec3 here = transform().position();
    if (points_.empty()) {
        points_.push_back({here, now});
        head_moving_ = false;
        return;
    }
    // The newest point rides with the object until it is min_vertex_distance from the point
    // before it, then it settles and the next movement starts a new head: the ribbon reaches
    // the object every frame without a point per frame when it moves slowly.
    if (head_moving_ && points_.size() >= 2) {
        points_.back() = {here, now};
    } else if (head_moving_) {
        // Everything behind the head has aged out: the head settles where it is and the next
        // movement starts a new one.
        points_.back() = {here, now};
        head_moving_ = false;
        return;
    } else {
        if (distance(points_.back().position, here) < 1e-6f) return;
        points_.push_back({here, now});
        head_moving_ = true;
    }
    if (distance(points_[points_.size() - 2].position, here) >= min_vertex_distance)
        head_moving_ = false;
}

MG_COMPONENT(TrailRenderer) {
    c.field(MG_F(time))
        .unit("s")
        .field(MG_F(width))
        .unit("m")
        .field(MG_F(end_width))
        .unit("m")
        .field(MG_F(color))
        .field(MG_F(end_color))
        .field(MG_F(min_vertex_distance))
        .unit("m")
        .field(MG_F(emitting));
}

}  // namespace eng
