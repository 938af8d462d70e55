/*
 * Checks the cameras used around the ball during play: the pivot that follows it, the pivot's
 * turn, the angle markers and the smoothed follow camera. Objects are built by hand with just the
 * components under test, then a frame, a stretch of time or a direct call acts on them and their
 * transforms are compared. The two tests with a Case table make a new world per row instead of
 * using the fixture's `t`, so logs and poses from one row cannot reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/ball_follow.h"
#include "camera/camera_rotation.h"
#include "camera/set_cam_angle.h"
#include "camera/smooth_animation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "gameplay/ui_manager.h"
#include "tests/camera/camera_scene.h"
#include "tests/kit/ball_rig.h"
#include "tests/kit/test_world.h"

namespace {

using eng::Quat;
using eng::Vec3;

class PlayCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
    }
    eng::World& w() { return t.world(); }
    kit::TestWorld t;
};

TEST_F(PlayCameraTest, BallFollowKeepsThePivotOnTheBallAndLeavesItsTurn) {
    const kit::BallRig rig = kit::ball_and_pivot(w());
    eng::Object& ball = *rig.ball;
    auto* body = ball.add_component<eng::RigidBody>();
    eng::Object& pivot = *rig.pivot;
    pivot.transform().set_euler_angles({0, 30, 0});
    auto* turn = pivot.add_component<Camera_Rotation>();
    // At 90 degrees a second a turn left on would add 1.5 degrees per frame at 60 fps, so the
    // rotation checks below would notice it.
    turn->Speed = 90.0f;
    pivot.add_component<Ball_Follow>()->Target_Ball = &ball;
    t.frames(1);
    EXPECT_EQ(body->max_angular_velocity(), 200.0f);
    EXPECT_FALSE(turn->enabled());

    for (Vec3 where : {Vec3{1, 0.1f, 2}, Vec3{-4, 0.5f, 7}}) {
        ball.transform().set_position(where);
        t.frames(1);
        EXPECT_VEC3_NEAR(pivot.transform().position(), where, 1e-6f);
        EXPECT_SAME_ROTATION(pivot.transform().rotation(), Quat::from_euler(0, 30, 0));
    }
}

// The level's interface cannot name Camera_Rotation (camera/ builds on gameplay/): it switches
// the turn on through the camera turn seam.
TEST_F(PlayCameraTest, TheLevelsInterfaceSwitchesTheAimPivotsTurnOn) {
    eng::Object& pivot = w().create_object("Ball_Follower");
    pivot.set_tag("Ball_Follow");
    auto* turn = pivot.add_component<Camera_Rotation>();
    turn->set_enabled(false);
    // UI_Manager gets no reference to the pivot, and no frame runs before the check, so the call
    // itself must find and enable the turn.
    w().create_object("Cam_UI").add_component<UI_Manager>()->Enable_Camera_Rotation();
    EXPECT_TRUE(turn->enabled());
}

TEST_F(PlayCameraTest, CameraRotationTurnsAboutTheVerticalAxis) {
    eng::Object& pivot = w().create_object("Ball_Follower");
    // The pitch of 10 tells the axes apart: a turn about the pivot's own tilted axis would alter
    // pitch and roll.
    pivot.transform().set_euler_angles({10, 350, 0});
    pivot.add_component<Camera_Rotation>()->Speed = 30.0f;
    t.simulate(1.0f);
    const Vec3 e = pivot.transform().euler_angles();
    EXPECT_NEAR(e.x, 10.0f, 1e-3f);
    EXPECT_NEAR(e.y, 20.0f, 0.05f);  // 350 + 30, read back in 0..360
    // Brings an angle just under 360 back next to 0: 359.9999 becomes -0.0001.
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

TEST_F(PlayCameraTest, AngleMarkersRecordTheirYawAndOnlyMarker0000Snaps) {
    struct Case {
        const char* name;
        const char* tag;
        bool snaps;
        bool records;
    };
    // The name "00000" shows that the whole name is compared, not its numeric value or first four
    // characters; an untagged marker is ignored even when its name is "0000".
    const Case cases[] = {
        {"0000", "Points", true, true},
        {"0001", "Points", false, true},
        {"00000", "Points", false, true},
        {"0000", "Untagged", false, false},
    };
    for (const Case& c : cases) {
        kit::TestWorld fresh;
        eng::Object& camera = fresh.world().create_object("Camera");
        camera.transform().set_euler_angles({25, 5, 0});
        auto* angle = camera.add_component<Set_Cam_Angle>();
        eng::Object& marker = fresh.world().create_object(c.name);
        marker.set_tag(c.tag);
        marker.transform().set_euler_angles({10, 120, 0});
        auto* volume = marker.add_component<eng::BoxCollider>();
        fresh.frames(1);
        fresh.world().send_trigger_enter(camera, *volume);

        // A snap takes over the marker's full rotation, pitch included, not just the yaw that is
        // recorded.
        const Quat expected = c.snaps ? Quat::from_euler(10, 120, 0) : Quat::from_euler(25, 5, 0);
        EXPECT_SAME_ROTATION(camera.transform().rotation(), expected) << c.name << " " << c.tag;
        EXPECT_NEAR(angle->Target_Euler.y, c.records ? 120.0f : 0.0f, 1e-3f)
            << c.name << " " << c.tag;
        EXPECT_EQ(fresh.logged(c.name), c.records) << c.name << " " << c.tag;
    }
}

TEST_F(PlayCameraTest, DefaultAngleSetsThePitchAndKeepsYawAndRoll) {
    eng::Object& camera = w().create_object("Camera");
    camera.transform().set_local_euler_angles({60, 40, 10});
    auto* angle = camera.add_component<Set_Cam_Angle>();
    angle->Default_X = 30.0f;
    angle->Set_Default_Angle();
    EXPECT_SAME_ROTATION(camera.transform().local_rotation(), Quat::from_euler(30, 40, 10));
    // Shows that the pitch of 30 came from Default_X and not from Target_Euler.x.
    EXPECT_EQ(angle->Target_Euler.x, 25.0f);
}

// With its defaults the follow camera settles 10 units behind the target along the target's
// heading and 5 above it, looking at it.
TEST_F(PlayCameraTest, SmoothAnimationSettlesBehindAndAboveItsTarget) {
    struct Case {
        float yaw;
        Vec3 behind;
    };
    // At yaw 225 the heading is (-0.7071, 0, -0.7071), so 10 units behind is (7.0711, 0, 7.0711);
    // at yaw 0 the camera ends at (3, 6, -6).
    for (Case c : {Case{0, {0, 0, -10}}, Case{90, {-10, 0, 0}}, Case{225, {7.0711f, 0, 7.0711f}}}) {
        kit::TestWorld fresh;
        eng::Object& target = fresh.world().create_object("Target");
        target.transform().set_position({3, 1, 4});
        target.transform().set_euler_angles({0, c.yaw, 0});
        eng::Object& camera = fresh.world().create_object("Follow Camera");
        camera.add_component<Smooth_Animation>()->target = &target;
        fresh.simulate(8.0f);
        const Vec3 expected = Vec3{3, 1, 4} + c.behind + Vec3{0, 5, 0};
        EXPECT_VEC3_NEAR(camera.transform().position(), expected, 1e-2f)
            << "yaw " + std::to_string(c.yaw);
        // Measured from where the camera really is, so what is left of the settling does not count
        // against the stricter tolerance.
        const Vec3 look = (Vec3{3, 1, 4} - camera.transform().position()).normalized();
        EXPECT_VEC3_NEAR(camera.transform().forward(), look, 1e-4f) << "looks at the target";
    }
}

}  // namespace
