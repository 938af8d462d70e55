#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/wrap_mode.h"
#include "tests/camera/camera_scene.h"

namespace {

using camera_test::CameraScene;
using eng::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

float level_speed(int level) {
    return float(level) * -0.0016f + 0.15f;
}

// The walkthrough waits with the follower held, whatever follower the designer's reference
// names: the rig's own one, none, or another rig's.
TEST(WalkthroughTest, WaitsWithCanvasHiddenAndFollowerHeld) {
    enum class Designer { OwnFollower, Empty, OtherFollower };
    for (Designer d : {Designer::OwnFollower, Designer::Empty, Designer::OtherFollower}) {
        CameraScene s;
        eng::SplineFollower* other = nullptr;
        if (d == Designer::Empty) s.walkthrough->SA.reset();
        if (d == Designer::OtherFollower) {
            other = s.t.world().create_object("Other_Rig").add_component<eng::SplineFollower>();
            s.walkthrough->SA = other;
        }
        s.start();
        s.t.simulate(1.0f);
        EXPECT_FALSE(s.canvas->active_self()) << int(d);
        EXPECT_FALSE(s.follower->enabled()) << int(d);
        EXPECT_EQ(s.follower->elapsed, 0.0f) << int(d);
        EXPECT_EQ(s.walkthrough->SA.get(), s.follower) << int(d);
        if (other) {
            EXPECT_FALSE(other->enabled());
        }
        EXPECT_TRUE(s.curve_object->handle().alive());
    }
}

TEST(WalkthroughTest, FlightCarriesTheCameraAlongTheCurvePitchedDown) {
    CameraScene s;
    s.start();
    s.t.frames(1);
    s.walkthrough->Enable_Walkthrough();
    EXPECT_TRUE(s.canvas->active_self());
    EXPECT_EQ(s.camera_object->transform().parent(), &s.rig->transform());
    EXPECT_VEC3_NEAR(s.camera_object->transform().local_position(), Vec3::zero(), 1e-6f);
    EXPECT_SAME_ROTATION(s.camera_object->transform().local_rotation(),
                         eng::Quat::from_euler(25, 0, 0));

    for (int second = 1; second <= 4; ++second) {
        s.t.simulate(1.0f);
        const float p = eng::wrap_parameter(eng::WrapMode::Clamp, s.follower->elapsed);
        EXPECT_VEC3_NEAR(s.rig->transform().position(), s.curve->position_at(p), 1e-4f);
        EXPECT_VEC3_NEAR(s.camera_object->transform().position(), s.rig->transform().position(),
                         1e-4f);
        // Looking along the course, 25 degrees down.
        const Vec3 along = s.curve->tangent_at(p).normalized();
        const Vec3 look = s.camera_object->transform().forward();
        EXPECT_NEAR(eng::angle_between(look, along), 25.0f, 0.5f) << "second " << second;
        EXPECT_LT(look.y, along.y);
    }
}

// Normal speed is 0.15 - 0.0016 x level parameter per second: the flight takes 1/speed seconds,
// give or take one physics step (and one frame where frames and steps do not line up).
TEST(WalkthroughTest, FlightLastsOneOverTheLevelSpeed) {
    struct Case {
        int level;
        float fps;
        float seconds;  // rounded, as the designers quote it
    };
    const Case cases[] = {
        {1, 50, 6.7f}, {10, 60, 7.5f}, {25, 50, 9.1f}, {50, 60, 14.3f}, {0, 60, 6.7f}};
    for (const Case& c : cases) {
        CameraScene s(c.level);  // level 0: no saved level, which reads as level 1
        s.start();
        s.frame(1.0f / c.fps);
        const float speed = level_speed(c.level == 0 ? 1 : c.level);
        EXPECT_EQ(s.follower->speed, speed) << c.level;
        EXPECT_NEAR(1.0f / speed, c.seconds, 0.05f);
        const eng::Handle<eng::Object> curve = s.curve_object;
        s.walkthrough->Enable_Walkthrough();
        const double started = s.now();
        while (!s.ended() && s.now() - started < 60.0) s.frame(1.0f / c.fps);
        const double flight = s.now() - started;
        const double slack = 0.02 + (c.fps == 50 ? 0.0 : 1.0 / c.fps);
        EXPECT_NEAR(flight, 1.0 / speed, slack) << "level " << c.level << " at " << c.fps << " fps";
        EXPECT_FALSE(curve.alive());
    }
}

TEST(WalkthroughTest, SpeedButtonCyclesDoubleHalfNormalFromTheLevelSpeed) {
    CameraScene s(7);
    s.start();
    s.t.frames(1);
    EXPECT_EQ(s.speed->Speed_Type, 0);
    EXPECT_TRUE(s.speed_image->sprite.empty());  // the button keeps its picture until Get_Speed
    s.t.simulate(0.5f);
    const float normal = level_speed(7);
    EXPECT_EQ(s.speed->Speed_Type, 1);
    EXPECT_EQ(s.speed->Current_Speed, normal);
    EXPECT_EQ(s.follower->speed, normal);
    EXPECT_EQ(s.speed_image->sprite.name, "ui_speed_normal");

    struct Press {
        int type;
        float factor;
        const char* sprite;
    };
    const Press presses[] = {{2, 2.0f, "ui_speed_double"},
                             {0, 0.5f, "ui_speed_half"},
                             {1, 1.0f, "ui_speed_normal"},
                             {2, 2.0f, "ui_speed_double"}};
    for (const Press& p : presses) {
        s.speed->Apply_Next_Speed();
        EXPECT_EQ(s.speed->Speed_Type, p.type);
        EXPECT_EQ(s.speed->New_Speed, normal * p.factor);  // from Current_Speed: no drift
        EXPECT_EQ(s.follower->speed, normal * p.factor);
        EXPECT_EQ(s.speed_image->sprite.name, p.sprite);
        EXPECT_EQ(s.speed->Current_Speed, normal);
    }
}

// Halfway along, a new speed changes the pace from the point reached: no step back or ahead.
TEST(WalkthroughTest, SpeedChangeContinuesFromTheCurrentPoint) {
    CameraScene s(1);
    s.start();
    s.t.frames(1);
    s.walkthrough->Enable_Walkthrough();
    s.t.simulate(3.0f);
    const float per_frame = level_speed(1) * s.curve->length() * kFrame;
    for (float factor : {2.0f, 0.5f, 1.0f}) {
        const float elapsed = s.follower->elapsed;
        const Vec3 before = s.rig->transform().position();
        s.speed->Apply_Next_Speed();
        EXPECT_EQ(s.follower->elapsed, elapsed);
        s.t.frames(1);
        // One frame holds one or two physics steps at 60 fps.
        const float moved = eng::distance(before, s.rig->transform().position());
        EXPECT_LE(moved, per_frame * factor * 1.2f * 1.5f) << factor;
        Vec3 last = s.rig->transform().position();
        s.t.simulate(0.5f);
        EXPECT_NEAR(eng::distance(last, s.rig->transform().position()), per_frame * factor * 30,
                    per_frame * factor * 3)
            << factor;
    }
}

TEST(WalkthroughTest, EscapeDuringTheFlightEndsItInThatFrame) {
    CameraScene s;
    s.start();
    s.t.frames(1);
    s.walkthrough->Enable_Walkthrough();
    s.t.simulate(1.0f);
    const eng::Handle<eng::Object> curve = s.curve_object;
    s.release_escape();
    s.t.frames(1);
    EXPECT_TRUE(s.ended());
    EXPECT_FALSE(curve.alive());
    EXPECT_FALSE(s.canvas->active_self());
    EXPECT_FALSE(s.follower->enabled());
    EXPECT_TRUE(s.intro->Start_Anim);
    EXPECT_EQ(s.camera_object->transform().parent(), &s.pivot->transform());
}

TEST(WalkthroughTest, EscapeWhileWaitingDoesNothing) {
    CameraScene s;
    s.start();
    s.t.frames(1);
    s.release_escape();
    s.t.frames(1);
    s.t.simulate(1.0f);
    EXPECT_TRUE(s.walkthrough->enabled());
    EXPECT_TRUE(s.curve_object->handle().alive());
    EXPECT_FALSE(s.intro->Start_Anim);
    s.walkthrough->Enable_Walkthrough();
    s.t.simulate(0.5f);
    EXPECT_TRUE(s.running());
    EXPECT_GT(s.follower->elapsed, 0.0f);
}

TEST(WalkthroughTest, EndsWhenTheElapsedParameterReachesOne) {
    for (float elapsed : {0.999f, 1.0f}) {
        CameraScene s;
        s.start();
        s.t.frames(1);
        s.walkthrough->Enable_Walkthrough();
        s.follower->speed = 0.0f;
        s.follower->elapsed = elapsed;
        s.t.frames(1);
        EXPECT_EQ(s.ended(), elapsed >= 1.0f) << elapsed;
    }
}

// The back key in the frame the flight runs out ends the walkthrough once: a later call of
// End_Walkthrough does not start the intro transition over.
TEST(WalkthroughTest, EscapeInTheFrameTheFlightRunsOutEndsOnce) {
    CameraScene s;
    s.start();
    s.t.frames(1);
    s.walkthrough->Enable_Walkthrough();
    s.follower->elapsed = 0.999f;
    s.release_escape();
    s.t.frames(1);
    EXPECT_GE(s.follower->elapsed, 1.0f);
    EXPECT_TRUE(s.ended());
    s.t.simulate(2.1f);
    ASSERT_FALSE(s.intro->Start_Anim);
    s.walkthrough->End_Walkthrough();
    s.walkthrough->Enable_Walkthrough();
    s.t.frames(1);
    EXPECT_FALSE(s.intro->Start_Anim);
    EXPECT_FALSE(s.follower->enabled());
    EXPECT_EQ(s.camera_object->transform().parent(), &s.pivot->transform());
}

// Steps that run past the end before the watch notices leave the rig on the last point.
TEST(WalkthroughTest, ClampHoldsTheRigOnTheLastPoint) {
    CameraScene s;
    s.start();
    s.t.frames(1);
    s.walkthrough->Enable_Walkthrough();
    s.follower->elapsed = 0.98f;
    const Vec3 end = s.curve->position_at(1.0f);
    s.frame(1.0f / 3.0f);  // about 16 physics steps in one frame
    EXPECT_GT(s.follower->elapsed, 1.0f);
    EXPECT_VEC3_NEAR(s.rig->transform().position(), end, 1e-5f);
}

}  // namespace
