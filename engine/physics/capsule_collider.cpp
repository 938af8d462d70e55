/*
 * Describes a capsule in local units: the setters store values unchecked and request a rebuild,
 * which reads them back through shape().
 */
#include "engine/physics/capsule_collider.h"

#include "engine/scene/registry.h"

namespace eng {

MG_COMPONENT_OF(CapsuleCollider, Collider) {
    c.field("radius", &CapsuleCollider::radius_)
        .unit("m")
        .field("height", &CapsuleCollider::height_)
        .unit("m")
        .field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    height_ = height;
    shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
    direction_ = axis;
    shape_changed();
}

std::optional<ColliderShape> CapsuleCollider::shape(std::string& problem) const {
    // set_direction() stores any int, so the axis is tested here: 3 gives nullopt, and
    // PhysicsBody::rebuild() logs the text and leaves the collider out.
    if (direction_ < 0 || direction_ > 2) {
        problem = "direction " + std::to_string(direction_) + " is not an axis (0, 1 or 2)";
        return std::nullopt;
    }
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.axis = direction_;
    return s;
}

}  // namespace eng
