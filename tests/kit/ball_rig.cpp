/*
 * Creates both objects at one point without parenting either, so moving the ball leaves the pivot
 * behind unless a component follows it.
 */
#include "tests/kit/ball_rig.h"

namespace kit {

BallRig ball_and_pivot(eng::World& world, eng::Vec3 at) {
    BallRig rig;
    rig.ball = &world.create_object("Ball");
    rig.ball->set_tag("ball");
    rig.ball->transform().set_position(at);
    rig.pivot = &world.create_object("Ball_Follower");
    rig.pivot->set_tag("Ball_Follow");
    rig.pivot->transform().set_position(at);
    return rig;
}

}  // namespace kit
