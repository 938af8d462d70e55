// The shot line on the real first course: where its dots lie against the aim, when it shows,
// and that it never reaches past a wall.
#include "gameplay/aim_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input_state.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"
#include "tests/gameplay/course_fixture.h"

namespace {

class AimLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(course.ok);
        course.simulate(0.5f);
        control = &course.component<Input_Control>();
        line = &course.component<Aim_Line>();
        // What the end of the intro does: the in-game interface and the aim arrow.
        course.component<UI_Manager>().On_Click_Resume();
        control->Show_Aim();
        course.frames(1);
        ball = control->Ball->get_component<eng::RigidBody>();
        ASSERT_TRUE(ball && ball->is_sleeping());
    }
    eng::Object& pivot() { return *control->Ball_Follower.get(); }
    eng::Vec3 ball_at() { return control->Ball->transform().position(); }
    void aim(float yaw) {
        pivot().transform().set_euler_angles({0, yaw, 0});
        course.frames(1);
    }
    // The dots shown, nearest first; `bounce` false: only those before the wall.
    std::vector<eng::Vec3> dots(bool bounce = false) {
        std::vector<eng::Vec3> out;
        for (eng::Transform* t : line->object().transform().children())
            if (t->object().name() == "Aim_Line_Dot" && t->object().active_self())
                out.push_back(t->position());
        if (!bounce) out.resize(out.size() - size_t(line->Bounce_Dots));
        return out;
    }
    // Metres to the first wall straight ahead at the ball's centre height, or -1 when the first
    // surface ahead is ground (a ramp) or nothing.
    float wall_ahead(eng::Vec3 direction) {
        eng::RaycastHit hit;
        auto* physics = course.world().find_system<eng::PhysicsWorld>();
        if (!physics->ray_cast(ball_at(), direction, hit, 10.0f, eng::kDefaultRaycastLayers,
                               eng::QueryTriggers::Ignore, control->Ball.get()))
            return -1.0f;
        return hit.normal.y < 0.6f ? hit.distance : -1.0f;
    }

    // Every dot along the pivot's forward direction past the arrow, lying on the ground (ramps
    // included) at the line's lift.
    void expect_on_the_aim() {
        std::vector<eng::Vec3> shown = dots();
        ASSERT_FALSE(shown.empty());
        eng::Vec3 ball = ball_at(), forward = pivot().transform().forward();
        auto* physics = course.world().find_system<eng::PhysicsWorld>();
        for (const eng::Vec3& d : shown) {
            eng::Vec3 offset{d.x - ball.x, 0, d.z - ball.z};
            EXPECT_GT(offset.x * forward.x + offset.z * forward.z,
                      (line->Blocked ? line->Near_Gap : line->Start_Gap) - 1e-3f);
            EXPECT_NEAR(offset.x * forward.z - offset.z * forward.x, 0.0f, 1e-3f);
            eng::RaycastHit ground;
            ASSERT_TRUE(physics->ray_cast(d + eng::Vec3{0, 0.05f, 0}, {0, -1, 0}, ground, 1.0f,
                                          eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore,
                                          control->Ball.get()));
            EXPECT_NEAR(d.y - ground.point.y, line->Lift, 1e-3f);
        }
    }

    CourseFixture course;
    Input_Control* control = nullptr;
    Aim_Line* line = nullptr;
    eng::RigidBody* ball = nullptr;
};

TEST_F(AimLineTest, FollowsTheHandleInTheSameFrame) {
    eng::Vec3 rest = control->Default_Pos;
    eng::Vec3 s = control->UI_Cam->world_to_screen_point(
        {rest.x + 0.5f * (control->Max_X - rest.x), rest.y, rest.z});
    course.engine.input().pointer_down({s.x, s.y, 0});
    control->On_Drag();
    for (int frame = 0; frame < 20; ++frame) {
        float before = pivot().transform().euler_angles().y;
        course.frames(1);
        ASSERT_NE(pivot().transform().euler_angles().y, before);  // still turning
        expect_on_the_aim();
    }
    control->Set_Default_Pos();
}

