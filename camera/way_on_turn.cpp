#include "camera/way_on_turn.h"

#include <cmath>
#include <vector>

#include "camera/ball_follow.h"
#include "camera/camera_animation.h"
#include "course/blocking_prevention.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game_core/main_camera.h"
#include "gameplay/input_control.h"

namespace {

// Degrees between the headings tried when the way on faces a near wall, and the widest swing
// from it: beyond that the view would show more of the way back than of the way on.
constexpr float kSwingStep = 5.0f;
constexpr float kMaxSwing = 50.0f;

float yaw_towards(eng::Vec3 from, eng::Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * eng::mathf::kRad2Deg;
}

eng::Vec3 heading(float yaw) {
    const float r = yaw * eng::mathf::kDeg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace

MG_COMPONENT(Way_On_Turn) {
    c.field(MG_F(Turn_Time))
        .unit("s")
        .field(MG_F(Look_Ahead))
        .unit("m")
        .field(MG_F(Hole_Sight))
        .unit("m")
        .field(MG_F(Wall_Clearance))
        .unit("m")
        .state(MG_F(Turning))
        .state(MG_F(Turn_From))
        .state(MG_F(Turn_To))
        .state(MG_F(Turn_Clock))
        .state(MG_F(Ball))
        .state(MG_F(Control));
}

void Way_On_Turn::on_first_frame() {
    if (auto* follow = object().get_component<Ball_Follow>()) Ball = follow->Target_Ball;
    if (eng::Object* cam_ui = world().find_with_tag("Cam_UI"))
        Control = cam_ui->get_component<Input_Control>();
}

bool Way_On_Turn::in_play() const {
    const Input_Control* control = Control.get();
    if (!control || !control->enabled() || control->IsCompleted) return false;
    const auto* follow = object().get_component<Ball_Follow>();
    if (!follow || !follow->enabled()) return false;  // a replay has the camera
    eng::Object* camera = main_camera::find(world());
    if (!camera || camera->transform().parent() != &transform()) return false;
    const auto* intro = control->object().get_component<Camera_Animation>();
    return !intro || !intro->Start_Anim;
}

float Way_On_Turn::room(float yaw) const {
    auto* physics = world().find_system<eng::PhysicsWorld>();
    const eng::Object* ball = Ball.get();
    if (!physics || !ball) return Wall_Clearance;
    return Course_Way::wall_distance(*physics, ball->transform().position(), heading(yaw),
                                     Wall_Clearance);
}

bool Way_On_Turn::ball_seen(float yaw) const {
    auto* physics = world().find_system<eng::PhysicsWorld>();
    const eng::Object* ball = Ball.get();
    const eng::Object* rest = world().find_with_tag("Cam_Target");
    if (!physics || !ball || !rest) return true;
    const eng::Vec3 at = ball->transform().position();
    const eng::Vec3 eye =
        at + eng::Quat::from_euler(0.0f, yaw, 0.0f) * rest->transform().local_position();
    eng::Vec3 d = eye - at;
    const float length = d.length();
    if (length < 1e-3f) return true;
    d = d / length;
    float travelled = 0;
    // From the ball out (a ray from inside the ball does not see it); what the fading turns
    // see-through does not hide the ball.
    for (int hits = 0; hits < 8; ++hits) {
        eng::RaycastHit hit;
        if (!physics->ray_cast(at + d * travelled, d, hit, length - travelled,
                               eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore, ball) ||
            !hit.collider())
            return true;
        if (!hit.rigid_body() && !Blocking_Prevention::fades(hit.collider()->object()))
            return false;
        travelled += hit.distance + 0.02f;
        if (travelled >= length) return true;
    }
    return true;
}

bool Way_On_Turn::open_near(float yaw, bool sight, float* found) const {
    for (float swing = 0.0f; swing <= kMaxSwing; swing += kSwingStep)
        for (float side : {1.0f, -1.0f}) {
            if (room(yaw + side * swing) >= Wall_Clearance &&
                (!sight || ball_seen(yaw + side * swing))) {
                *found = yaw + side * swing;
                return true;
            }
            if (swing == 0.0f) break;
        }
    return false;
}

float Way_On_Turn::way_on_yaw() {
    const float current = transform().euler_angles().y;
    const eng::Object* ball = Ball.get();
    auto* physics = world().find_system<eng::PhysicsWorld>();
    if (!ball || !physics || way_.empty()) return current;
    const eng::Vec3 at = ball->transform().position();
    std::vector<eng::Vec3> targets;
    if (way_.has_hole()) {
        eng::Vec3 to_hole = way_.hole() - at;
        to_hole.y = 0;
        if (to_hole.length() <= Hole_Sight && Course_Way::clear(*physics, at, way_.hole()))
            targets.push_back(way_.hole());
    }
    // Nearer points of the way next: past a bend's corner the far one may face its wall.
    for (float ahead : {Look_Ahead, Look_Ahead * 0.75f, Look_Ahead * 0.5f})
        targets.push_back(way_.ahead_of(at, ahead));
    float first = current;
    bool any = false;
    // First with the ball in sight; failing that (a block that bobs between, a hill), as if
    // nothing stood in the way.
    for (bool sight : {true, false})
        for (const eng::Vec3& target : targets) {
            eng::Vec3 flat = target - at;
            flat.y = 0;
            if (flat.length() < 0.05f) continue;  // the way's end under the ball
            const float yaw = yaw_towards(at, target);
            if (!any) first = yaw, any = true;
            float open = yaw;
            if (open_near(yaw, sight, &open)) return open;
        }
    // Walls close all round the way on: the most open heading within a right angle of it.
    float best = first, best_room = room(first);
    for (float swing = kSwingStep; swing <= 90.0f; swing += kSwingStep)
        for (float side : {1.0f, -1.0f})
            if (float r = room(first + side * swing); r > best_room)
                best = first + side * swing, best_room = r;
    return best;
}

void Way_On_Turn::on_update() {
    // The walkthrough's end takes its curve away: the way is read while the flight still has it.
    if (way_.empty()) way_.read(world());
    const eng::Object* ball = Ball.get();
    const auto* body = ball ? ball->get_component<eng::RigidBody>() : nullptr;
    if (!body || !in_play()) {
        Turning = false;
        ball_moved_ = false;
        return;
    }
    const Input_Control* control = Control.get();
    if (!body->is_sleeping()) {
        ball_moved_ = true;
        Turning = false;
        return;
    }
    if (control->Is_Dragging || control->Shoot_Count != 0) {
        // The player's hand is on the aim: no turn now, and none later for this rest.
        Turning = false;
        ball_moved_ = false;
        return;
    }
    if (ball_moved_) {
        ball_moved_ = false;
        Turn_From = transform().euler_angles().y;
        Turn_To = Turn_From + eng::mathf::delta_angle(Turn_From, way_on_yaw());
        Turn_Clock = 0.0f;
        Turning = true;
    }
    if (!Turning) return;
    Turn_Clock += world().time().delta;
    const float share = Turn_Time > 0.0f ? Turn_Clock / Turn_Time : 1.0f;
    const float yaw = eng::mathf::smooth_step(Turn_From, Turn_To, share);
    transform().set_euler_angles({0.0f, yaw, 0.0f});
    if (share >= 1.0f) Turning = false;
}
