/*
 * Looks up points, directions and rotations on a curve through scene objects. The lookups first
 * call geometry(), which gathers the nodes and rebuilds the cached shape_ only if positions or
 * curve settings changed; locate() then maps p to a segment and a share of it. They are const yet
 * write shape_, so concurrent lookups on one spline would race.
 */
#include "engine/spline/spline.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/spline/spline_node.h"

namespace eng {

namespace {

// Depth first, each object before its descendants; this is the order that equal names keep after
// sorting.
void collect_marked(const Transform& parent, std::vector<Object*>& out) {
    for (Transform* child : parent.children()) {
        if (child->object().get_component<SplineNode>()) out.push_back(&child->object());
        collect_marked(*child, out);
    }
}

bool same_points(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    // Exact comparison, so the smallest move counts; lists of different lengths are unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](Vec3 p, Vec3 q) { return p.x == q.x && p.y == q.y && p.z == q.z; });
}

}  // namespace

MG_COMPONENT(Spline) {
    c.field(MG_F(node_source))
        .range(0, 1)
        .field(MG_F(nodes))
        .field(MG_F(interpolation))
        .range(0, 1)
        .field(MG_F(rotation_mode))
        .range(0, 2)
        .field(MG_F(up_vector))
        .field(MG_F(tension))
        .field(MG_F(accuracy));
}

std::vector<Object*> Spline::control_nodes() const {
    std::vector<Object*> out;
    if (node_source == NodeSource::List) {
        for (const Handle<Object>& h : nodes)
            if (Object* o = h.get()) out.push_back(o);
        return out;
    }
    collect_marked(transform(), out);
    // Names sort as text, so "Node10" comes before "Node2".
    std::stable_sort(out.begin(), out.end(),
                     [](const Object* a, const Object* b) { return a->name() < b->name(); });
    return out;
}

const SplineGeometry& Spline::geometry() const {
    std::vector<Vec3> points;
    std::vector<Quat> rotations;
    for (Object* node : control_nodes()) {
        points.push_back(node->transform().position());
        rotations.push_back(node->transform().rotation());
    }
    Shape& s = shape_;
    const bool unchanged = s.built && s.interpolation == interpolation && s.tension == tension &&
                           s.accuracy == accuracy && same_points(s.points, points);
    if (!unchanged) {
        // Must run before points is moved into the cache.
        s.geometry.build(points, interpolation, tension, accuracy);
        s.points = std::move(points);
        s.interpolation = interpolation;
        s.tension = tension;
        s.accuracy = accuracy;
        s.built = true;
    }
    // Refreshed on each call, since a node that only turns does not trigger a rebuild.
    s.rotations = std::move(rotations);
    return s.geometry;
}

Vec3 Spline::position_at(float p) const {
    const SplineGeometry& g = geometry();
    return g.position(g.locate(p));
}

Vec3 Spline::tangent_at(float p) const {
    const SplineGeometry& g = geometry();
    return g.tangent(g.locate(p));
}

float Spline::length() const {
    return geometry().length();
}

Quat Spline::rotation_at(float p) const {
    const SplineGeometry& g = geometry();
    switch (rotation_mode) {
        case RotationMode::Node: {
            // Filled by the geometry() call above, so that call has to come first.
            const std::vector<Quat>& r = shape_.rotations;
            if (r.empty()) return Quat::identity();
            if (r.size() == 1) return r.front();
            const SplineLocation at = g.locate(p);
            // With three nodes, segment 1 and along 0.25 give a quarter of the way from r[1] to
            // r[2].
            return slerp(r[at.segment], r[at.segment + 1], at.along);
        }
        case RotationMode::Tangent: {
            const Vec3 t = g.tangent(g.locate(p));
            // A near-zero tangent gives no direction to look along.
            if (t.length() < mathf::kEpsilon) return Quat::identity();
            return Quat::look_rotation(t, up_vector);
        }
        case RotationMode::None:
        default:
            return Quat::identity();
    }
}

}  // namespace eng
