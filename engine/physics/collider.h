#pragma once
#include <optional>
#include <string>

#include "engine/math/vec3.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"

namespace eng {

class PhysicsWorld;
class RigidBody;
namespace detail {
class PhysicsBody;
class PhysicsScene;
}  // namespace detail

// Base of every collider. A collider on an object that carries a RigidBody is part of that body;
// any other collider is static. A static collider whose object the game moves (a door, a rotor)
// moves as a kinematic body from then on, so it pushes what it meets with the speed of its motion.
// A trigger collider reports overlaps instead of colliding. The collider takes part while it is
// enabled and its object active; colliders on child objects of a rigid body are separate, static
// colliders.
//
// Fields set through the registry (scene files) count when the collider joins the simulation;
// at run time, use the setters.
class Collider : public Component {
public:
    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool trigger);
    Vec3 center() const { return center_; }
    void set_center(Vec3 center);
    PhysicsMaterial material() const { return {friction_, rolling_friction_, bounciness_}; }
    void set_material(const PhysicsMaterial& material);

    // The rigid body this collider is part of (on the same object), or nullptr.
    RigidBody* attached_rigid_body() const;
    // True while the collider is in the simulation: enabled, active, with a PhysicsWorld present
    // and a usable shape.
    bool in_simulation() const;

    // The shape to build, in the object's local units. Colliders that cannot describe one (a mesh
    // collider without a mesh) return nullopt and say why in `problem`.
    virtual std::optional<ColliderShape> shape(std::string& problem) const = 0;

    static void describe(ClassBuilder<Collider>& b);

protected:
    void on_enable() override;
    void on_disable() override;
    // Subclasses call this when their shape changed, so the simulation rebuilds it.
    void shape_changed();
    PhysicsWorld* physics() const { return physics_; }

private:
    friend class detail::PhysicsScene;
    friend class detail::PhysicsBody;
    bool is_trigger_ = false;
    Vec3 center_;
    float friction_ = PhysicsMaterial{}.friction;
    float rolling_friction_ = PhysicsMaterial{}.rolling_friction;
    float bounciness_ = PhysicsMaterial{}.bounciness;

    PhysicsWorld* physics_ = nullptr;      // set while registered with a PhysicsWorld
    detail::PhysicsBody* body_ = nullptr;  // the simulated body holding this collider
};

}  // namespace eng
