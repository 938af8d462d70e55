/*
 * Enters the rigid body and collider types in the global registry under the names scene files use,
 * naming Collider as the base of the box, sphere, capsule and mesh colliders.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/registry.h"

namespace eng {

void register_physics_types() {
    Registry& r = Registry::global();
    r.add<RigidBody>("RigidBody");
    r.add<Collider>("Collider");
    r.add<BoxCollider, Collider>("BoxCollider");
    r.add<SphereCollider, Collider>("SphereCollider");
    r.add<CapsuleCollider, Collider>("CapsuleCollider");
    r.add<MeshCollider, Collider>("MeshCollider");
}

}  // namespace eng
