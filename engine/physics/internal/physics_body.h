#pragma once
// Private to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/physics/internal/shape_store.h"

namespace eng {
class Collider;
class Object;
class RigidBody;
struct PhysicsSettings;
}  // namespace eng

namespace eng::detail {

class PhysicsScene;

// How a body takes part. A static collider becomes Moving the first time code moves it and stays
// so: from then on it follows its transform as a kinematic body, with the speed of that motion.
enum class BodyMode { Static, Moving, Dynamic, Kinematic };

// One Bullet rigid body: a RigidBody's (all the non-trigger colliders of its object, as one
// shape) or a single collider standing on its own (static, moving or trigger).
class PhysicsBody {
public:
    PhysicsBody(PhysicsScene& scene, Object& object, RigidBody* rigid);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Object& object() const { return object_; }
    RigidBody* rigid() const { return rigid_; }
    BodyMode mode() const { return mode_; }
    bool trigger() const { return trigger_; }
    bool in_world() const { return in_world_; }
    btRigidBody* bt() const { return bt_.get(); }
    const std::vector<Collider*>& colliders() const { return colliders_; }
    bool has_part(const Collider& c) const;
    // The collider a contact point or ray hit lies on, from Bullet's child index.
    Collider* collider_for_part(int index) const;
    Collider* main_collider() const { return parts_.empty() ? nullptr : parts_[0]; }
    float inner_radius() const { return inner_radius_; }
    size_t index = 0;  // position in the scene's body list

    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    // Builds the Bullet body anew from the colliders and rigid-body fields, at the transform's
    // pose, keeping a dynamic body's velocity.
    void rebuild();
    void apply_material();

    // --- one fixed step -------------------------------------------------------------------------
    // Takes up what code changed since the last step (fields, a moved transform). Appends itself
    // to `movers` when it glides this step and to `dynamics` when simulated.
    void begin_step(float dt, std::vector<PhysicsBody*>& movers,
                    std::vector<PhysicsBody*>& dynamics);
    void place_mover(float fraction);  // pose `fraction` of the way through the step
    void before_substep();
    void after_substep(float h);
    // Moving slower than the sleep thresholds.
    bool calm() const;
    void end_step();
    btVector3 velocity_before_substep() const;
    // The body's motion over the previous substep. Bullet finds contacts at the start of a substep,
    // so the scan after substep k knows the overlaps at both ends of this motion.
    const btVector3& swept_from() const { return swept_from_; }
    const btVector3& swept_to() const { return swept_to_; }

    // --- rigid-body operations ----------------------------------------------------------------
    void apply_rigid_settings();
    bool at_rest() const;
    void sleep();
    void wake_up();
    // Code set the body moving (a velocity, an impulse): its drift is that velocity from now on.
    void set_moving();

private:
    struct RigidSettings {
        float mass = 0, drag = 0, angular_drag = 0, max_angular_velocity = 0;
        bool use_gravity = true, kinematic = false;
        bool operator==(const RigidSettings&) const = default;
    };
    RigidSettings read_rigid_settings() const;
    void apply_dynamic_settings();
    void apply_mass();
    btTransform pose_from_transform() const;
    void remove_from_world();
    void add_to_world();
    void teleport(const btTransform& pose);
    void report(const Collider& c, const std::string& problem) const;

    PhysicsScene& scene_;
    Object& object_;
    RigidBody* rigid_;
    std::vector<Collider*> colliders_;  // registered
    std::vector<Collider*> parts_;      // in the shape, in child order
    ShapeStore shapes_;
    btCollisionShape* root_ = nullptr;
    std::unique_ptr<btRigidBody> bt_;
    BodyMode mode_ = BodyMode::Static;
    RigidSettings applied_;
    Vec3 scale_ = Vec3::one();
    Vec3 offset_;  // standalone colliders: the scaled centre
    float inner_radius_ = 0.0f;
    uint64_t stamp_ = 0;  // the transform's change stamp when last read or written
    bool compound_ = false;
    bool trigger_ = false;
    bool in_world_ = false;
    bool has_moved_ = false;  // a static collider that code has moved
    bool gliding_ = false;    // a Moving body that moved in the current or last step
    bool awake_at_start_ = false;
    float still_time_ = 0.0f;  // kinematic rigid bodies: time since code last moved them
    float calm_time_ = 0.0f;   // dynamic bodies: time spent slower than the sleep thresholds
    // Dynamic bodies: the body's travel per second, smoothed over the sleep time, and how long it
    // has stayed under the linear sleep threshold (see after_substep).
    btVector3 drift_{0, 0, 0};
    float steady_time_ = 0.0f;
    btTransform glide_from_, glide_to_;
    btVector3 velocity_before_{0, 0, 0};
    btVector3 substep_start_{0, 0, 0};
    btVector3 swept_from_{0, 0, 0}, swept_to_{0, 0, 0};
};

}  // namespace eng::detail
