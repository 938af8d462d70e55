#pragma once
#include <memory>

namespace eng {

class Mesh;

// A coarser copy of `mesh` for drawing it small on screen: vertices snapped to a grid of
// `cells` steps along the longest side of its bounds and merged per grid cell (position,
// normal and UV averaged, the normal made unit again), triangles that collapse dropped. Each
// sub-mesh keeps its place, so material slots still match; a sub-mesh that collapses entirely
// is left as an empty range. Bounds are recalculated.
std::shared_ptr<Mesh> simplified_mesh(const Mesh& mesh, int cells);

}  // namespace eng
