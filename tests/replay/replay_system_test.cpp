#include <gtest/gtest.h>

#include <sstream>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "tests/replay/replay_test_rig.h"
#include "tests/kit/param_name.h"

namespace {

using Status = Replay_System::Replay_Status;

const char* name(Status s) {
    switch (s) {
        case Status::NotActive:
            return "NotActive";
        case Status::Recording:
            return "Recording";
        case Status::RecordingStopped:
            return "RecordingStopped";
        case Status::ReadyToPlay:
            return "ReadyToPlay";
        case Status::Playing:
            return "Playing";
        case Status::PlayingStopped:
            return "PlayingStopped";
    }
    return "?";
}

bool near(eng::Vec3 a, eng::Vec3 b, float tolerance = 1e-5f) {
    return (a - b).length() <= tolerance;
}

// --- recording -------------------------------------------------------------------------------

struct RateCase {
    float frame_rate;
    int frames_per_sample;  // at 60 frames per second
};

std::string case_name(const RateCase& c) {
    std::ostringstream s;
    s << c.frame_rate << " per second";
    return s.str();
}
void PrintTo(const RateCase& c, std::ostream* os) { *os << case_name(c); }

class ReplaySampling : public ::testing::TestWithParam<RateCase> {};

// The first sample is the pose at the rest that started the recording; each later one is the
// pose Frame_Delay later, and a paused game takes none.
TEST_P(ReplaySampling, FirstSampleAtOnceThenOneEveryFrameDelayAndNoneWhilePaused) {
    const RateCase c = GetParam();
    ReplayTestRig rig(c.frame_rate);
    EXPECT_FLOAT_EQ(rig.replay->Frame_Delay, 1.0f / c.frame_rate);
    rig.roll(5);
    const int start = rig.rolled;
    rig.replay->Start_Recording_Replay();
    EXPECT_TRUE(rig.replay->isRecorded);
    EXPECT_EQ(rig.replay->replayStatus, Status::Recording);
    ASSERT_EQ(rig.replay->Num_frames, 1);
    ASSERT_EQ(rig.replay->Cam_Pos.size(), 1u);

    rig.roll(4 * c.frames_per_sample);
    ASSERT_EQ(rig.replay->Num_frames, 5);
    ASSERT_EQ(rig.replay->Ball_Rotation.size(), 5u);
    ASSERT_EQ(rig.replay->Cam_Rotation.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        float at = float(start + k * c.frames_per_sample);
        EXPECT_TRUE(near(rig.replay->Cam_Pos[k], {0.05f * at, 0, 0})) << "sample " << k;
        EXPECT_EQ(rig.replay->Ball_Rotation[k], eng::Quat::from_euler(9.0f * at, 0, 0))
            << "sample " << k;
        EXPECT_EQ(rig.replay->Cam_Rotation[k], eng::Quat::from_euler(0, 2.0f * at, 0))
            << "sample " << k;
    }

    rig.t.world().time().time_scale = 0.0f;
    rig.roll(3 * c.frames_per_sample);
    EXPECT_EQ(rig.replay->Num_frames, 5);
    rig.t.world().time().time_scale = 1.0f;
    rig.roll(c.frames_per_sample);
    EXPECT_EQ(rig.replay->Num_frames, 6);
}

INSTANTIATE_TEST_SUITE_P(Rates, ReplaySampling,
                         ::testing::Values(RateCase{10.0f, 6}, RateCase{20.0f, 3},
                                           RateCase{60.0f, 1}),
                         kit::named_by<RateCase>(&case_name));

TEST(ReplayRecording, KeepsTheFirstThousandSamplesWhileTheChainGoesOn) {
    ReplayTestRig rig(60.0f);
    const int start = rig.rolled;
    rig.replay->Start_Recording_Replay();
    rig.roll(1010);
    EXPECT_EQ(rig.replay->Num_frames, 1000);
    EXPECT_EQ(rig.replay->Ball_Rotation.size(), 1000u);
    EXPECT_EQ(rig.replay->Cam_Pos.size(), 1000u);
    EXPECT_EQ(rig.replay->Cam_Rotation.size(), 1000u);
    EXPECT_TRUE(near(rig.replay->Cam_Pos.back(), {0.05f * (start + 999), 0, 0}, 1e-3f));
    EXPECT_TRUE(rig.replay->is_invoking("Store_Replay_Data"));
    rig.replay->Stop_Recording_Replay();
    EXPECT_EQ(rig.replay->Max_Frames, 1000);
}

TEST(ReplayRecording, StopWithoutARecordingChangesNothing) {
    ReplayTestRig rig;
    rig.roll(10);
    rig.replay->Stop_Recording_Replay();
    rig.roll(4 * 60);
    EXPECT_EQ(rig.replay->replayStatus, Status::NotActive);
    EXPECT_FALSE(rig.overlay->active_self());
    EXPECT_TRUE(rig.follow->enabled());
    EXPECT_TRUE(rig.trail->enabled());
    EXPECT_TRUE(rig.collider->enabled());
    EXPECT_FALSE(rig.body->is_kinematic());
    EXPECT_EQ(rig.ball->transform().parent(), nullptr);
    EXPECT_TRUE(rig.replay->Cam_Pos.empty());
    // The pivot still follows the ball.
    EXPECT_TRUE(near(rig.pivot->transform().position(), rig.ball->transform().position()));
}

// --- playback timeline -----------------------------------------------------------------------

struct Moment {
    int frame;  // after the stop
    Status status;
    int index;
    bool trail, overlay, follow;
    bool operator==(const Moment&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Moment& m) {
    return os << "{" << m.frame << ", " << name(m.status) << ", index " << m.index << ", trail "
              << m.trail << ", overlay " << m.overlay << ", follow " << m.follow << "}";
}

struct TimelineCase {
    const char* label;
    int samples;
    std::vector<Moment> expected;
};

void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.label;
}

class ReplayTimeline : public ::testing::TestWithParam<TimelineCase> {};

// Every change of state, index, trail, overlay or follow after the stop, frame by frame at 60
// frames per second with a sample every 6 frames: 1 s to the snap, 0.3 s to playing, 1 s to the
// first step, then a step per sample; 1 s after the last step the loop snaps back to sample 0.
TEST_P(ReplayTimeline, LoopsFromSampleZeroOneSecondAfterTheLastStep) {
    const TimelineCase& c = GetParam();
    ReplayTestRig rig(10.0f);
    rig.roll(3);
    rig.record(c.samples, 6);
    ASSERT_EQ(rig.replay->Max_Frames, c.samples);
    const eng::Vec3 first = rig.replay->Cam_Pos[0];
    const eng::Quat first_turn = rig.replay->Cam_Rotation[0];

    auto now = [&](int frame) {
        return Moment{frame,
                      rig.replay->replayStatus,
                      rig.replay->Current_Index,
                      rig.trail->enabled(),
                      rig.overlay->active_self(),
                      rig.follow->enabled()};
    };
    std::vector<Moment> seen{now(0)};
    for (int frame = 1; frame <= c.expected.back().frame; ++frame) {
        rig.t.frames(1);
        Moment m = now(frame);
        Moment last = seen.back();
        last.frame = frame;
        if (!(m == last)) seen.push_back(m);
        // The frame after each Prepare_Replay shows the pose of sample 0 exactly, without
        // smoothing.
        if (seen.back().status == Status::ReadyToPlay && seen.back().frame == frame - 1) {
            EXPECT_EQ(rig.pivot->transform().position(), first) << "frame " << frame;
            EXPECT_EQ(rig.pivot->transform().rotation(), first_turn) << "frame " << frame;
        }
    }
    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, ReplayTimeline,
    ::testing::Values(TimelineCase{"one_sample",
                                   1,
                                   {{0, Status::RecordingStopped, 0, false, false, true},
                                    {60, Status::ReadyToPlay, 0, false, true, false},
                                    {78, Status::Playing, 0, true, true, false},
                                    {138, Status::Playing, 1, true, true, false},
                                    {198, Status::ReadyToPlay, 0, true, true, false},
                                    {216, Status::Playing, 0, true, true, false},
                                    {276, Status::Playing, 1, true, true, false},
                                    {336, Status::ReadyToPlay, 0, true, true, false}}},
                      TimelineCase{"three_samples",
                                   3,
                                   {{0, Status::RecordingStopped, 0, false, false, true},
                                    {60, Status::ReadyToPlay, 0, false, true, false},
                                    {78, Status::Playing, 0, true, true, false},
                                    {138, Status::Playing, 1, true, true, false},
                                    {144, Status::Playing, 2, true, true, false},
                                    {150, Status::Playing, 3, true, true, false},
                                    {210, Status::ReadyToPlay, 0, true, true, false},
                                    {228, Status::Playing, 0, true, true, false},
                                    {288, Status::Playing, 1, true, true, false},
                                    {294, Status::Playing, 2, true, true, false},
                                    {300, Status::Playing, 3, true, true, false},
                                    {360, Status::ReadyToPlay, 0, true, true, false}}}),
    [](const auto& info) { return std::string(info.param.label); });

// --- playback motion -------------------------------------------------------------------------

// The ball rides on the pivot without a collider, kinematic, with its own rotation following the
// recorded one; the pivot closes on each target by at most Delta_Multiplayer units per second.
TEST(ReplayPlayback, BallRidesThePivotWhichApproachesEachSampleAtABoundedSpeed) {
    const float rate = 1.5f;  // units per second, well below the recorded 3 units per second
    ReplayTestRig rig(10.0f, rate);
    rig.record(8, 6);
    rig.t.simulate(1.0f);
    ASSERT_EQ(rig.replay->replayStatus, Status::ReadyToPlay);
    EXPECT_EQ(rig.ball->transform().parent(), &rig.pivot->transform());
    EXPECT_FALSE(rig.collider->enabled());
    EXPECT_TRUE(rig.body->is_kinematic());
    rig.t.frames(2);  // the snap settles the ball's rotation once the pivot's has settled
    EXPECT_EQ(rig.ball->transform().rotation(), rig.replay->Ball_Rotation[0]);
    const eng::Vec3 offset = rig.ball->transform().position() - rig.pivot->transform().position();

    rig.body->set_is_kinematic(false);  // playing makes it kinematic again, every frame
    int moved_frames = 0;
    bool played = false;
    while (!played || rig.replay->replayStatus != Status::ReadyToPlay) {
        eng::Vec3 before = rig.pivot->transform().position();
        bool playing = rig.replay->replayStatus == Status::Playing;
        rig.t.frames(1);
        if (!playing) continue;
        played = true;
        ASSERT_TRUE(rig.body->is_kinematic());
        eng::Vec3 after = rig.pivot->transform().position();
        float moved = (after - before).length();
        ASSERT_LE(moved, rate / 60.0f + 1e-5f);
        if (moved > rate / 60.0f - 1e-5f) ++moved_frames;
        ASSERT_TRUE(near(rig.ball->transform().position() - after, offset));
        if (rig.t.world().time().frame_count > 2000) FAIL() << "the replay never looped";
    }
    // Lagging behind a recording that ran twice as fast, the pivot moved at its full step.
    EXPECT_GT(moved_frames, 60);
    EXPECT_FALSE(rig.collider->enabled());
}

// With a quick smoothing rate the pose settles on the last sample during the hold after the last
// step: the pivot's position and rotation, and the ball's own rotation although the pivot turns it.
TEST(ReplayPlayback, PoseSettlesOnTheLastSampleBeforeTheLoopRestarts) {
    ReplayTestRig rig(10.0f, 12.0f);
    rig.record(8, 6);
    rig.t.simulate(2.3f + 7 * 0.1f);
    ASSERT_EQ(rig.replay->replayStatus, Status::Playing);
    ASSERT_EQ(rig.replay->Current_Index, 8);
    rig.t.simulate(0.9f);
    ASSERT_EQ(rig.replay->replayStatus, Status::Playing);
    EXPECT_TRUE(near(rig.pivot->transform().position(), rig.replay->Cam_Pos[7]));
    EXPECT_LT(eng::angle_between(rig.pivot->transform().rotation(), rig.replay->Cam_Rotation[7]),
              0.5f);
    EXPECT_LT(eng::angle_between(rig.ball->transform().rotation(), rig.replay->Ball_Rotation[7]),
              0.5f);
    EXPECT_TRUE(near(rig.ball->transform().position(), rig.pivot->transform().position(), 1e-3f));
}

// --- repeated calls --------------------------------------------------------------------------

struct RepeatCase {
    const char* label;
    std::function<void(ReplayTestRig&)> during;  // called while the replay plays
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.label;
}

class ReplayRepeatedCalls : public ::testing::TestWithParam<RepeatCase> {};

// Calls that can come twice in a level (both result panels, the failure test firing again while
// the replay moves the ball, a second rest after the replay trigger) leave one recording chain
// and one stepping chain: the index climbs one sample per Frame_Delay, never past the end.
TEST_P(ReplayRepeatedCalls, KeepOneChainThatNeverRunsPastTheLastSample) {
    ReplayTestRig rig(10.0f);
    rig.record(4, 6);
    rig.t.simulate(2.4f);  // playing, first step taken
    ASSERT_EQ(rig.replay->replayStatus, Status::Playing);
    const size_t stored = rig.replay->Cam_Pos.size();
    GetParam().during(rig);
    int last_index = rig.replay->Current_Index;
    int loops = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        rig.t.frames(1);
        int index = rig.replay->Current_Index;
        ASSERT_LE(index, rig.replay->Max_Frames);
        if (index == 0 && last_index != 0)
            ++loops;
        else
            ASSERT_LE(index - last_index, 1) << "frame " << frame;
        last_index = index;
    }
    EXPECT_GE(loops, 2);
    EXPECT_EQ(rig.replay->Max_Frames, 4);
    EXPECT_EQ(rig.replay->Cam_Pos.size(), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ReplayRepeatedCalls,
    ::testing::Values(
        RepeatCase{"stop_again", [](ReplayTestRig& r) { r.replay->Stop_Recording_Replay(); }},
        RepeatCase{"start_again", [](ReplayTestRig& r) { r.replay->Start_Recording_Replay(); }},
        RepeatCase{"play_again", [](ReplayTestRig& r) { r.replay->Play_Replay(); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReplayRecording, ASecondStartWhileRecordingKeepsOneSamplePerFrameDelay) {
    ReplayTestRig rig(10.0f);
    rig.replay->Start_Recording_Replay();
    rig.roll(9);
    rig.replay->Start_Recording_Replay();
    rig.replay->Store_Replay_Data();
    rig.roll(27);
    EXPECT_EQ(rig.replay->Num_frames, 7);  // frames 0, 6, ... 36
}

TEST(ReplayPlayback, PrepareWithoutSamplesDoesNothing) {
    ReplayTestRig rig;
    rig.replay->Prepare_Replay();
    rig.t.simulate(3.0f);
    EXPECT_EQ(rig.replay->replayStatus, Status::NotActive);
    EXPECT_FALSE(rig.overlay->active_self());
    EXPECT_TRUE(rig.follow->enabled());
    EXPECT_EQ(rig.ball->transform().parent(), nullptr);
}

}  // namespace
