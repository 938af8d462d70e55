#pragma once
#include "engine/math/vec3.h"
#include "engine/physics/force_mode.h"
#include "engine/scene/component.h"

namespace eng {

class PhysicsWorld;
namespace detail {
class PhysicsBody;
class PhysicsScene;
}  // namespace detail

// Puts its object under the simulation: the colliders on the same object give it its shape, the
// simulation moves the object's transform after each fixed step. Moving the transform by code is
// a teleport: the body is at its new place in the next step and keeps its velocity.
//
// A kinematic body takes no part in the simulation: it hangs where code puts it (touching bodies
// still collide with it and triggers still see it). Switching it back makes it dynamic at its
// current place, at rest until something moves it.
//
// Units: kilograms, metres, seconds, radians. The setters act at once; fields written through the
// registry take effect at the next fixed step.
class RigidBody : public Component {
public:
    float mass() const { return mass_; }
    // Must be positive and finite; anything else is refused with an error naming the object.
    void set_mass(float mass);
    // Linear drag: without other forces, speed decays as exp(-drag * t). Default 0.
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }  // the same for turning, default 0.05
    void set_angular_drag(float drag);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use);
    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool kinematic);
    // Turn rate cap in rad/s (default 7). A rolling ball of radius r needs speed / r: raise it.
    float max_angular_velocity() const { return max_angular_velocity_; }
    void set_max_angular_velocity(float rate);

    Vec3 velocity() const;
    // Sets the velocity; a non-zero one wakes a resting body. Ignored while kinematic.
    void set_velocity(Vec3 velocity);
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 rate);

    // Pushes the body through its centre of mass; see ForceMode for the units. Impulses and
    // velocity changes act at once, also on a resting body (it wakes). Forces and accelerations
    // act over the next fixed step: call every step for a continuous force. Ignored while
    // kinematic or outside the simulation.
    void add_force(Vec3 force, ForceMode mode = ForceMode::Force);

    // "At rest": a dynamic body whose motion stayed under the world's sleep thresholds for its
    // sleep time, or whose drift (its travel smoothed over that time) did, so a neighbour that
    // keeps tapping it without moving it does not keep it awake; a kinematic one that code has not
    // moved (nor made kinematic) for the kinematic sleep time (PhysicsSettings). A body outside the
    // simulation is never at rest.
    bool is_sleeping() const;
    void sleep();    // at rest now, velocities zeroed
    void wake_up();  // moving again (the rest time starts over)
    bool in_simulation() const { return body_ != nullptr; }

    static void describe(ClassBuilder<RigidBody>& b);

protected:
    void on_enable() override;
    void on_disable() override;

private:
    friend class detail::PhysicsScene;
    friend class detail::PhysicsBody;
    void settings_changed();
    // False, after an error naming the object, for a mass that is not positive and finite.
    bool mass_acceptable(float mass, float kept) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    float max_angular_velocity_ = 7.0f;

    // Kept while outside the simulation and handed over on joining.
    Vec3 velocity_;
    Vec3 angular_velocity_;
    Vec3 pending_force_;  // newtons for the next fixed step

    PhysicsWorld* physics_ = nullptr;
    detail::PhysicsBody* body_ = nullptr;
};

}  // namespace eng
