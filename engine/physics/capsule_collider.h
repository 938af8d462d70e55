#pragma once
#include "engine/physics/collider.h"

namespace eng {

// A capsule centred on center(), lying along one local axis. A height below twice the radius
// gives a sphere.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float radius);  // default 0.5
    float height() const { return height_; }
    void set_height(float height);  // end to end, caps included, default 2
    int direction() const { return direction_; }
    void set_direction(int axis);  // 0 = x, 1 = y (default), 2 = z

    std::optional<ColliderShape> shape(std::string& problem) const override;
    static void describe(ClassBuilder<CapsuleCollider>& b);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace eng
