#include "camera/ball_follow.h"

#include "camera/camera_rotation.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace {
// Radians per second: the engine's default limit would visibly slow a ball rolling fast.
constexpr float kBallSpinLimit = 200.0f;
}  // namespace

MG_COMPONENT(Ball_Follow) {
    c.field(MG_F(Target_Ball));
}

void Ball_Follow::on_first_frame() {
    if (eng::Object* ball = Target_Ball.get())
        if (auto* body = ball->get_component<eng::RigidBody>())
            body->set_max_angular_velocity(kBallSpinLimit);
    if (auto* turn = object().get_component<Camera_Rotation>()) turn->set_enabled(false);
}

void Ball_Follow::on_update() {
    if (eng::Object* ball = Target_Ball.get())
        transform().set_position(ball->transform().position());
}
