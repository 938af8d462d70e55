#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/math/vec3.h"

namespace eng {

class Material;
class Mesh;
class MeshRenderer;
class World;

// One sub-mesh to draw with one material this frame. Pointers stay valid until the world next
// changes (the frame's drawing).
struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    std::shared_ptr<const Mesh> mesh;    // held so upload caches can tell a freed mesh apart
    const Material* material = nullptr;  // nullptr: the renderer has no material for it
    uint32_t submesh = 0;
    Mat4 model;
    Vec3 center;         // world centre of the mesh's bounds
    float radius = 0;    // world radius around `center` that holds the mesh
    float distance = 0;  // from the eye to `center`
    bool cast_shadows = true;
    bool receive_shadows = true;
};

// What the camera sees this frame, in drawing order: opaque and unlit items nearest first (so the
// depth test discards hidden pixels early), then transparent items farthest first (so nearer
// glass blends over farther).
struct DrawList {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
};

// Every enabled MeshRenderer on an active object whose MeshFilter has a mesh: one item per
// sub-mesh, sub-mesh i with material slot i and the last slot for any further sub-meshes.
DrawList collect_draw_list(World& world, Vec3 eye);

}  // namespace eng
