#include "gameplay/input_control.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "gameplay/ui_manager.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/fields.h"

namespace {

class InputControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(course.ok) << (course.engine.log().lines().empty()
                                       ? ""
                                       : course.engine.log().lines().back());
        course.simulate(0.5f);
        ui = &course.component<UI_Manager>();
        control = &course.component<Input_Control>();
        ui->On_Click_Resume();
        course.frames(1);
        bar = control->Image_Power.get();
        ball = control->Ball->get_component<eng::RigidBody>();
        ASSERT_TRUE(bar && ball);
    }
    float yaw() { return control->Ball_Follower->transform().euler_angles().y; }
    // Both presses of a shot, the bar stopped at `fill` (above the least a shot takes).
    void shoot(float fill = 0.3f) {
        control->On_Shoot_Click();
        bar->set_fill_amount(fill);
        control->On_Shoot_Click();
    }
    // Points the pointer at a world point on the interface plane.
    void pointer_at(eng::Vec3 world_point) {
        eng::Vec3 s = control->UI_Cam->world_to_screen_point(world_point);
        course.engine.input().pointer_move({s.x, s.y, 0});
    }

    CourseFixture course;
    UI_Manager* ui = nullptr;
    Input_Control* control = nullptr;
    eng::Image* bar = nullptr;
    eng::RigidBody* ball = nullptr;
};

TEST_F(InputControlTest, PowerBarStartsAtATenthAndSweepsBetweenItsBoundsExactly) {
    control->On_Shoot_Click();
    EXPECT_EQ(control->Shoot_Count, 1);
    EXPECT_FLOAT_EQ(bar->get_fill_amount(), 0.1f);
    course.simulate(0.5f);
    // The bar climbs 0.6 a second: 0.1 + 0.5 * 0.6 = 0.4. The tolerance is just over one frame's
    // step of 0.01.
    EXPECT_NEAR(bar->get_fill_amount(), 0.4f, 0.011f);
    bool hit_top = false, hit_bottom = false;
    // Four seconds are ample: from 0.4 up to 0.99 and down to 0.01 is 1.57, about 2.6 seconds at
    // 0.6 a second.
    for (int i = 0; i < 60 * 4; ++i) {
        course.frames(1);
        float f = bar->get_fill_amount();
        ASSERT_GE(f, 0.01f);
        ASSERT_LE(f, 0.99f);
        // Exact comparison is meant: the bar has to land on the bound itself, not merely come near
        // it. The bottom counts only once the top was reached.
        hit_top = hit_top || f == 0.99f;
        hit_bottom = hit_bottom || (hit_top && f == 0.01f);
    }
    EXPECT_TRUE(hit_top);
    EXPECT_TRUE(hit_bottom);
}

TEST_F(InputControlTest, HalfPowerShotSetsMassAndLaunchSpeed) {
    float before = ui->shots_left();
    control->On_Shoot_Click();
    bar->set_fill_amount(0.5f);
    control->On_Shoot_Click();
    EXPECT_EQ(control->Shoot_Count, 0);
    EXPECT_FLOAT_EQ(ball->mass(), 1.75f);
    EXPECT_NEAR(ball->velocity().length(), 2.0f / 7.0f * control->Force_Multiplier, 1e-3f);
    EXPECT_EQ(ui->shots_left(), before - 1);
    EXPECT_EQ(control->Required_hits, 1);
    EXPECT_TRUE(control->Do_Check);
    EXPECT_FALSE(control->Power_Parent->active_self());
}

// Counters at the ends of their range stay there rather than wrapping round.
TEST_F(InputControlTest, ShotCountersSaturate) {
    kit::set_field(*ui, "Shots_Left", INT_MIN);
    control->Required_hits = INT_MAX;
    shoot();
    EXPECT_EQ(ui->shots_left(), INT_MIN);
    EXPECT_EQ(control->Required_hits, INT_MAX);
}

// The ball is heaviest at the bottom of the bar and lightest at its top, so one swing of the
// club sends it farther the higher the bar stood.
TEST_F(InputControlTest, LightestShotAtTheTopOfTheBar) {
    kit::set_field(*ui, "Shots_Left", 99);
    // Below the course's least power (0.12 of the bar) no shot is taken and the ball keeps its
    // mass of 1 kg.
    struct Case {
        float fill, mass;  // kg
        int shots_left;
    };
    for (const Case& c : {Case{0.01f, 1.0f, 99}, Case{0.1f, 1.0f, 99}, Case{0.12f, 2.7f, 98},
                          Case{0.5f, 1.75f, 97}, Case{0.99f, 0.525f, 96}}) {
        SCOPED_TRACE(c.fill);
        course.simulate(8.0f);  // the last shot's ball comes to rest
        control->On_Shoot_Click();
        ASSERT_EQ(control->Shoot_Count, 1) << "the ball was not at rest";
        bar->set_fill_amount(c.fill);
        control->On_Shoot_Click();
        EXPECT_FLOAT_EQ(ball->mass(), c.mass);
        EXPECT_EQ(ui->shots_left(), c.shots_left);
    }
}

TEST_F(InputControlTest, PressWhileTheBallMovesIsIgnored) {
    shoot();
    course.frames(2);
    ASSERT_FALSE(ball->is_sleeping());
    control->On_Shoot_Click();
    EXPECT_EQ(control->Shoot_Count, 0);
}

