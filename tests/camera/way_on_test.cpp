// The view faces the way on after every rest, on every level: the ball is laid at points along
// the course's way (every 1.5 m, the first and last metre left out), the aim pivot turned 120
// degrees off, and once the ball has rested and the turn had its time the play camera faces
// within 30 degrees of somewhere the way goes on (a point of the way 0.5-4 m beyond the ball, or
// the hole when it is in sight), no wall closer than 1 m stands in front of the ball, and the
// ball is in the picture. A second table holds the look-ahead control: held, the whole way and
// the hole are in the picture; let go, the camera is back on its resting pose.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "camera/check_cam_path.h"
#include "camera/course_way.h"
#include "camera/look_ahead.h"
#include "camera/way_on_turn.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "game_core/main_camera.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/emulation.h"
#include "tests/kit/fields.h"

namespace {

constexpr float kGlide = 2.0f + 0.25f;
constexpr float kSpacing = 1.5f;        // metres of way between the rests tried
constexpr float kTolerance = 30.0f;     // degrees
constexpr float kTurnAllowance = 1.0f;  // seconds after the rest: the turn takes 0.6

float yaw_of(eng::Vec3 d) {
    return std::atan2(d.x, d.z) * eng::mathf::kRad2Deg;
}

class WayOn : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        MG_SWEEP_LEVEL(GetParam());
        course = std::make_unique<CourseFixture>(std::vector<std::pair<std::string, int>>{
            {"Selected_Level", GetParam()}, {"Instructions_Shown", 1}});
        ASSERT_TRUE(course->ok);
        course->simulate(0.6f);
        control = &course->component<Input_Control>();
        physics = course->world().find_system<eng::PhysicsWorld>();
        camera = main_camera::find(course->world());
        ball = control->Ball.get();
        pivot = control->Ball_Follower.get();
        ASSERT_TRUE(physics && camera && ball && pivot);
        course->component<Check_Cam_Path>().End_Walkthrough();
        course->simulate(kGlide);
        way = pivot->get_component<Way_On_Turn>()->way();
        ASSERT_FALSE(way.empty());
        ASSERT_TRUE(way.has_hole());
        kit::set_field(course->component<UI_Manager>(), "Shots_Left", 99);
    }

    // Lays the ball at `p` with the aim `off` degrees away from `yaw` and waits for the rest and
    // the turn after it; false when the ball did not rest within 10 s (a slope it rolls down).
    bool rest_at(eng::Vec3 p, float yaw) {
        auto* body = ball->get_component<eng::RigidBody>();
        ball->transform().set_position(p + eng::Vec3{0, 0.02f, 0});
        pivot->transform().set_euler_angles({0, yaw, 0});
        body->set_velocity({0, -0.1f, 0});
        body->wake_up();
        for (int f = 0; f < 600; ++f) {
            course->frames(1);
            if (f > 5 && body->is_sleeping()) {
                course->simulate(kTurnAllowance);
                return body->is_sleeping() && !control->IsCompleted;
            }
        }
        return false;
    }

    // Whether `yaw` is within the tolerance of a direction the way goes on from the ball.
    bool faces_way_on(float yaw, float* best_off) {
        const eng::Vec3 at = ball->transform().position();
        const auto& points = way.points();
        size_t i = way.nearest(at);
        float travelled = 0, best = 180;
        auto consider = [&](eng::Vec3 target) {
            eng::Vec3 d = target - at;
            d.y = 0;
            if (d.length() < 0.3f) return;
            best = std::min(best, std::fabs(eng::mathf::delta_angle(yaw, yaw_of(d))));
        };
        for (; i + 1 < points.size() && travelled < 4.0f; ++i) {
            travelled += (points[i + 1] - points[i]).length();
            if (travelled >= 0.5f) consider(points[i + 1]);
        }
        eng::Vec3 to_hole = way.hole() - at;
        to_hole.y = 0;
        if (to_hole.length() < 6.0f && Course_Way::clear(*physics, at, way.hole()))
            consider(way.hole());
        *best_off = best;
        return best <= kTolerance;
    }

    bool ball_in_picture() {
        const auto* lens = camera->get_component<eng::Camera>();
        eng::Vec3 s = lens->world_to_screen_point(ball->transform().position());
        const auto& in = course->world().input();
        return s.z > 0 && s.x > 0 && s.x < float(in.screen_width()) && s.y > 0 &&
               s.y < float(in.screen_height());
    }

    std::unique_ptr<CourseFixture> course;
    Course_Way way;
    Input_Control* control = nullptr;
    eng::PhysicsWorld* physics = nullptr;
    eng::Object* camera = nullptr;
    eng::Object* ball = nullptr;
    eng::Object* pivot = nullptr;
};

