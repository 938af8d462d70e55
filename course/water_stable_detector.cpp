/*
 * Checks the name before touching the body, so other objects that land here keep their physics,
 * and a "Water" object without a rigid body is left alone.
 */
#include "course/water_stable_detector.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

void Water_Stable_Detector::on_collision_begin(const eng::Collision& collision) {
    if (!collision.object || collision.object->name() != "Water") return;
    if (auto* body = collision.object->get_component<eng::RigidBody>()) {
        body->set_is_kinematic(true);
        body->set_use_gravity(false);
    }
}

MG_COMPONENT(Water_Stable_Detector) {}
