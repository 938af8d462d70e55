/*
 * Drives a CameraScene through time and checks the intro glide that carries the main camera to the
 * Cam_Target pose. The tests call start() and let at least one frame pass before they place the
 * camera or begin the glide, because that first frame zeroes its local pose. The glide begins
 * through Start_Animation or, in one test, by ending the walkthrough. Start_Anim is the progress
 * flag: it is set while the glide runs and drops once 2 s of game time have passed.
 */
#include "camera/camera_animation.h"

#include <gtest/gtest.h>

#include "tests/camera/camera_scene.h"

namespace {

using camera_test::CameraScene;
using camera_test::kRestEuler;
using camera_test::kRestPosition;
using eng::Quat;
using eng::Vec3;

TEST(CameraAnimationTest, SceneStartHidesTheArrowAndZeroesTheCamera) {
    CameraScene s;
    s.start();
    EXPECT_FALSE(s.instruction->active_self());  // on creation
    EXPECT_EQ(s.intro->Target.get(), s.rest);
    s.t.frames(1);
    EXPECT_FALSE(s.arrow->active_self());
    EXPECT_EQ(s.intro->Cam_Parent_Play.get(), s.pivot);
    EXPECT_VEC3_NEAR(s.camera_object->transform().local_position(), Vec3::zero(), 0.0f);
    EXPECT_SAME_ROTATION(s.camera_object->transform().local_rotation(), Quat::identity());
    EXPECT_EQ(s.camera->field_of_view, 55.0f);
    s.t.simulate(0.45f);
    EXPECT_EQ(s.camera->field_of_view, 60.0f);
}

TEST(CameraAnimationTest, GlideStartsFromTheFlightsLastPoseWithoutAJump) {
    CameraScene s;
    s.start();
    s.t.frames(1);
    s.walkthrough->Enable_Walkthrough();
    s.t.simulate(2.0f);
    // World values, because ending the flight moves the camera from the rig to the pivot: the
    // local pose changes with the parent while the world pose has to stay.
    const Vec3 position = s.camera_object->transform().position();
    const Quat rotation = s.camera_object->transform().rotation();
    s.walkthrough->End_Walkthrough();
    EXPECT_EQ(s.camera_object->transform().parent(), &s.pivot->transform());
    EXPECT_VEC3_NEAR(s.camera_object->transform().position(), position, 1e-4f);
    EXPECT_SAME_ROTATION(s.camera_object->transform().rotation(), rotation);
    // The first frame closes a small part of the gap only.
    const float gap = eng::distance(position, s.rest->transform().position());
    s.t.frames(1);
    const float moved = eng::distance(position, s.camera_object->transform().position());
    EXPECT_GT(moved, 0.0f);
    // At 60 fps the factor is 4.5 / 60 = 0.075, so the first frame covers about 7.5% of the
    // distance, inside the 10% limit.
    EXPECT_LT(moved, gap * 0.1f);
}

// 350 degrees towards 10 goes up through 360, over 20 degrees, never back through 180.
TEST(CameraAnimationTest, GlideTakesTheShorterWayRound) {
    CameraScene s;
    s.rest->transform().set_local_euler_angles({0, 10, 0});
    s.start();
    s.t.frames(1);
    s.camera_object->transform().set_local_euler_angles({0, 350, 0});
    s.intro->Start_Animation();
    float previous = 350.0f;
    for (int i = 0; i < 60; ++i) {
        s.t.frames(1);
        float yaw = s.camera_object->transform().local_euler_angles().y;
        if (yaw < 180.0f) yaw += 360.0f;  // unwrap: the way up is 350..370
        EXPECT_GE(yaw, previous - 1e-3f) << "frame " << i;
        EXPECT_LE(yaw, 370.0f + 1e-3f) << "frame " << i;
        previous = yaw;
    }
    // After 60 steps of 7.5%, 20 * 0.925^60 leaves about 0.2 degrees of the turn, so the yaw is
    // near 369.8.
    EXPECT_GT(previous, 369.0f);
}

// Whatever the frame rate, the camera is on the resting pose with a field of view of 48 once
// 2 s of the glide have passed, and the in-game interface shows; a frame so long that its factor
// exceeds 1 lands on the resting pose at once, never beyond it.
TEST(CameraAnimationTest, RestingPoseAndInterfaceAfterTwoSecondsAtAnyFrameRate) {
    for (float fps : {4.0f, 7.0f, 30.0f, 60.0f, 144.0f}) {
        CameraScene s;
        s.start();
        s.frame(1.0f / fps);
        s.camera_object->transform().set_local_position({8, 5, 3});
        s.camera_object->transform().set_local_euler_angles({30, 200, 0});
        s.camera->field_of_view = 60.0f;
        s.intro->Start_Animation();
        const double started = s.now();
        bool first = true;
        while (s.intro->Start_Anim) {
            EXPECT_FALSE(s.ui->Panel_In_Game_UI->active_self()) << fps;
            s.frame(1.0f / fps);
            // Of the listed rates just 4 fps comes in here: 4.5 / 4 = 1.125, while 7 fps gives
            // 0.64 and needs several frames.
            if (first && 4.5f / fps > 1.0f) {
                EXPECT_VEC3_NEAR(s.camera_object->transform().local_position(), kRestPosition,
                                 1e-5f)
                    << "long frame";
                EXPECT_SAME_ROTATION(s.camera_object->transform().local_rotation(),
                                     Quat::from_euler(kRestEuler));
            }
            first = false;
            // Ends the loop with a failure if Start_Anim stays set; the slowest rate needs at most
            // 2.25 s.
            ASSERT_LT(s.now() - started, 3.0);
        }
        const double took = s.now() - started;
        // The glide ends in the first frame that reaches 2 s, so it may run over by up to one
        // frame, 0.25 s at 4 fps; 1e-4 absorbs rounding in the summed frame times.
        EXPECT_GE(took, 2.0 - 1e-4) << fps;
        EXPECT_LT(took, 2.0 + 1.0 / fps + 1e-4) << fps;
        // At 60 fps the steps alone would still leave roughly 0.001 units here, so this tolerance
        // holds only if the last frame puts the camera exactly on the resting pose.
        EXPECT_VEC3_NEAR(s.camera_object->transform().local_position(), kRestPosition, 1e-6f)
            << "at rest";
        EXPECT_SAME_ROTATION(s.camera_object->transform().local_rotation(),
                             Quat::from_euler(kRestEuler))
            << fps;
        EXPECT_EQ(s.camera->field_of_view, 48.0f) << fps;
        EXPECT_TRUE(s.ui->Panel_In_Game_UI->active_self()) << fps;
        EXPECT_TRUE(s.ui->Panel_Gizmos->active_self()) << fps;
        EXPECT_TRUE(s.arrow->active_self()) << fps;
        EXPECT_FALSE(s.intro->enabled()) << fps;
    }
}

TEST(CameraAnimationTest, FieldOfViewNarrowsByEightDegreesASecond) {
    CameraScene s;
    s.start();
    s.t.simulate(0.5f);
    ASSERT_EQ(s.camera->field_of_view, 60.0f);
    s.intro->Start_Animation();
    s.t.simulate(1.0f);
    // 60 - 8 * 1 = 52; a single frame changes the angle by 8 / 60 = 0.13, so the tolerance
    // forgives one frame more or less.
    EXPECT_NEAR(s.camera->field_of_view, 52.0f, 0.15f);
    s.t.simulate(0.6f);
    EXPECT_EQ(s.camera->field_of_view, 48.0f);  // reached after 1.5 s and held there
}

TEST(CameraAnimationTest, FirstRunHintFollowsInstructionsShown) {
    struct Case {
        int shown;
        bool with_canvas;
        bool hint;
    };
    for (Case c : {Case{0, true, true}, Case{1, true, false}, Case{0, false, true}}) {
        CameraScene s;
        s.t.settings().set_int("Instructions_Shown", c.shown);
        // Has to happen before start(), so that on_create already sees the empty reference; the
        // power bar hint must still appear.
        if (!c.with_canvas) s.intro->Canvas_Instruction.reset();
        s.start();
        s.t.frames(1);
        s.intro->Start_Animation();
        s.t.simulate(2.1f);
        ASSERT_FALSE(s.intro->Start_Anim);
        EXPECT_EQ(s.power_bar->active_self(), c.hint) << c.shown << c.with_canvas;
        if (c.with_canvas) {
            EXPECT_EQ(s.instruction->active_self(), c.hint) << c.shown;
        }
    }
}

TEST(CameraAnimationTest, PauseFreezesTheGlide) {
    CameraScene s;
    s.start();
    s.t.frames(1);
    s.camera_object->transform().set_local_position({8, 5, 3});
    s.intro->Start_Animation();
    s.t.simulate(0.5f);
    const Vec3 held = s.camera_object->transform().local_position();
    s.t.world().time().time_scale = 0.0f;
    s.t.simulate(3.0f);
    EXPECT_TRUE(s.intro->Start_Anim);
    EXPECT_VEC3_NEAR(s.camera_object->transform().local_position(), held, 0.0f);
    s.t.world().time().time_scale = 1.0f;
    // 0.5 + 1.4 = 1.9 s of unpaused glide is still short of 2 s; the 0.2 s after it makes 2.1 and
    // ends it.
    s.t.simulate(1.4f);
    EXPECT_TRUE(s.intro->Start_Anim);
    s.t.simulate(0.2f);
    EXPECT_FALSE(s.intro->Start_Anim);
}

}  // namespace
