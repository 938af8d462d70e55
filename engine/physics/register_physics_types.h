#pragma once

namespace eng {

// Registers RigidBody and the colliders (Collider, BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider) with the registry, so scene files can name them. Safe to call more than once.
void register_physics_types();

}  // namespace eng
