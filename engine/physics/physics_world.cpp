/*
 * Fronts one owned PhysicsScene, which holds the bodies and settings. Colliders enter and leave
 * through join and leave, physics_step advances the scene, and ray casts go to it once their
 * trigger choice is settled. Mesh lookup bypasses the scene and goes to a replaceable callback
 * kept here.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/physics_scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"

namespace eng {

RigidBody* RaycastHit::rigid_body() const {
    Collider* c = collider();
    return c ? c->attached_rigid_body() : nullptr;
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : scene_(std::make_unique<detail::PhysicsScene>(*this, settings)) {}

PhysicsWorld::~PhysicsWorld() {
    // Read the id before the reset, because the scene holds it.
    const uint32_t id = scene_->world_id();
    // Destroying the scene clears the body and physics pointers of the components still attached
    // to it.
    scene_.reset();
    if (World* w = World::from_id(id)) w->remove_system(this);
}

void PhysicsWorld::physics_step(World& world, float dt) {
    scene_->step(world, dt);
}

bool PhysicsWorld::ray_cast(Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance,
                            uint32_t layer_mask, QueryTriggers triggers,
                            const Object* ignore) const {
    // UseGlobal reads the setting at cast time, so a change affects the next cast; Collide
    // overrides a false setting.
    const bool hit_triggers = triggers == QueryTriggers::UseGlobal
                                  ? scene_->settings().queries_hit_triggers
                                  : triggers == QueryTriggers::Collide;
    // The hit is written only when the cast returns true.
    return scene_->ray_cast(origin, direction, max_distance, layer_mask, hit_triggers, ignore, hit);
}

void PhysicsWorld::join(Collider& collider) {
    scene_->add(collider);
}

void PhysicsWorld::leave(Collider& collider) {
    scene_->remove(collider);
}

const PhysicsSettings& PhysicsWorld::settings() const {
    return scene_->settings();
}
Vec3 PhysicsWorld::gravity() const {
    return scene_->settings().gravity;
}

bool PhysicsWorld::queries_hit_triggers() const {
    return scene_->settings().queries_hit_triggers;
}
void PhysicsWorld::set_queries_hit_triggers(bool hit) {
    scene_->settings().queries_hit_triggers = hit;
}

void PhysicsWorld::set_mesh_source(MeshSource source) {
    mesh_source_ = std::move(source);
}

std::shared_ptr<const MeshData> PhysicsWorld::find_mesh(const Object& object,
                                                        const ResourceRef& name) const {
    // Null when no source is set, so callers must handle a missing mesh.
    return mesh_source_ ? mesh_source_(object, name) : nullptr;
}

size_t PhysicsWorld::body_count() const {
    return scene_->body_count();
}

}  // namespace eng
