#include "camera/ball_follow.h"

#include "camera/camera_rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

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
    eng::Object* ball = Target_Ball.get();
    if (!ball) return;
    eng::Vec3 p = ball->transform().position();
    // A ball off the course drops onto the catch object and is put back where it last rested:
    // meanwhile the pivot, and the camera riding on it, keep their height instead of following
    // the ball down into the ground.
    if (!over_course(p)) p.y = transform().position().y;
    transform().set_position(p);
}

bool Ball_Follow::over_course(eng::Vec3 ball) const {
    auto* physics = world().find_system<eng::PhysicsWorld>();
    if (!physics) return true;
    // The ray starts inside the ball, so it sees what is below the ball and not the ball.
    eng::RaycastHit hit;
    if (!physics->ray_cast(ball, {0, -1, 0}, hit, kCourseDepth, eng::kDefaultRaycastLayers,
                           eng::QueryTriggers::Ignore))
        return false;
    eng::Collider* below = hit.collider();
    return below && below->object().tag() != kCatchTag;
}
