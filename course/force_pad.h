#pragma once
#include <string_view>

#include "engine/math/vec3.h"

namespace eng {
class Component;
}

// What the booster and the jump pad share: an armed pad pushes the rigid body of the entering
// collider, disarms, and re-arms through its own delayed call.
namespace force_pad {

// Does nothing unless `armed` and the collider's object carries a rigid body.
void kick(eng::Component& pad, eng::Component& other_collider, bool& armed, eng::Vec3 impulse,
          std::string_view rearm_op, float rearm_after);

}  // namespace force_pad
