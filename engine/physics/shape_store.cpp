/*
 * Turns collider descriptions into Bullet shapes with the object's scale already worked into their
 * dimensions. The store owns each shape it hands out, so callers get plain pointers that die with
 * clear(). A description that cannot be built yields nullptr and a reason in `problem`. Triangle
 * meshes also need their vertex and index data kept here, because Bullet reads it in place.
 * inner_radius() works from the same description without building a shape and gives a size for
 * motion thresholds.
 */
#include "engine/physics/internal/shape_store.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/bullet_convert.h"

namespace eng::detail {

namespace {
// Convex hulls grow by their margin; a small one keeps small pieces true to size while leaving
// the distance algorithms enough room to be robust.
constexpr float kHullMargin = 0.005f;

Vec3 abs3(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float max3(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}
float min3(Vec3 v) {
    return std::min({v.x, v.y, v.z});
}

// Capsule radius and end-to-end height after scaling: the radius follows the larger of the two
// cross axes, the height the capsule's own axis.
void capsule_size(const ColliderShape& d, Vec3 scale, float& radius, float& height) {
    // Example: axis 1, radius 0.5, height 2 and scale (2, 3, -4) give along 3 and across 4, so a
    // radius of 2 and a height of 6.
    const Vec3 s = abs3(scale);
    const int axis = std::clamp(d.axis, 0, 2);
    const float along = s[axis];
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    radius = std::fabs(d.radius) * across;
    height = std::fabs(d.height) * along;
}
}  // namespace

// The vector may move its pointers as it grows, but the shapes themselves stay put, so returned
// addresses hold until clear().
btCollisionShape* ShapeStore::keep(std::unique_ptr<btCollisionShape> shape) {
    shapes_.push_back(std::move(shape));
    return shapes_.back().get();
}

btCompoundShape* ShapeStore::make_compound() {
    return static_cast<btCompoundShape*>(keep(std::make_unique<btCompoundShape>()));
}

void ShapeStore::clear() {
    // Shapes go first: triangle mesh shapes point into the arrays held by meshes_.
    shapes_.clear();
    meshes_.clear();
}

btCollisionShape* ShapeStore::make(const ColliderShape& d, Vec3 scale, std::string& problem) {
    using Kind = ColliderShape::Kind;
    const Vec3 s = abs3(scale);
    switch (d.kind) {
        case Kind::Box: {
            // Bullet takes half extents, and the absolute values let a mirrored object keep a
            // valid box: size (1, 2, 4) at scale (1, -1, 0.5) gives (0.5, 1, 1).
            const Vec3 half = abs3(eng::scale(d.size, s)) * 0.5f;
            if (!(min3(half) > 0.0f)) {
                problem = "box size must be positive on every axis";
                return nullptr;
            }
            return keep(std::make_unique<btBoxShape>(to_bt(half)));
        }
        case Kind::Sphere: {
            const float r = std::fabs(d.radius) * max3(s);
            // Written as a negation so that a NaN radius is refused too.
            if (!(r > 0.0f)) {
                problem = "sphere radius must be positive";
                return nullptr;
            }
            return keep(std::make_unique<btSphereShape>(r));
        }
        case Kind::Capsule: {
            float r = 0, h = 0;
            capsule_size(d, s, r, h);
            if (!(r > 0.0f)) {
                problem = "capsule radius must be positive";
                return nullptr;
            }
            // Bullet wants the length between the cap centres, not end to end: height 6 with
            // radius 2 leaves 2. A height of at most two radii leaves 0, and the capsule becomes a
            // sphere.
            const float straight = std::max(0.0f, h - 2.0f * r);
            if (straight == 0.0f) return keep(std::make_unique<btSphereShape>(r));
            switch (std::clamp(d.axis, 0, 2)) {
                case 0:
                    return keep(std::make_unique<btCapsuleShapeX>(r, straight));
                case 2:
                    return keep(std::make_unique<btCapsuleShapeZ>(r, straight));
                // Bullet's plain capsule stands along Y, which is axis 1.
                default:
                    return keep(std::make_unique<btCapsuleShape>(r, straight));
            }
        }
        case Kind::ConvexHull: {
            if (!d.mesh) {
                problem = "no mesh";
                return nullptr;
            }
            // The mesh's verdict goes straight into the caller's string, so a mesh that passes
            // leaves it empty.
            if (problem = d.mesh->problem(true); !problem.empty()) return nullptr;
            auto hull = std::make_unique<btConvexHullShape>();
            // The signed scale is used here, so a mirrored object gets a mirrored hull. Passing
            // false puts off the bounds update, which then runs once after the loop instead of for
            // each point.
            for (Vec3 v : d.mesh->vertices) hull->addPoint(to_bt(eng::scale(v, scale)), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(kHullMargin);
            return keep(std::move(hull));
        }
        case Kind::TriangleMesh: {
            if (!d.mesh) {
                problem = "no mesh";
                return nullptr;
            }
            if (problem = d.mesh->problem(false); !problem.empty()) return nullptr;
            // Bullet's triangle array stores pointers, not data, so the scaled vertices and the
            // indices need a home that lives as long as the shape.
            auto copy = std::make_unique<MeshCopy>();
            copy->vertices.reserve(d.mesh->vertices.size() * 3);
            for (Vec3 v : d.mesh->vertices) {
                const Vec3 w = eng::scale(v, scale);
                copy->vertices.insert(copy->vertices.end(), {w.x, w.y, w.z});
            }
            copy->indices.assign(d.mesh->indices.begin(), d.mesh->indices.end());
            // Counts are in triangles and vertices, strides in bytes: 36 indices make 12
            // triangles.
            copy->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(copy->indices.size() / 3), copy->indices.data(),
                3 * static_cast<int>(sizeof(int)), static_cast<int>(d.mesh->vertices.size()),
                copy->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
            // Taken before the move, which leaves `copy` empty.
            btTriangleIndexVertexArray* array = copy->array.get();
            meshes_.push_back(std::move(copy));
            // The constructor builds the bounding volume tree from the array, so the data must be
            // complete by now; true asks for compressed tree bounds.
            return keep(std::make_unique<btBvhTriangleMeshShape>(array, true));
        }
    }
    problem = "unknown shape kind";
    return nullptr;
}

// Returns 0 for a mesh shape without vertices; a capsule counts by its radius alone, whatever its
// height.
float ShapeStore::inner_radius(const ColliderShape& d, Vec3 scale) {
    using Kind = ColliderShape::Kind;
    const Vec3 s = abs3(scale);
    switch (d.kind) {
        case Kind::Box:
            return min3(abs3(eng::scale(d.size, s))) * 0.5f;
        case Kind::Sphere:
            return std::fabs(d.radius) * max3(s);
        case Kind::Capsule: {
            float r = 0, h = 0;
            capsule_size(d, s, r, h);
            return r;
        }
        case Kind::ConvexHull:
        case Kind::TriangleMesh: {
            if (!d.mesh || d.mesh->vertices.empty()) return 0.0f;
            // Both corners start at a real vertex, so the bounds never include the origin by
            // accident.
            Vec3 lo = eng::scale(d.mesh->vertices[0], scale), hi = lo;
            for (Vec3 v : d.mesh->vertices) {
                const Vec3 w = eng::scale(v, scale);
                lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
                hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
            }
            // Half the thinnest extent of the bounds: an overestimate for odd hulls, still the
            // right order of size for a motion threshold.
            return min3(hi - lo) * 0.5f;
        }
    }
    return 0.0f;
}

}  // namespace eng::detail
