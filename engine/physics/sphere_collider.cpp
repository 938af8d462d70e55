/*
 * Describes a sphere in local units; ShapeStore::make applies the scale and is where a zero radius
 * gets refused, so shape() reports no problem.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/scene/registry.h"

namespace eng {

MG_COMPONENT_OF(SphereCollider, Collider) {
    c.field("radius", &SphereCollider::radius_).unit("m");
}

void SphereCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

std::optional<ColliderShape> SphereCollider::shape(std::string&) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

}  // namespace eng
