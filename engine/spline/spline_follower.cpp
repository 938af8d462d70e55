/*
 * Moves an object along a spline by accumulating progress each physics step and turning it into a
 * pose; enabling and stepping share one placement.
 */
#include "engine/spline/spline_follower.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/spline/spline.h"

namespace eng {

MG_COMPONENT(SplineFollower) {
    c.field(MG_F(spline))
        .field(MG_F(speed))
        .unit("1/s")
        .field(MG_F(offset))
        .field(MG_F(wrap_mode))
        .field(MG_F(elapsed));
}

float SplineFollower::parameter() const {
    // The offset counts physics steps: at a step of 0.02 s, an offset of 5 adds 0.1, whatever the
    // speed.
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
