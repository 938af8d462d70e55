#pragma once
#include "engine/physics/collider.h"

namespace eng {

// A sphere centred on center(). A non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float radius);  // local units, default 0.5

    std::optional<ColliderShape> shape(std::string& problem) const override;
    static void describe(ClassBuilder<SphereCollider>& b);

private:
    float radius_ = 0.5f;
};

}  // namespace eng
