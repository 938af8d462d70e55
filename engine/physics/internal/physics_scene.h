#pragma once
// Private to engine/physics: the Bullet world behind PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/contact_tracker.h"
#include "engine/physics/internal/physics_body.h"
#include "engine/physics/physics_event.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"

namespace eng {
class Collider;
class Object;
class PhysicsWorld;
class RigidBody;
class World;
}  // namespace eng

namespace eng::detail {

class PhysicsScene {
public:
    PhysicsScene(PhysicsWorld& owner, const PhysicsSettings& settings);
    ~PhysicsScene();

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    const PhysicsSettings& settings() const { return settings_; }
    PhysicsSettings& settings() { return settings_; }

    // Joining and leaving, called by the components as they are enabled and disabled.
    void add(RigidBody& rb);
    void remove(RigidBody& rb);
    void add(Collider& c);
    void remove(Collider& c);
    void refresh(Collider& c);  // the shape or trigger flag changed

    // One fixed step of `dt` seconds, then the events it found.
    void step(World& world, float dt);

    bool ray_cast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask,
                  bool hit_triggers, const Object* ignore, RaycastHit& hit) const;

    size_t body_count() const;
    uint32_t world_id() const { return world_id_; }

private:
    PhysicsBody& make_body(Object& object, RigidBody* rigid);
    void destroy_body(PhysicsBody& body);
    void remember_world(World& world);
    // Takes in the components that were enabled before this system was added to their world.
    void adopt(World& world);
    void substep(float h);
    void sweep_triggers(PhysicsBody& body);
    void dispatch(World& world);

    PhysicsWorld& owner_;
    PhysicsSettings settings_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<PhysicsBody*> movers_, dynamic_bodies_;  // of the current step
    ContactTracker tracker_;
    std::vector<PhysicsEvent> events_;
    uint32_t world_id_ = 0;
    bool adopted_ = false;
};

}  // namespace eng::detail
