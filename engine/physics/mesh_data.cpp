/*
 * Checks whether mesh data can serve as a collision shape and words the first problem found.
 */
#include "engine/physics/mesh_data.h"

#include <cmath>

namespace eng {

std::string MeshData::problem(bool convex) const {
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "vertex " + std::to_string(i) + " is not a finite point";
    }
    // A hull uses only the points, so the indices go unchecked.
    if (convex) return vertices.size() < 3 ? "a convex hull needs at least 3 vertices" : "";
    // The empty test is needed because 0 % 3 is 0 and would pass.
    if (indices.empty() || indices.size() % 3 != 0)
        return "index count " + std::to_string(indices.size()) + " is not a positive multiple of 3";
    // With 4 vertices, 3 is the highest index accepted.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                   ", past the " + std::to_string(vertices.size()) + " vertices";
    return "";
}

}  // namespace eng
