#include <gtest/gtest.h>

#include "camera/ball_follow.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "game_core/main_camera.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"
#include "replay/replay_system.h"
#include "tests/gameplay/course_fixture.h"

namespace {

using Status = Replay_System::Replay_Status;

// The first course at play, with the replay on the main camera as the scene carries it.
struct CourseReplay {
    CourseReplay() {
        if (!course.ok) {
            const auto& lines = course.engine.log().lines();
            throw std::runtime_error("the course scene did not load: " +
                                     (lines.empty() ? "" : lines.back()));
        }
        course.simulate(1.2f);
        ui = &course.component<UI_Manager>();
        control = &course.component<Input_Control>();
        ui->On_Click_Resume();
        replay = main_camera::find_component<Replay_System>(course.world());
        if (!replay) throw std::runtime_error("no Replay_System on the main camera");
        ball = control->Ball.get();
        pivot = control->Ball_Follower.get();
        body = ball->get_component<eng::RigidBody>();
        collider = ball->get_component<eng::SphereCollider>();
        follow = pivot->get_component<Ball_Follow>();
        trail = pivot->get_component_in_children<eng::TrailRenderer>(true);
    }

    CourseFixture course;
    UI_Manager* ui = nullptr;
    Input_Control* control = nullptr;
    Replay_System* replay = nullptr;
    eng::Object* ball = nullptr;
    eng::Object* pivot = nullptr;
    eng::RigidBody* body = nullptr;
    eng::SphereCollider* collider = nullptr;
    Ball_Follow* follow = nullptr;
    eng::TrailRenderer* trail = nullptr;
};

// A ball dropped through the replay trigger after a shot records nothing while it moves; its
// first rest takes the first sample and the chain goes on. The completed panel stops it a second
// later, and the replay overlay shows a second after that, with the ball riding the pivot, out
// of the physics.
TEST(CourseReplay, RecordsFromTheFirstRestAfterTheTriggerAndReplaysBehindTheResultPanel) {
    CourseReplay p;
    ASSERT_TRUE(p.follow && p.trail && p.collider && p.body);
    EXPECT_EQ(p.replay->Frame_Delay, 1.0f / p.replay->Frame_Rate);
    p.control->Image_Power->set_fill_amount(0.1f);
    p.control->Shoot_Ball();  // arms the rest check
    p.course.frames(2);
    // Wherever the course puts its trigger: dropped from above it, the ball passes through.
    p.ball->transform().set_position(p.course.object("Replay_Trigger").transform().position() +
                                     eng::Vec3{0, 0.3f, 0});
    p.body->set_velocity({0, 0, 0});
    int frames = 0;
    bool passed = false;
    while (!passed || p.control->AllowStoringReplay) {
        passed = passed || p.control->AllowStoringReplay;
        ASSERT_EQ(p.replay->Num_frames, 0) << "sampled before the rest";
        ASSERT_LT(++frames, 60 * 15) << "the ball never rested after the replay trigger";
        p.course.frames(1);
    }
    EXPECT_TRUE(p.body->is_sleeping());
    EXPECT_EQ(p.replay->replayStatus, Status::Recording);
    ASSERT_EQ(p.replay->Num_frames, 1);
    EXPECT_EQ(p.replay->Cam_Pos[0], p.pivot->transform().position());
    EXPECT_LT((p.replay->Cam_Pos[0] - p.ball->transform().position()).length(), 1e-4f);

    p.course.simulate(1.0f);
    EXPECT_NEAR(p.replay->Num_frames, 1 + p.replay->Frame_Rate, 1.0);

    p.ui->Open_Panel_Level_Completed();
    p.course.simulate(1.05f);
    EXPECT_EQ(p.replay->replayStatus, Status::RecordingStopped);
    EXPECT_FALSE(p.trail->enabled());
    EXPECT_FALSE(p.replay->Canvas_Replay->active_self());
    p.course.simulate(1.0f);
    EXPECT_EQ(p.replay->replayStatus, Status::ReadyToPlay);
    EXPECT_TRUE(p.replay->Canvas_Replay->active_in_hierarchy());
    EXPECT_FALSE(p.follow->enabled());
    EXPECT_EQ(p.ball->transform().parent(), &p.pivot->transform());
    EXPECT_FALSE(p.collider->enabled());
    EXPECT_TRUE(p.body->is_kinematic());
    EXPECT_EQ(p.pivot->transform().position(), p.replay->Cam_Pos[0]);

    // Playing: the ball keeps its place on the pivot, whatever gravity would do.
    p.course.simulate(1.5f);
    ASSERT_EQ(p.replay->replayStatus, Status::Playing);
    EXPECT_TRUE(p.trail->enabled());
    eng::Vec3 offset = p.ball->transform().position() - p.pivot->transform().position();
    for (int i = 0; i < 60; ++i) {
        p.course.frames(1);
        ASSERT_LT(
            (p.ball->transform().position() - p.pivot->transform().position() - offset).length(),
            1e-4f);
    }
    EXPECT_TRUE(p.body->is_kinematic());
}

TEST(CourseReplay, AFailedLevelWithoutARecordingShowsNoReplay) {
    CourseReplay p;
    ASSERT_FALSE(p.replay->isRecorded);
    p.ui->Open_Panel_Level_Failed();
    p.course.simulate(3.0f);
    EXPECT_EQ(p.replay->replayStatus, Status::NotActive);
    EXPECT_FALSE(p.replay->Canvas_Replay->active_self());
    EXPECT_TRUE(p.follow->enabled());
    EXPECT_TRUE(p.collider->enabled());
    EXPECT_EQ(p.ball->transform().parent(), nullptr);
    EXPECT_TRUE(p.trail->enabled());
}

}  // namespace
