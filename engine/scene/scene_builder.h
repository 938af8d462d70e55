#pragma once
// Engine-internal: turns checked scene data into live objects.
#include <optional>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

class Object;
class Transform;
class World;
struct SceneData;

struct RootPose {
    Vec3 position;
    Quat rotation;
};

// Creates every object of `data` as one lifecycle batch: all objects and fields exist before the
// first on_create runs. Roots are placed under `parent`; a template copy passes `pose` for its
// root. Returns the created roots in file order.
std::vector<Object*> build_scene(World& world, const SceneData& data, Transform* parent = nullptr,
                                 std::optional<RootPose> pose = std::nullopt);

}  // namespace eng
