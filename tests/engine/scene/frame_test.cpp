// The frame: physics steps at a fixed step of scaled time, time scale, the long-frame clamp and
// the order of moments within a frame.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_util.h"
#include "tests/kit/param_name.h"

namespace scene_test {
namespace {

class StepCounter : public eng::Component {
public:
    int steps = 0;

protected:
    void on_physics_step() override { ++steps; }
};
MG_DECLARE(StepCounter);

struct StepCase {
    const char* name;
    float frame_dt;
    int frames;
    float time_scale;
    int expected_steps;
};

std::string case_name(const StepCase& c) {
    return c.name;
}
void PrintTo(const StepCase& c, std::ostream* os) { *os << case_name(c); }

class PhysicsStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepTest, StepsPerRunOfFrames) {
    const StepCase& c = GetParam();
    TestWorld tw;
    auto* counter = tw.world().create_object("C").add_component<StepCounter>();
    tw.world().time().time_scale = c.time_scale;
    tw.frames(c.frames, c.frame_dt);
    EXPECT_EQ(counter->steps, c.expected_steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsStepTest,
    ::testing::Values(
        // One second at 60 frames per second is 50 steps of 0.02 s, with no drift from rounding.
        StepCase{"SixtyFps", 1.0f / 60.0f, 60, 1.0f, 50},
        StepCase{"SixtyFpsTenSeconds", 1.0f / 60.0f, 600, 1.0f, 500},
        StepCase{"SeveralPerFrame", 0.05f, 1, 1.0f, 2},
        StepCase{"RemainderCarriesOver", 0.05f, 2, 1.0f, 5},
        StepCase{"HalfSpeed", 1.0f / 60.0f, 60, 0.5f, 25},
        StepCase{"TimeScaleZero", 1.0f / 60.0f, 60, 0.0f, 0},
        // A 2 s hitch counts as the maximum frame time (1/3 s): 16 steps, not 100.
        StepCase{"LongFrameClamped", 2.0f, 1, 1.0f, 16},
        // Fast-forward asks for 50 steps a frame; the cap keeps it at 17 (1/3 s of steps).
        StepCase{"CappedUnderFastForward", 0.1f, 2, 10.0f, 34}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameTimeTest, LongFrameIsClampedAndTimeScaleScalesFrameTime) {
    TestWorld tw;
    eng::TimeState& t = tw.world().time();
    tw.world().step_frame(5.0f);
    EXPECT_FLOAT_EQ(t.unscaled_delta, t.maximum_delta);
    EXPECT_FLOAT_EQ(t.delta, t.maximum_delta);
    EXPECT_NEAR(t.time, t.maximum_delta, 1e-6);
    EXPECT_NEAR(t.real_time_since_startup, 5.0, 1e-6) << "real time is not clamped";

    t.time_scale = 0.0f;
    tw.world().step_frame(0.1f);
    EXPECT_FLOAT_EQ(t.delta, 0.0f);
    EXPECT_FLOAT_EQ(t.unscaled_delta, 0.1f);
    EXPECT_NEAR(t.time, t.maximum_delta, 1e-6) << "scaled time stands still";
    EXPECT_NEAR(t.real_time_since_startup, 5.1, 1e-6);

    t.time_scale = 0.5f;
    tw.world().step_frame(0.1f);
    EXPECT_FLOAT_EQ(t.delta, 0.05f);
    EXPECT_EQ(t.frame_count, 3u);
}

TEST(FrameOrderTest, MomentsWithinAFrame) {
    TestWorld tw;
    Probe& p = tw.probe("P", [](Probe& p) { p.log_frames = true; });
    p.update_hook = [](Probe& self) {
        self.update_hook = nullptr;
        self.start_routine([&self] {
            self.say("routine");
            return false;
        });
        self.invoke("Ping", 0.0f);
    };
    tw.take();
    tw.world().step_frame(0.05f);  // two physics steps
    // A delayed call and a routine started by on_update run in the same frame, after the updates.
    EXPECT_EQ(tw.take(), (Lines{"P first_frame", "P physics", "P physics", "P update", "P Ping",
                                "P routine", "P late_update"}));
    tw.world().step_frame(0.01f);  // the carried-over 0.01 s completes a third step
    EXPECT_EQ(tw.take(), (Lines{"P physics", "P update", "P late_update"}));
}

}  // namespace
}  // namespace scene_test
