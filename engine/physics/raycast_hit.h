#pragma once
#include "engine/math/vec3.h"
#include "engine/scene/handle.h"

namespace eng {

class Collider;
class RigidBody;

// Whether a ray cast hits trigger volumes.
enum class QueryTriggers {
    UseGlobal,  // as PhysicsSettings::queries_hit_triggers says
    Ignore,
    Collide,
};

// The nearest hit of a ray cast. A component may keep one across frames: the collider is a weak
// handle, so a hit whose collider has since died reads as collider() == nullptr.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;            // unit, facing the ray's origin
    float distance = 0.0f;  // from the ray's origin along its direction
    Handle<Collider> collider_handle;

    Collider* collider() const { return collider_handle.get(); }
    // The rigid body the collider belongs to, or nullptr for a static collider.
    RigidBody* rigid_body() const;
};

}  // namespace eng
