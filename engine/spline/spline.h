#pragma once
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/spline/spline_geometry.h"

namespace eng {

class Object;

// A smooth curve through control nodes, looked up by a parameter p in 0..1 that is proportional
// to distance along the curve: p = 0 is the first node, p = 1 the last, and a constant rate of p
// is a constant pace in world units. Positions and rotations are in world space and follow the
// nodes as they move (the shape is re-measured when a node moved, was added, renamed or removed).
// Without nodes the curve is the origin with no rotation; with one node it is that node.
class Spline : public Component {
public:
    // Where the control nodes come from.
    enum class NodeSource {
        // Every object below this one, at any depth and active or not, that carries a SplineNode,
        // in ascending order of object names (plain string comparison; equal names keep their
        // order in the tree). The order of the children does not matter.
        Children = 0,
        List = 1,  // the live objects of `nodes`, in list order (no marker needed)
    };
    // What rotation_at gives.
    enum class RotationMode {
        None = 0,     // no rotation: the world axes
        Node = 1,     // between the two nodes' world rotations, by the share of the segment covered
        Tangent = 2,  // +Z along the curve, +Y as close to up_vector as it allows
    };

    NodeSource node_source = NodeSource::Children;
    std::vector<Handle<Object>> nodes;
    SplineInterpolation interpolation = SplineInterpolation::CatmullRom;
    RotationMode rotation_mode = RotationMode::Tangent;
    Vec3 up_vector = Vec3::up();  // world space; used by the tangent mode
    float tension = 0.0f;         // 0..1: 0 the natural curve, 1 tight corners at the nodes
    int accuracy = SplineGeometry::kDefaultAccuracy;  // chords per segment for measuring, 1..1000

    static void describe(ClassBuilder<Spline>& c);

    // The control nodes in curve order, as the current node source gives them.
    std::vector<Object*> control_nodes() const;

    // p is clamped to 0..1. Each lookup costs a walk over the nodes to see whether they changed,
    // and a re-measure (nodes x accuracy evaluations) when they did.
    Vec3 position_at(float p) const;
    Quat rotation_at(float p) const;
    // Direction of travel at p, not normalised; zero where the curve stands still or has fewer
    // than two nodes.
    Vec3 tangent_at(float p) const;
    float length() const;

private:
    // The measured shape for the nodes as they are now.
    const SplineGeometry& geometry() const;

    struct Shape {
        bool built = false;
        std::vector<Vec3> points;
        std::vector<Quat> rotations;
        SplineInterpolation interpolation = SplineInterpolation::CatmullRom;
        float tension = 0.0f;
        int accuracy = 0;
        SplineGeometry geometry;
    };
    mutable Shape shape_;
};

}  // namespace eng
