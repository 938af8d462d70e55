/*
 * Ties a collider's enabled state and property changes to the physics scene. Enabling registers it
 * and disabling takes it out; setters notify the simulation only while physics_ or body_ is set,
 * and otherwise just store values for a later build.
 */
#include "engine/physics/collider.h"

#include "engine/physics/internal/physics_body.h"
#include "engine/physics/internal/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {

MG_COMPONENT(Collider) {
    c.field("is_trigger", &Collider::is_trigger_)
        .field("center", &Collider::center_)
        .unit("m")
        .field("friction", &Collider::friction_)
        .field("rolling_friction", &Collider::rolling_friction_)
        .field("bounciness", &Collider::bounciness_);
}

void Collider::on_enable() {
    if (PhysicsWorld* p = world().find_system<PhysicsWorld>()) p->scene().add(*this);
}

void Collider::on_disable() {
    if (physics_) physics_->scene().remove(*this);
}

void Collider::shape_changed() {
    if (physics_) physics_->scene().refresh(*this);
}

void Collider::set_is_trigger(bool trigger) {
    if (is_trigger_ == trigger) return;
    is_trigger_ = trigger;
    shape_changed();
}

void Collider::set_center(Vec3 center) {
    center_ = center;
    shape_changed();
}

void Collider::set_material(const PhysicsMaterial& m) {
    friction_ = m.friction;
    rolling_friction_ = m.rolling_friction;
    bounciness_ = m.bounciness;
    // A material needs no new shape, so the existing body is updated in place; it takes the values
    // of its first part.
    if (body_) body_->apply_material();
}

RigidBody* Collider::attached_rigid_body() const {
    return body_ ? body_->rigid() : nullptr;
}

bool Collider::in_simulation() const {
    // A body can list this collider although its shape was unusable, so body_ alone is not enough.
    return body_ && body_->has_part(*this);
}

}  // namespace eng
