#pragma once
// Private to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/physics/collider_shape.h"

namespace eng::detail {

// Owns the Bullet shapes of one body and the vertex and index copies its triangle meshes point
// into. Shapes live until clear() or destruction, so a body rebuilt from scratch clears it first.
class ShapeStore {
public:
    // The shape for `desc` with the object's scale applied, centre not applied. Returns nullptr,
    // with `problem` set, when the description cannot be built.
    btCollisionShape* make(const ColliderShape& desc, Vec3 scale, std::string& problem);
    btCompoundShape* make_compound();
    void clear();

    // Radius of the largest sphere the shape surely contains, for continuous collision detection
    // and swept trigger tests (0 when unknown).
    static float inner_radius(const ColliderShape& desc, Vec3 scale);

private:
    btCollisionShape* keep(std::unique_ptr<btCollisionShape> shape);

    struct MeshCopy {
        std::vector<btScalar> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
    };
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<MeshCopy>> meshes_;
};

}  // namespace eng::detail
