// The ball stays in sight on every level: once the intro glide has ended and the occluder fading
// is on, nothing opaque stands between the play camera and the ball, at the tee and wherever a
// shot from the tee (eight directions, half and full power) leaves it to rest. "Opaque" is what
// a player would see: a collider whose scenery draws with any material that is not see-through
// at that moment, so a wall the fading has turned see-through no longer counts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "camera/check_cam_path.h"
#include "course/blocking_prevention.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "game_core/main_camera.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/emulation.h"
#include "tests/kit/fields.h"

namespace {

constexpr float kGlideAndFading = 2.0f + 1.5f + 0.25f;  // the glide, the wait, a few frames more
constexpr float kRestLimit = 20.0f;                     // seconds of game time a shot may take
constexpr float kWayOnTurn = 0.65f;                     // the view turns in 0.6 s after a rest

bool has_renderer_below(const eng::Transform& t) {
    for (const eng::Transform* c : t.children())
        if (c->object().active_in_hierarchy() &&
            (c->object().get_component<eng::MeshRenderer>() || has_renderer_below(*c)))
            return true;
    return false;
}

// Whether the player sees through the collider's object. Its own renderer counts, as the
// fading acts on that one; with none, a drawn child hides what is behind, a bare collider not.
bool see_through(eng::Object& o) {
    auto* renderer = o.get_component<eng::MeshRenderer>();
    if (!renderer || !renderer->enabled()) return !has_renderer_below(o.transform());
    for (const auto& m : renderer->shared_materials())
        if (m && !(m->shader == eng::ShaderKind::Transparent && m->color.a < 0.99f)) return false;
    return true;
}

std::string path_of(const eng::Object& o) {
    std::string p = o.name();
    for (const eng::Transform* t = o.transform().parent(); t; t = t->parent())
        p = t->object().name() + "/" + p;
    return p;
}

// The first opaque thing on the segment from `from` to `to`, or "". Rays that start inside a
// collider do not hit it, so callers look both ways: a camera inside a wall is only seen from
// the ball's side.
std::string blocker(const eng::PhysicsWorld& physics, eng::Vec3 from, eng::Vec3 to,
                    const eng::Object& ball) {
    const eng::Vec3 d = to - from;
    const float length = d.length();
    if (length < 1e-4f) return "";
    const eng::Vec3 dir = d / length;
    float travelled = 0;
    for (int hits = 0; hits < 64; ++hits) {
        eng::RaycastHit hit;
        if (!physics.ray_cast(from + dir * travelled, dir, hit, length - travelled,
                              eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore, &ball) ||
            !hit.collider())
            return "";
        eng::Object& o = hit.collider()->object();
        if (!see_through(o)) return path_of(o);
        travelled += hit.distance + 1e-3f;  // on from just inside it
    }
    return "";
}

class BallInSight : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        MG_SWEEP_LEVEL(GetParam());
        load();
    }

    // A fresh load of the level, settled behind the ball at the tee with the fading on.
    void load() {
        course.reset();  // one course scene at a time
        course = std::make_unique<CourseFixture>(std::vector<std::pair<std::string, int>>{
            {"Selected_Level", GetParam()}, {"Instructions_Shown", 1}});
        ASSERT_TRUE(course->ok);
        course->simulate(0.6f);
        control = &course->component<Input_Control>();
        ui = &course->component<UI_Manager>();
        fading = &course->component<Blocking_Prevention>();
        physics = course->world().find_system<eng::PhysicsWorld>();
        camera = main_camera::find(course->world());
        ball = control->Ball.get();
        pivot = control->Ball_Follower.get();
        ASSERT_TRUE(physics && camera && ball && pivot);
        course->component<Check_Cam_Path>().End_Walkthrough();
        course->simulate(kGlideAndFading);
        ASSERT_TRUE(fading->IsActive) << "the fading is still off after the glide";
        ASSERT_EQ(camera->transform().parent(), &pivot->transform())
            << "the camera is not on the aim pivot";
        tee = ball->transform().position();
        tee_yaw = pivot->transform().euler_angles().y;
    }

    // Plays one shot from the tee; false when the ball did not come to rest on the course in time
    // (the shot sweep answers for those).
    bool shoot_from_tee(float yaw, float power) {
        auto* body = ball->get_component<eng::RigidBody>();
        ball->transform().set_position(tee);
        body->set_velocity({});
        body->sleep();
        course->frames(2);
        kit::set_field(*ui, "Shots_Left", 99);  // judged on sight, not on the allowance
        pivot->transform().set_euler_angles({0, yaw, 0});
        control->On_Shoot_Click();
        control->Image_Power->set_fill_amount(power);
        control->On_Shoot_Click();
        for (int f = 0; f < int(kRestLimit * 60); ++f) {
            course->frames(1);
            if (control->IsCompleted) {
                load();  // the completed level replays its shot: the next shot needs the level anew
                return false;
            }
            if (f > 30 && body->is_sleeping() && !control->Do_Check) {
                // The view's turn to the way on, then the fading's enter and exit events of the
                // last step.
                course->simulate(kWayOnTurn);
                course->frames(2);
                return ball->transform().position().y > tee.y - 1.0f;
            }
        }
        return false;
    }

    std::string in_the_way() {
        const eng::Vec3 eye = camera->transform().position(), at = ball->transform().position();
        std::string what = blocker(*physics, eye, at, *ball);
        return what.empty() ? blocker(*physics, at, eye, *ball) : what;
    }

    std::unique_ptr<CourseFixture> course;
    Input_Control* control = nullptr;
    UI_Manager* ui = nullptr;
    Blocking_Prevention* fading = nullptr;
    eng::PhysicsWorld* physics = nullptr;
    eng::Object* camera = nullptr;
    eng::Object* ball = nullptr;
    eng::Object* pivot = nullptr;
    eng::Vec3 tee;
    float tee_yaw = 0;
};

TEST_P(BallInSight, AtTheTeeAndAtTheRestsOfShotsFromIt) {
    EXPECT_EQ(in_the_way(), "") << "at the tee";
    // And the ball is in the picture: within half the vertical field of view of the view's middle.
    const eng::Vec3 to_ball = ball->transform().position() - camera->transform().position();
    const float off_centre = eng::angle_between(camera->transform().forward(), to_ball);
    EXPECT_LT(off_centre, camera->get_component<eng::Camera>()->field_of_view / 2) << "at the tee";
    std::ostringstream hidden;
    int rests = 0;
    for (int k = 0; k < 8; ++k)
        for (float power : {0.5f, 1.0f}) {
            if (HasFatalFailure() || !shoot_from_tee(tee_yaw + 45.0f * float(k), power)) continue;
            ++rests;
            std::string what = in_the_way();
            if (!what.empty()) {
                eng::Vec3 p = ball->transform().position();
                hidden << "\n  aim +" << 45 * k << " power " << power << ": ball at (" << p.x
                       << ", " << p.y << ", " << p.z << ") behind " << what;
            }
        }
    EXPECT_EQ(hidden.str(), "") << "level " << GetParam()
                                << ": the ball is hidden after shots from the tee";
    // Most shots from the tee end on the course; a sweep that rests nowhere has checked nothing.
    EXPECT_GE(rests, 8) << "level " << GetParam();
    RecordProperty("rests", rests);
}

INSTANTIATE_TEST_SUITE_P(Levels, BallInSight, ::testing::Range(1, 51));

}  // namespace
