/*
 * Checks the scalar helpers with tables of inputs and hand-worked results, from angle wrapping and
 * stepping to interpolation and comparison. Tolerances are used where rounding is acceptable, and
 * EXPECT_EQ where callers may rely on an exact end value. The angle tests share one rule, the
 * shortest signed turn: delta_angle defines it, and lerp_angle and move_towards_angle are held to
 * the same direction.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng::mathf {
namespace {

// Shared by two tests; the delta_angle table leaves t at 0 because that function takes no such
// argument.
struct AngleCase {
    float a, b, t, expected;
};

TEST(MathfTest, DeltaAngleIsShortestSignedTurn) {
    // Results lie in (-180, 180], so a half turn comes out as +180 even for 0 to -180. For -725 to
    // 725 the difference is 1450, and dropping four full turns leaves 10.
    const AngleCase cases[] = {
        {0, 10, 0, 10},   {10, 0, 0, -10},   {350, 10, 0, 20},   {10, 350, 0, -20},
        {0, 180, 0, 180}, {0, -180, 0, 180}, {0, 190, 0, -170},  {720, 10, 0, 10},
        {-30, 30, 0, 60}, {0, 540, 0, 180},  {-725, 725, 0, 10}, {90, 90, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(delta_angle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
    }
}

TEST(MathfTest, LerpAngleGoesTheShortWayAndClampsT) {
    // The result is the start plus a clamped share of the short turn: from 10 to 350 the turn is
    // -20, so t = 0.5 gives 0 and t = 1 gives -10, not 350.
    const AngleCase cases[] = {
        {350, 10, 0.5f, 360},  // through 360, not back through 180; left unwrapped
        {350, 10, 0, 350},    {350, 10, 1, 370}, {350, 10, -1, 350}, {350, 10, 2, 370},
        {10, 350, 0.5f, 0},   {10, 350, 1, -10}, {0, 90, 0.5f, 45},  {0, 270, 0.5f, -45},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(lerp_angle(c.a, c.b, c.t), c.expected, 1e-4f)
            << c.a << " -> " << c.b << " at " << c.t;
    }
}

struct StepCase {
    float a, b, max_delta, expected;
};

TEST(MathfTest, MoveTowardsStepsAndLandsExactlyOnTarget) {
    const StepCase cases[] = {
        {0, 10, 3, 3},
        {10, 0, 3, 7},
        {0, 10, 10, 10},
        {0, 10, 50, 10},
        // Here 0.3f + (0.1f - 0.3f) != 0.1f: the result must be b itself, not a + (b - a).
        {0.3f, 0.1f, 1, 0.1f},
        {0.7f, 0.1f, 0.6f, 0.1f},
        {0.3f, 0.1f, 0.3f - 0.1f, 0.1f},  // exactly max_delta away counts as in reach
    };
    for (const auto& c : cases) {
        // Exact comparison is the point here; a tolerance would hide a result that stops one
        // rounding step short.
        EXPECT_EQ(move_towards(c.a, c.b, c.max_delta), c.expected)
            << c.a << " -> " << c.b << " by " << c.max_delta;
    }
}

// The shot power bar compares the stepped value with its end point using ==.
TEST(MathfTest, PowerBarReachesItsEndsExactlyAtCommonFrameRates) {
    const float kLow = 0.01f, kHigh = 0.99f, kSpeed = 0.6f;
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        // At 1/60 s a step is 0.01, so covering 0.98 takes about 98 steps.
        const int expected_steps = static_cast<int>(std::ceil((kHigh - kLow) / (kSpeed * dt)));
        float v = kLow;
        int steps = 0;
        // The step limit leaves slack for accumulated rounding and ends the loop if the target is
        // missed, so a failure shows up as an expectation and not as a hang.
        while (v != kHigh && steps <= expected_steps + 1) {
            v = move_towards(v, kHigh, kSpeed * dt);
            ++steps;
        }
        EXPECT_EQ(v, kHigh) << "dt " << dt;
        EXPECT_EQ(move_towards(v, kHigh, kSpeed * dt), kHigh) << "must stay on the end, dt " << dt;

        steps = 0;
        while (v != kLow && steps <= expected_steps + 1) {
            v = move_towards(v, kLow, kSpeed * dt);
            ++steps;
        }
        EXPECT_EQ(v, kLow) << "back down, dt " << dt;
    }
}

TEST(MathfTest, MoveTowardsAngleTakesTheShortWay) {
    const StepCase cases[] = {
        {350, 10, 5, 355}, {10, 350, 5, 5}, {350, 10, 30, 10}, {0, 180, 90, 90}, {0, 370, 5, 5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(move_towards_angle(c.a, c.b, c.max_delta), c.expected, 1e-4f)
            << c.a << " -> " << c.b << " by " << c.max_delta;
    }
    // 350 + 20 would give 370; once in reach, the target's own value 10 is expected.
    EXPECT_EQ(move_towards_angle(350, 10, 20), 10.0f) << "in reach: lands on the target exactly";
}

TEST(MathfTest, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, ping_pong;
    };
    // repeat has period length and ping_pong has period 2 * length. For 2.5 over 2, repeat gives
    // 2.5 - 2 = 0.5 and ping_pong is on its way back at 4 - 2.5 = 1.5. Negative input continues
    // the same pattern, so -0.5 gives 1.5 and 0.5.
    const Case cases[] = {
        {0, 2, 0, 0},  {1, 2, 1, 1},        {2.5f, 2, 0.5f, 1.5f},
        {3, 2, 1, 1},  {4, 2, 0, 0},        {-0.5f, 2, 1.5f, 0.5f},
        {-3, 2, 1, 1}, {370, 360, 10, 350}, {-10, 360, 350, 10},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(repeat(c.t, c.length), c.repeat, 1e-4f) << c.t << " over " << c.length;
        EXPECT_NEAR(ping_pong(c.t, c.length), c.ping_pong, 1e-4f) << c.t << " over " << c.length;
    }
}

TEST(MathfTest, InterpolationClampsAndHitsEnds) {
    EXPECT_EQ(lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(lerp(2, 4, -1), 2.0f);
    EXPECT_EQ(lerp(0.3f, 0.1f, 1), 0.1f) << "t = 1 must give b exactly";
    EXPECT_EQ(lerp_unclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(lerp_unclamped(2, 4, -1), 0.0f);
    EXPECT_EQ(inverse_lerp(2, 4, 3), 0.5f);
    EXPECT_EQ(inverse_lerp(2, 4, 5), 1.0f);
    // A descending range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(inverse_lerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(inverse_lerp(2, 2, 2), 0.0f) << "a == b must not divide by zero";
}

TEST(MathfTest, SmoothStepEasesBetweenEnds) {
    EXPECT_NEAR(smooth_step(0, 10, 0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(smooth_step(0, 10, 0.25f), 1.5625f, 1e-5f);  // 3t^2 - 2t^3, not linear 2.5
    EXPECT_NEAR(smooth_step(10, 20, 2), 20.0f, 1e-5f);
    EXPECT_NEAR(smooth_step(10, 20, -1), 10.0f, 1e-5f);
}

TEST(MathfTest, SignAndApproximately) {
    // Zero counts as positive, so multiplying by the sign does not wipe out a value.
    EXPECT_EQ(sign(0), 1.0f);
    EXPECT_EQ(sign(-0.5f), -1.0f);
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_TRUE(approximately(0.0f, 1e-7f));
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f)) << "relative at large magnitudes";
}

}  // namespace
}  // namespace eng::mathf
