#pragma once
#include <memory>

#include "engine/physics/collider.h"
#include "engine/scene/field_types.h"

namespace eng {

// A collider made from triangles: the mesh as it is (static or moving colliders only), or with
// `convex` its convex hull, which also works on a dynamic rigid body (a non-convex mesh on one is
// taken as its hull, with a warning). The triangles come from set_mesh(), else from the
// PhysicsWorld's mesh source given the `mesh` field; no mesh keeps the collider out of the
// simulation, with an error naming its object.
class MeshCollider : public Collider {
public:
    const ResourceRef& mesh_name() const { return mesh_; }
    bool convex() const { return convex_; }
    void set_convex(bool convex);
    // Triangles given by code take the place of the `mesh` field.
    void set_mesh(std::shared_ptr<const MeshData> mesh);

    std::optional<ColliderShape> shape(std::string& problem) const override;
    static void describe(ClassBuilder<MeshCollider>& b);

private:
    ResourceRef mesh_;
    bool convex_ = false;
    std::shared_ptr<const MeshData> code_mesh_;
};

}  // namespace eng
