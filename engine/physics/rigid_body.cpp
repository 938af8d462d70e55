/*
 * Lets an object take part in the simulation and be pushed about by code. Enabling hands the
 * component to the scene of the world's PhysicsWorld, disabling takes it out again. While there is
 * a Bullet body, velocities are read from and written to it; without one they rest in the
 * component's own fields. Setters store their value first and then have the body, if there is one,
 * reapply its settings.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/physics_body.h"
#include "engine/physics/internal/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {

using detail::BodyMode;
using detail::from_bt;
using detail::to_bt;

MG_COMPONENT(RigidBody) {
    c.field("mass", &RigidBody::mass_)
        .unit("kg")
        .field("drag", &RigidBody::drag_)
        .unit("1/s")
        .field("angular_drag", &RigidBody::angular_drag_)
        .unit("1/s")
        .field("use_gravity", &RigidBody::use_gravity_)
        .field("is_kinematic", &RigidBody::is_kinematic_)
        .field("max_angular_velocity", &RigidBody::max_angular_velocity_)
        .unit("radians/s");
}

void RigidBody::on_enable() {
    // A world without a PhysicsWorld is allowed: the component then joins no simulation.
    if (PhysicsWorld* p = world().find_system<PhysicsWorld>()) p->scene().add(*this);
}

void RigidBody::on_disable() {
    if (physics_) physics_->scene().remove(*this);
}

// The finite test turns away infinity as well as NaN. `kept` serves only the message; the caller
// leaves its own value alone.
bool RigidBody::mass_acceptable(float mass, float kept) const {
    if (std::isfinite(mass) && mass > 0.0f) return true;
    world().log().error("RigidBody on '" + object().name() + "': mass must be positive, not " +
                        std::to_string(mass) + "; keeping " + std::to_string(kept));
    return false;
}

void RigidBody::set_mass(float mass) {
    if (!mass_acceptable(mass, mass_)) return;
    mass_ = mass;
    settings_changed();
}

void RigidBody::settings_changed() {
    if (body_) body_->apply_rigid_settings();
}

void RigidBody::set_drag(float drag) {
    drag_ = drag;
    settings_changed();
}

void RigidBody::set_angular_drag(float drag) {
    angular_drag_ = drag;
    settings_changed();
}

void RigidBody::set_use_gravity(bool use) {
    use_gravity_ = use;
    settings_changed();
}

void RigidBody::set_is_kinematic(bool kinematic) {
    is_kinematic_ = kinematic;
    settings_changed();
}

void RigidBody::set_max_angular_velocity(float rate) {
    max_angular_velocity_ = rate;
    settings_changed();
}

// Bullet holds the live value while there is a body, so velocity_ may be out of date then.
Vec3 RigidBody::velocity() const {
    return body_ && body_->bt() ? from_bt(body_->bt()->getLinearVelocity()) : velocity_;
}

Vec3 RigidBody::angular_velocity() const {
    return body_ && body_->bt() ? from_bt(body_->bt()->getAngularVelocity()) : angular_velocity_;
}

void RigidBody::set_velocity(Vec3 velocity) {
    if (!body_ || !body_->bt()) {
        velocity_ = velocity;
        return;
    }
    // For a body that is not dynamic the value is dropped, not stored for later.
    if (body_->mode() != BodyMode::Dynamic) return;
    // A zero velocity must not wake a resting body, hence the test here and again below.
    if (velocity != Vec3::zero()) body_->bt()->activate(true);
    body_->bt()->setLinearVelocity(to_bt(velocity));
    if (velocity != Vec3::zero()) body_->set_moving();
}

void RigidBody::set_angular_velocity(Vec3 rate) {
    if (!body_ || !body_->bt()) {
        angular_velocity_ = rate;
        return;
    }
    if (body_->mode() != BodyMode::Dynamic) return;
    if (rate != Vec3::zero()) body_->bt()->activate(true);
    body_->bt()->setAngularVelocity(to_bt(rate));
}

void RigidBody::add_force(Vec3 force, ForceMode mode) {
    // Unlike a velocity, a push given outside the simulation is not kept for joining.
    if (!body_ || !body_->bt() || body_->mode() != BodyMode::Dynamic) return;
    btRigidBody& bt = *body_->bt();
    // An impulse on a sleeping body would be lost: Bullet does not integrate sleeping bodies.
    bt.activate(true);
    switch (mode) {
        case ForceMode::Impulse:
            bt.applyCentralImpulse(to_bt(force));
            break;
        case ForceMode::VelocityChange:
            // Bullet divides an impulse by the mass, so multiplying first gives the change asked
            // for: 3 m/s on 2 kg is an impulse of 6.
            bt.applyCentralImpulse(to_bt(force * mass_));
            break;
        case ForceMode::Force:
            // Calls add up until the step: 10 N and then 5 N push with 15 N.
            pending_force_ += force;
            break;
        case ForceMode::Acceleration:
            pending_force_ += force * mass_;
            break;
    }
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) body_->set_moving();
}

bool RigidBody::is_sleeping() const {
    return body_ && body_->at_rest();
}

void RigidBody::sleep() {
    if (body_) body_->sleep();
}

void RigidBody::wake_up() {
    if (body_) body_->wake_up();
}

}  // namespace eng
