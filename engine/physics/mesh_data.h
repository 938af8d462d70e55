#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/scene/field_types.h"

namespace eng {

class Object;

// Triangles for a MeshCollider, in the object's local units (before its scale).
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    // Empty when usable as a triangle mesh (convex = false) or as the point cloud of a convex hull
    // (convex = true); otherwise what is wrong with it.
    std::string problem(bool convex) const;
};

// Finds the mesh a MeshCollider uses: given its object and its `mesh` field (possibly empty,
// which means "the mesh the object already shows"), returns the triangles or nullptr. The
// rendering side provides it, so physics never depends on how meshes are stored or drawn.
using MeshSource =
    std::function<std::shared_ptr<const MeshData>(const Object& object, const ResourceRef& mesh)>;

}  // namespace eng
