/*
 * Stores a box's edge lengths and hands them over unscaled with the centre; each change through
 * the setter asks the simulation for a rebuild.
 */
#include "engine/physics/box_collider.h"

#include "engine/scene/registry.h"

namespace eng {

MG_COMPONENT_OF(BoxCollider, Collider) {
    c.field("size", &BoxCollider::size_).unit("m");
}

void BoxCollider::set_size(Vec3 size) {
    size_ = size;
    shape_changed();
}

std::optional<ColliderShape> BoxCollider::shape(std::string&) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = size_;
    return s;
}

}  // namespace eng