TEST_F(AimLineTest, HidesWhileTheBallMovesAndReturnsAtRest) {
    ASSERT_GT(line->Dots_Shown, 0);
    control->On_Shoot_Click();
    control->Image_Power->set_fill_amount(0.4f);
    control->On_Shoot_Click();
    course.frames(1);
    int moving_frames = 0;
    while (!ball->is_sleeping() && moving_frames < 60 * 10) {
        EXPECT_EQ(line->Dots_Shown, 0);
        EXPECT_TRUE(dots().empty());
        EXPECT_FALSE(line->Stop_Mark->active_self());
        course.frames(1);
        ++moving_frames;
    }
    ASSERT_GT(moving_frames, 10);
    course.frames(2);
    EXPECT_GT(line->Dots_Shown, 0);
    expect_on_the_aim();
}

// All the way round: wherever a wall is nearer than the reach, the line ends within about one
// dot short of it (keeping the ball's radius) and never past it.
TEST_F(AimLineTest, StopsAtTheFirstWallAllTheWayRound) {
    int blocked = 0;
    for (int yaw = 0; yaw < 360; yaw += 15) {
        aim(float(yaw));
        eng::Vec3 forward = pivot().transform().forward();
        float wall = wall_ahead(forward);
        if (wall < 0.0f) continue;  // ramp first: the line climbs it
        SCOPED_TRACE("yaw " + std::to_string(yaw) + ", wall at " + std::to_string(wall));
        if (wall < line->Max_Length) {
            EXPECT_TRUE(line->Blocked);
            ++blocked;
        }
        if (line->Dots_Shown == 0) continue;  // the wall is at the arrow
        EXPECT_LE(line->Length + line->Wall_Gap, wall + 1e-3f);
        if (line->Blocked) {
            // One dot, and the centimetre a step looks past its reach for a wall.
            EXPECT_GT(line->Length + line->Wall_Gap + line->Spacing, wall - 0.011f);
        }
        eng::Vec3 far = dots().back();
        EXPECT_NEAR(std::hypot(far.x - ball_at().x, far.z - ball_at().z), line->Length, 1e-3f);
        EXPECT_EQ(line->Stop_Mark->active_self(), line->Blocked);
    }
    EXPECT_GT(blocked, 8);
}

TEST_F(AimLineTest, WhileChargingTheReachFollowsThePower) {
    aim(0.0f);  // down the fairway, the longest line
    float full = line->Length;
    control->On_Shoot_Click();
    struct Case {
        float fill;
        float shortest, longest;  // of the full line
    };
    // From 2 m of the 3 at the bottom: the line never shrinks to its head while the bar sweeps.
    for (const Case& c :
         {Case{0.01f, 0.62f, 0.7f}, Case{0.5f, 0.78f, 0.88f}, Case{0.99f, 0.95f, 1.0f}}) {
        control->Image_Power->set_fill_amount(c.fill);
        control->Go_Forward = c.fill < 0.5f;
        course.frames(1);
        EXPECT_GE(line->Length, c.shortest * full - line->Spacing) << c.fill;
        EXPECT_LE(line->Length, c.longest * full + 1e-3f) << c.fill;
    }
}

// Against a wall the line still shows: it reaches the wall from near the ball, a bar marks the
// wall, and dots go on the way the ball would bounce, mirrored in the wall's face.
TEST_F(AimLineTest, NearAWallTheLineMeetsItAndShowsTheBounce) {
    int walls = 0;
    for (int yaw = 0; yaw < 360; yaw += 15) {
        aim(float(yaw));
        eng::Vec3 forward = pivot().transform().forward();
        float wall = wall_ahead(forward);
        if (wall < 0.0f || wall > line->Max_Length) continue;
        SCOPED_TRACE("yaw " + std::to_string(yaw) + ", wall at " + std::to_string(wall));
        ++walls;
        ASSERT_TRUE(line->Blocked);
        if (wall < line->Wall_Gap + line->Near_Gap) continue;  // the ball against the wall
        EXPECT_GT(line->Dots_Shown - line->Bounce_Dots, 0);
        EXPECT_TRUE(line->Stop_Mark->active_self());
        ASSERT_GT(line->Bounce_Dots, 0);
        // The bounce dots head away from the wall: each farther from the stop bar than the last.
        std::vector<eng::Vec3> all = dots(true);
        eng::Vec3 mark = line->Stop_Mark->transform().position();
        float last = 0;
        for (size_t i = all.size() - size_t(line->Bounce_Dots); i < all.size(); ++i) {
            float d = std::hypot(all[i].x - mark.x, all[i].z - mark.z);
            EXPECT_GT(d, last);
            last = d;
        }
    }
    EXPECT_GT(walls, 8);
}

}  // namespace
