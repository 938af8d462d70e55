#pragma once
#include "engine/math/vec3.h"

namespace eng {

class Component;
class Object;

// What a component learns when a collision begins: the other side and the first contact.
struct Collision {
    Component* collider = nullptr;  // the other object's collider
    Object* object = nullptr;       // the other object
    Vec3 point;
    Vec3 normal;  // pointing from the other object towards this one
    Vec3 relative_velocity;
};

}  // namespace eng
