#pragma once
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

class Component;
class Entity;
class Object;
class Transform;
class World;

// Copies a live object tree: objects, components and designer-set fields. References that point
// into the copied tree are redirected to the copy; references outside it are kept.
class ObjectCloner {
public:
    explicit ObjectCloner(World& world) : world_(world) {}
    Object& clone(Object& original, Vec3 position, Quat rotation, Transform* parent);

private:
    Object& copy_tree(Object& source, Transform* parent);
    World& world_;
    std::unordered_map<const Entity*, Entity*> map_;
    std::vector<std::pair<Component*, Component*>> components_;  // source, copy
};

}  // namespace eng
