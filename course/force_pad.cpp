/*
 * Turns a trigger contact into one impulse per arming: the caller's flag is cleared by reference,
 * and a collider without a rigid body leaves the pad armed.
 */
#include "course/force_pad.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace force_pad {

void kick(eng::Component& pad, eng::Component& other_collider, bool& armed, eng::Vec3 impulse,
          std::string_view rearm_op, float rearm_after) {
    auto* body = other_collider.object().get_component<eng::RigidBody>();
    if (!body || !armed) return;
    armed = false;
    body->add_force(impulse, eng::ForceMode::Impulse);
    pad.invoke(rearm_op, rearm_after);
}

}  // namespace force_pad