// The turn-rate curve: fine near the handle's rest, Max_Turn_Rate at the end of its track; and
// the plain law (Rotation_Sensitivity x offset) where a scene sets no curve.
TEST_F(InputControlTest, DragTurnsTheAimByTheTurnRateCurve) {
    ASSERT_GT(control->Max_Turn_Rate, 0.0f);
    eng::Vec3 rest = control->Default_Pos;
    const float track = control->Max_X - rest.x;
    struct Case {
        float share;  // of the track, right of the rest position
        float max_turn_rate;
        float degrees_per_second;
    };
    const float max_rate = control->Max_Turn_Rate;
    const float curve = control->Turn_Curve;
    for (const Case& c : {Case{0.1f, max_rate, max_rate * std::pow(0.1f, curve)},
                          Case{0.5f, max_rate, max_rate * std::pow(0.5f, curve)},
                          Case{0.99f, max_rate, max_rate * std::pow(0.99f, curve)},
                          Case{-0.5f, max_rate, -max_rate * std::pow(0.5f, curve)},
                          Case{0.5f, 0.0f, control->Rotation_Sensitivity * 0.5f * track}}) {
        SCOPED_TRACE("share " + std::to_string(c.share) + ", max " +
                     std::to_string(c.max_turn_rate));
        control->Max_Turn_Rate = c.max_turn_rate;
        course.engine.input().pointer_down({0, 0, 0});
        pointer_at({rest.x + c.share * track, rest.y, rest.z});
        control->On_Drag();
        EXPECT_NEAR(control->Input_Difference, c.share * track, 1e-3f);
        float start = yaw();
        course.simulate(1.0f);
        EXPECT_NEAR(eng::mathf::delta_angle(start, yaw()), c.degrees_per_second, 0.3f);
        control->Set_Default_Pos();
        course.engine.input().pointer_up();
        float stopped = yaw();
        course.simulate(0.5f);
        EXPECT_FLOAT_EQ(yaw(), stopped);
        EXPECT_EQ(control->Button_Direction->transform().position(), rest);
    }
    // At the end of the track the aim turns no faster than about 70 degrees a second.
    EXPECT_LE(max_rate, 75.0f);
}

// A second press with the bar under the least power plays no shot and spends none; the bar
// goes and the next press raises it again.
TEST_F(InputControlTest, ShotBelowTheLeastPowerIsNotTaken) {
    ASSERT_GT(control->Min_Power, 0.1f);  // a double tap at the bar's start is refused
    const int before = ui->shots_left();
    control->On_Shoot_Click();  // the bar at 0.1
    control->On_Shoot_Click();
    EXPECT_EQ(ui->shots_left(), before);
    EXPECT_EQ(control->Required_hits, 0);
    EXPECT_EQ(control->Shoot_Count, 0);
    EXPECT_FALSE(control->Power_Parent->active_self());
    course.frames(2);
    EXPECT_TRUE(ball->is_sleeping());
    shoot(control->Min_Power);  // the least itself is a shot
    EXPECT_EQ(ui->shots_left(), before - 1);
    EXPECT_FALSE(ball->is_sleeping());
}

TEST_F(InputControlTest, PointerOutsideTheRectangleKeepsTheLastAcceptedCoordinate) {
    eng::Vec3 rest = control->Default_Pos;
    float inside = rest.x + 0.3f * (control->Max_X - rest.x);
    pointer_at({inside, rest.y, rest.z});
    control->On_Drag();
    // The refused point is neither clamped to Max_X nor does it send the handle home: x stays at
    // the 0.3 position.
    pointer_at({control->Max_X + 1.0f, rest.y, rest.z});
    control->On_Drag();
    EXPECT_NEAR(control->Button_Direction->transform().position().x, inside, 1e-3f);
    pointer_at({control->Max_X, rest.y, rest.z});  // exactly on the bound is refused too
    control->On_Drag();
    EXPECT_NEAR(control->Button_Direction->transform().position().x, inside, 1e-3f);
}

TEST_F(InputControlTest, SecondTouchSnapsTheHandleBack) {
    eng::Vec3 rest = control->Default_Pos;
    pointer_at({rest.x + 0.5f, rest.y, rest.z});
    control->On_Drag();
    course.engine.input().set_touch_count(2);
    // The touch count is acted on inside On_Drag, so the handle snaps back at this call.
    control->On_Drag();
    EXPECT_FALSE(control->Is_Dragging);
    EXPECT_EQ(control->Input_Difference, 0.0f);
    EXPECT_EQ(control->Button_Direction->transform().position(), rest);
}

TEST_F(InputControlTest, LastShotRestingOutsideTheHoleFailsTheLevel) {
    kit::set_field(*ui, "Shots_Left", 1);
    shoot(0.15f);
    course.simulate(0.5f);
    EXPECT_FALSE(ui->Panel_Level_Failed->active_self());
    course.simulate(8.0f);
    EXPECT_TRUE(ui->Panel_Level_Failed->active_self());
    EXPECT_EQ(ui->T_Level_Failed->text, "Level 1 Failed");
    EXPECT_EQ(control->Last_Position, control->Ball->transform().position());
}

TEST_F(InputControlTest, CompletionFlagPreventsTheFailure) {
    kit::set_field(*ui, "Shots_Left", 1);
    shoot(0.15f);
    control->IsCompleted = true;
    course.simulate(8.0f);
    EXPECT_FALSE(ui->Panel_Level_Failed->active_self());
}

TEST_F(InputControlTest, PauseFreezesBallAndBar) {
    shoot();
    course.simulate(0.2f);
    control->On_Shoot_Click();  // refused: the ball moves
    ui->On_Click_Pause();
    eng::Vec3 at = control->Ball->transform().position();
    course.simulate(1.0f);
    EXPECT_EQ(control->Ball->transform().position(), at);
    ui->On_Click_Resume();
    course.simulate(0.2f);
    EXPECT_NE(control->Ball->transform().position(), at);
}

}  // namespace
