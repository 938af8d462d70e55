#pragma once
#include <memory>

#include "engine/math/vec3.h"
#include "engine/physics/mesh_data.h"

namespace eng {

// What a collider asks the simulation to build, in its object's local units; the simulation
// applies the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh };
    Kind kind = Kind::Box;
    Vec3 center;                           // offset from the object's origin
    Vec3 size = Vec3::one();               // Box: edge lengths
    float radius = 0.5f;                   // Sphere, Capsule
    float height = 2.0f;                   // Capsule: end to end, caps included
    int axis = 1;                          // Capsule: 0 = x, 1 = y, 2 = z
    std::shared_ptr<const MeshData> mesh;  // ConvexHull, TriangleMesh
};

}  // namespace eng