TEST_P(WayOn, AfterEveryRestTheViewFacesTheWayOn) {
    const auto& points = way.points();
    std::ostringstream faults;
    int rests = 0;
    float travelled = 0, next = 1.0f;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        travelled += (points[i] - points[i - 1]).length();
        if (travelled < next) continue;
        next += kSpacing;
        eng::Vec3 along = points[i + 1] - points[i];
        if (!rest_at(points[i], yaw_of(along) + 120.0f)) continue;
        ++rests;
        const float yaw = pivot->transform().euler_angles().y;
        const eng::Vec3 at = ball->transform().position();
        float off = 0;
        std::ostringstream where;
        where << "\n  ball at (" << at.x << ", " << at.y << ", " << at.z << ") yaw " << yaw
              << " (laid at " << points[i].x << ", " << points[i].z << "; way point "
              << way.nearest(at) << " of " << points.size() << ")";
        if (!faces_way_on(camera->transform().euler_angles().y, &off))
            faults << where.str() << ": " << off << " degrees off the way on";
        const eng::Vec3 ahead{std::sin(yaw * eng::mathf::kDeg2Rad), 0,
                              std::cos(yaw * eng::mathf::kDeg2Rad)};
        const float room = Course_Way::wall_distance(*physics, at, ahead, 1.0f);
        if (room < 1.0f) faults << where.str() << ": a wall " << room << " m ahead";
        if (!ball_in_picture()) faults << where.str() << ": the ball is out of the picture";
    }
    EXPECT_EQ(faults.str(), "") << "level " << GetParam();
    EXPECT_GE(rests, 3) << "level " << GetParam() << ": too few rests to judge";
    RecordProperty("rests", rests);
}

TEST_P(WayOn, TheLookAheadViewHoldsTheWholeCourseAndComesBack) {
    auto* look = pivot->get_component<Look_Ahead>();
    ASSERT_TRUE(look && look->Button);
    auto* button = look->Button->get_component<eng::Button>();
    const eng::Vec3 rest_local = camera->transform().local_position();
    button->set_pressed(true);
    course->simulate(0.7f);
    EXPECT_EQ(look->Rise, 1.0f);
    const auto* lens = camera->get_component<eng::Camera>();
    const auto& in = course->world().input();
    int outside = 0;
    for (const eng::Vec3& p : way.points()) {
        eng::Vec3 s = lens->world_to_screen_point(p);
        if (!(s.z > 0 && s.x >= 0 && s.x <= float(in.screen_width()) && s.y >= 0 &&
              s.y <= float(in.screen_height())))
            ++outside;
    }
    EXPECT_EQ(outside, 0) << "level " << GetParam() << ": points of the way out of the high view";
    button->set_pressed(false);
    course->simulate(0.7f);
    EXPECT_EQ(look->Rise, 0.0f);
    EXPECT_LT((camera->transform().local_position() - rest_local).length(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Levels, WayOn, ::testing::Range(1, 51));

// The player's hand wins: a rest while the handle is held, or with the power bar up, turns
// nothing, and the turn does not follow later for that rest.
class WayOnHeld : public WayOn {};

TEST_P(WayOnHeld, NoTurnWhileTheHandleIsHeldOrTheBarIsUp) {
    const auto& points = way.points();
    const eng::Vec3 p = points[points.size() / 3];
    const float along = yaw_of(points[points.size() / 3 + 1] - p);
    for (bool bar : {false, true}) {
        if (bar)
            control->On_Shoot_Click();
        else
            control->Is_Dragging = true;
        control->Input_Difference = 0;  // held at the centre: the aim itself does not turn
        ASSERT_TRUE(rest_at(p, along + 120.0f));
        EXPECT_NEAR(
            std::fabs(eng::mathf::delta_angle(pivot->transform().euler_angles().y, along + 120.0f)),
            0.0f, 0.5f)
            << (bar ? "with the bar up" : "while dragging");
        control->Is_Dragging = false;
        control->Shoot_Count = 0;
        course->simulate(kTurnAllowance);
        EXPECT_NEAR(
            std::fabs(eng::mathf::delta_angle(pivot->transform().euler_angles().y, along + 120.0f)),
            0.0f, 0.5f)
            << (bar ? "after the bar" : "after the drag");
    }
}

INSTANTIATE_TEST_SUITE_P(Level2, WayOnHeld, ::testing::Values(2));

}  // namespace
