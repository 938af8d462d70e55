#include "engine/physics/box_collider.h"

namespace eng {

void BoxCollider::describe(ClassBuilder<BoxCollider>& b) {
    b.field("size", &BoxCollider::size_);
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
