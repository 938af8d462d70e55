#pragma once

namespace eng {

// Surface properties of a collider. Where two colliders touch, friction and bounciness combine by
// product, and rolling friction as rolling_a * friction_b + rolling_b * friction_a: a ball's own
// rolling friction is what stops it on an ordinary floor.
struct PhysicsMaterial {
    float friction = 0.6f;          // Coulomb coefficient, 0 = ice
    float rolling_friction = 0.0f;  // metres: resisting torque per unit of normal force
    float bounciness = 0.0f;        // 0 = no bounce, 1 = elastic
    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace eng
