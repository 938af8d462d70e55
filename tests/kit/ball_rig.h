#pragma once
#include "engine/math/vec3.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace kit {

// The ball and the aim pivot over it, named and tagged as the course scene has them, so the
// game's components find them as they do in play. Callers add the components their test needs.
struct BallRig {
    eng::Object* ball = nullptr;   // "Ball", tag "ball"
    eng::Object* pivot = nullptr;  // "Ball_Follower", tag "Ball_Follow", on the ball
};

BallRig ball_and_pivot(eng::World& world, eng::Vec3 at = {});

}  // namespace kit
