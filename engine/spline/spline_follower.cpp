#include "engine/spline/spline_follower.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/spline/spline.h"

namespace eng {

void SplineFollower::describe(ClassBuilder<SplineFollower>& c) {
    c.field("spline", &SplineFollower::spline)
        .field("speed", &SplineFollower::speed)
        .field("offset", &SplineFollower::offset)
        .field("wrap_mode", &SplineFollower::wrap_mode)
        .field("elapsed", &SplineFollower::elapsed);
}

float SplineFollower::parameter() const {
    return wrap_parameter(wrap_mode, elapsed + offset * world().time().fixed_delta);
}

void SplineFollower::on_enable() {
    place();
}

void SplineFollower::on_physics_step() {
    elapsed += world().time().fixed_delta * speed;
    place();
}

void SplineFollower::place() {
    const Spline* s = spline.get();
    if (!s) return;
    const float p = parameter();
    transform().set_position_and_rotation(s->position_at(p), s->rotation_at(p));
}

}  // namespace eng
