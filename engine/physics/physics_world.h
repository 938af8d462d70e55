#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/math/vec3.h"
#include "engine/physics/mesh_data.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/world_system.h"

namespace eng {

class Collider;
class Object;
class World;
namespace detail {
class PhysicsScene;
}

// The rigid-body simulation of one World (over Bullet), stepped at the world's fixed step:
//
//     PhysicsWorld physics;          // outlive the World, or be destroyed first: either is safe
//     world.add_system(&physics);    // before loading scenes; colliders find it when enabled
//
// Only active objects take part: colliders and rigid bodies join when their object becomes
// active and leave at once when it is deactivated or they are destroyed, so inactive scenery
// costs nothing per step. Each fixed step is cut into substeps (PhysicsSettings::substep). After
// the step, the simulation writes the moved bodies' transforms and then delivers, in the order
// found, trigger enter and exit (to the trigger's object and to the other collider's object) and
// collision begin (to both objects). Components may destroy, deactivate or move objects from these
// events. A time scale of 0 stops the world's fixed steps and with them the simulation.
class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physics_step(World& world, float dt) override;

    // The nearest collider along the ray, within max_distance (unlimited by default), on a layer
    // in layer_mask, skipping the colliders of `ignore` (and triggers as `triggers` says). A ray
    // that starts inside a collider does not hit that collider. A zero direction hits nothing.
    // Sees the colliders as of the last step, plus those that joined since.
    bool ray_cast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                  float max_distance = std::numeric_limits<float>::infinity(),
                  uint32_t layer_mask = kDefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::UseGlobal,
                  const Object* ignore = nullptr) const;

    // A collider in no simulation joins this world for its ray casts, and leaves it again: the
    // editor picks with a world of its own, since in edit mode colliders do not join the game's
    // (their lifecycle moments are withheld). The collider must leave before it is destroyed.
    void join(Collider& collider);
    void leave(Collider& collider);

    const PhysicsSettings& settings() const;
    Vec3 gravity() const;
    bool queries_hit_triggers() const;
    void set_queries_hit_triggers(bool hit);

    // Where mesh colliders without triangles of their own get them.
    void set_mesh_source(MeshSource source);
    std::shared_ptr<const MeshData> find_mesh(const Object& object, const ResourceRef& name) const;

    // Bodies in the simulation (rigid bodies plus colliders standing on their own).
    size_t body_count() const;

    detail::PhysicsScene& scene() { return *scene_; }

private:
    std::unique_ptr<detail::PhysicsScene> scene_;
    MeshSource mesh_source_;
};

}  // namespace eng
