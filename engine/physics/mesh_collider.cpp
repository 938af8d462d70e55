/*
 * Describes a mesh collider, taking triangles set by code first and otherwise asking the
 * PhysicsWorld for them.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace eng {

MG_COMPONENT_OF(MeshCollider, Collider) {
    c.field("mesh", &MeshCollider::mesh_).field("convex", &MeshCollider::convex_);
}

void MeshCollider::set_convex(bool convex) {
    convex_ = convex;
    shape_changed();
}

void MeshCollider::set_mesh(std::shared_ptr<const MeshData> mesh) {
    // A null mesh hands the choice back to the `mesh` field.
    code_mesh_ = std::move(mesh);
    shape_changed();
}

std::optional<ColliderShape> MeshCollider::shape(std::string& problem) const {
    ColliderShape s;
    s.kind = convex_ ? ColliderShape::Kind::ConvexHull : ColliderShape::Kind::TriangleMesh;
    s.center = center();
    s.mesh = code_mesh_;
    // physics() is null while the collider is unregistered, so only a code mesh counts then. An
    // empty mesh_ is still passed on, since it stands for the object's own mesh.
    if (!s.mesh && physics()) s.mesh = physics()->find_mesh(object(), mesh_);
    if (!s.mesh) {
        problem = mesh_.empty() ? "no mesh given and none found on the object"
                                : "mesh '" + mesh_.name + "' was not found";
        return std::nullopt;
    }
    return s;
}

}  // namespace eng
