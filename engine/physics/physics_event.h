#pragma once
// Private to engine/physics.
#include "engine/math/vec3.h"
#include "engine/physics/collider.h"
#include "engine/scene/handle.h"

namespace eng::detail {

// Something found during a step, delivered after it. For trigger events `a` is the trigger.
// For a collision, `normal` points from b towards a and the velocities are those the two bodies
// had just before they met.
struct PhysicsEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionBegin };
    Kind kind;
    Handle<Collider> a, b;
    Vec3 point;
    Vec3 normal;
    Vec3 velocity_a, velocity_b;
};

}  // namespace eng::detail
