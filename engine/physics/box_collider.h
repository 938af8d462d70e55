#pragma once
#include "engine/physics/collider.h"

namespace eng {

// A box centred on center(), axes along its object's.
class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void set_size(Vec3 size);  // edge lengths in local units, default 1 x 1 x 1

    std::optional<ColliderShape> shape(std::string& problem) const override;
    static void describe(ClassBuilder<BoxCollider>& b);

private:
    Vec3 size_ = Vec3::one();
};

}  // namespace eng
