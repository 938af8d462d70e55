/*
 * Checks that a follower carries its object along a curve as physics steps pass. The fixture puts
 * a curve and a rider in one test world and joins them through the follower's spline pointer;
 * tests set speed, offset or wrap mode, run steps, and compare the rider with the curve at the
 * expected parameter. Progress accumulates unwrapped in elapsed, and wrapping applies to the
 * position.
 */
#include "engine/spline/spline_follower.h"

#include <gtest/gtest.h>

#include "engine/math/wrap_mode.h"
#include "tests/engine/spline/spline_test_world.h"

namespace {

using eng::SplineFollower;
using eng::Vec3;

class SplineFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        curve = &t.curve({{0, 0, 0}, {0, 0, 4}, {6, 0, 4}, {6, 2, 10}});
        rider = &t.world().create_object("Rider");
        follower = rider->add_component<SplineFollower>();
        follower->spline = curve;
    }
    spline_test::SplineWorld t;
    eng::Spline* curve = nullptr;
    eng::Object* rider = nullptr;
    SplineFollower* follower = nullptr;
};

TEST_F(SplineFollowerTest, AdvancesEachPhysicsStepAndStandsOnTheWrappedParameter) {
    struct Case {
        const char* name;
        int wrap_mode;
        float offset;
        float expected_p;  // after 50 steps at speed 1.25: elapsed 1.25
    };
    // A step lasts 0.02 s, so 50 steps at 1.25 give 1.25. Repeat leaves 0.25, ping-pong 2 - 1.25 =
    // 0.75. The offset adds 5 * 0.02 = 0.1 to the parameter but not to elapsed: 1.35 wraps to
    // 0.35.
    const Case cases[] = {
        {"clamp stays on the end", eng::WrapMode::Clamp, 0.0f, 1.0f},
        {"repeat starts over", eng::WrapMode::Repeat, 0.0f, 0.25f},
        {"ping-pong comes back", eng::WrapMode::PingPong, 0.0f, 0.75f},
        {"unknown mode passes the value on, the curve clamps it", -3, 0.0f, 1.0f},
        {"offset counts per second of step", eng::WrapMode::Repeat, 5.0f, 0.35f},
    };
    for (const Case& c : cases) {
        // The cases share one follower, so progress from the last one has to be cleared.
        follower->elapsed = 0.0f;
        follower->speed = 1.25f;
        follower->wrap_mode = c.wrap_mode;
        follower->offset = c.offset;
        t.physics_steps(50);
        EXPECT_NEAR(follower->elapsed, 1.25f, 1e-4f) << c.name;  // never wrapped itself
        EXPECT_VEC3_NEAR(rider->transform().position(), curve->position_at(c.expected_p), 2e-3f)
            << c.name;
        EXPECT_SAME_ROTATION(rider->transform().rotation(), curve->rotation_at(c.expected_p))
            << c.name;
    }
}

TEST_F(SplineFollowerTest, SpeedChangesTheRateFromWhereItIs) {
    follower->speed = 0.5f;
    t.physics_steps(10);
    EXPECT_NEAR(follower->elapsed, 0.1f, 1e-5f);
    // The new rate applies to later steps alone: 0.1 + 5 * 0.02 * 2 = 0.3.
    follower->speed = 2.0f;
    t.physics_steps(5);
    EXPECT_NEAR(follower->elapsed, 0.3f, 1e-5f);
}

TEST_F(SplineFollowerTest, DisabledOrPausedFollowerNeitherAdvancesNorMoves) {
    follower->set_enabled(false);
    rider->transform().set_position({50, 50, 50});
    t.physics_steps(10);
    EXPECT_EQ(follower->elapsed, 0.0f);
    EXPECT_VEC3_NEAR(rider->transform().position(), eng::Vec3(50, 50, 50), 0.0f);

    follower->set_enabled(true);  // enabling puts it on the curve without advancing
    EXPECT_EQ(follower->elapsed, 0.0f);
    EXPECT_VEC3_NEAR(rider->transform().position(), eng::Vec3(0, 0, 0), 1e-6f);

    t.world().time().time_scale = 0.0f;
    t.physics_steps(10);
    EXPECT_EQ(follower->elapsed, 0.0f);
}

TEST_F(SplineFollowerTest, WithoutACurveItAdvancesAndStaysPut) {
    // The spline goes with its object, so curve must not be used after this.
    t.world().destroy_immediate(curve->object());
    rider->transform().set_position({1, 2, 3});
    t.physics_steps(5);
    EXPECT_NEAR(follower->elapsed, 0.1f, 1e-5f);
    EXPECT_VEC3_NEAR(rider->transform().position(), eng::Vec3(1, 2, 3), 0.0f);
}

}  // namespace
