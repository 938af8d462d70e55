/*
 * Pins down Quat's rotation conventions and its behaviour at awkward inputs. Most checks rotate a
 * known axis and compare the resulting vector, or use EXPECT_SAME_ROTATION, which demands unit
 * length and treats q and -q as equal. Euler angles are tested in both directions: from_euler
 * builds the rotation, to_euler reads it back, and rebuilding from the reading must give the same
 * rotation even where the angles themselves are ambiguous. Interpolation and stepping are then
 * measured against plain yaw turns, whose results can be worked out by hand.
 */
#include "engine/math/quat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "tests/engine/math/math_test_util.h"

namespace eng {
namespace {

// Per-component tolerance for rotated vectors of about unit length, where float rounding stays
// well below it.
constexpr float kDirTol = 1e-5f;

// Turns about one shared axis simply add their angles, which makes expected values easy to state.
Quat yaw(float deg) {
    return Quat::angle_axis(deg, Vec3::up());
}

TEST(QuatTest, EulerSensesMatchTheAxisConventions) {
    // Yaw turns +Z towards +X.
    EXPECT_VEC3_NEAR(Quat::from_euler(0, 90, 0) * Vec3::forward(), Vec3::right(), kDirTol);
    EXPECT_VEC3_NEAR(Quat::from_euler(0, 90, 0) * Vec3::right(), Vec3::back(), kDirTol);
    // Positive pitch looks down.
    const float s = std::sin(25 * mathf::kDeg2Rad), c = std::cos(25 * mathf::kDeg2Rad);
    EXPECT_VEC3_NEAR(Quat::from_euler(25, 0, 0) * Vec3::forward(), Vec3(0, -s, c), kDirTol);
    // Positive roll turns +X towards +Y.
    EXPECT_VEC3_NEAR(Quat::from_euler(0, 0, 90) * Vec3::right(), Vec3::up(), kDirTol);
    // The Vec3 overload is the same rotation.
    EXPECT_SAME_ROTATION(Quat::from_euler(Vec3(10, 20, 30)), Quat::from_euler(10, 20, 30));
}

TEST(QuatTest, EulerAppliesRollThenPitchThenYaw) {
    // Pitch before yaw: forward dips to down, and yaw leaves down alone.
    EXPECT_VEC3_NEAR(Quat::from_euler(90, 90, 0) * Vec3::forward(), Vec3::down(), kDirTol);
    // Roll before yaw: up rolls to left, then yaw turns left to forward.
    EXPECT_VEC3_NEAR(Quat::from_euler(0, 90, 90) * Vec3::up(), Vec3::forward(), kDirTol);
    // Roll before pitch: right rolls to up, then pitch tips up towards forward.
    EXPECT_VEC3_NEAR(Quat::from_euler(90, 0, 90) * Vec3::right(), Vec3::forward(), kDirTol);

    // Written in matrix order, the rightmost factor acts first: roll 50 about forward, pitch 30
    // about right, then yaw 40 about up.
    const Quat composed = Quat::angle_axis(40, Vec3::up()) * Quat::angle_axis(30, Vec3::right()) *
                          Quat::angle_axis(50, Vec3::forward());
    EXPECT_SAME_ROTATION(Quat::from_euler(30, 40, 50), composed);
}

TEST(QuatTest, ProductAppliesRightOperandFirst) {
    const Quat a = yaw(90), b = Quat::angle_axis(90, Vec3::right());
    // b pitches forward to down and a leaves down alone. In the other order, yaw would take
    // forward to right and the pitch about X would leave it there, so the two orders are easy to
    // tell apart.
    EXPECT_VEC3_NEAR((a * b) * Vec3::forward(), Vec3::down(), kDirTol);
    // General rotations exercise every term of the product.
    const Quat c = Quat::angle_axis(70, {1, 2, 3}), d = Quat::angle_axis(-125, {-2, 0.5f, 1});
    const Vec3 v{0.2f, -0.5f, 0.9f};
    EXPECT_VEC3_NEAR((c * d) * v, c * (d * v), kDirTol);
    EXPECT_VEC3_NEAR((d * c) * v, d * (c * v), kDirTol);
    // A product of unit quaternions must stay unit length without an extra normalisation.
    EXPECT_NEAR(dot(c * d, c * d), 1.0f, 1e-5f);
}

TEST(QuatTest, EulerRoundTripsAndReadsBackInRange) {
    struct Case {
        Vec3 in;
        // False where the angles are ambiguous or too sensitive to rounding to predict. Such rows
        // still go through the range and same-rotation checks.
        bool check_readback;
        Vec3 readback;  // expected to_euler() when check_readback
    };
    // Inputs outside one turn come back wrapped: -725 + 3 * 360 = 355 and 720.5 - 720 = 0.5. Pitch
    // 135 reads as 45 with yaw and roll both turned by 180, which is the same rotation with pitch
    // within 90 degrees of level.
    const Case cases[] = {
        {{0, 0, 0}, true, {0, 0, 0}},
        {{10, 20, 30}, true, {10, 20, 30}},
        {{-10, -20, -30}, true, {350, 340, 330}},
        {{370, 400, -725}, true, {10, 40, 355}},
        {{135, 0, 0}, true, {45, 180, 180}},  // pitch past vertical flips yaw and roll
        {{45, -135, 720.5f}, true, {45, 225, 0.5f}},
        {{180, 0, 0}, false, {}},
        {{0, 180, 0}, true, {0, 180, 0}},
        {{0, 0, 180}, true, {0, 0, 180}},
        {{300, 200, 100}, true, {300, 200, 100}},
        {{89.5f, 10, 20}, true, {89.5f, 10, 20}},  // near vertical, roll still its own
        {{89.9f, 10, 20}, true, {89.9f, 10, 20}},
        {{89.99f, 45, 45}, false, {}},
        {{89.999f, 45, 45}, false, {}},
        {{89.9999f, 45, 45}, false, {}},
        {{-89.9999f, 10, 300}, false, {}},
        {{90.01f, 30, 60}, false, {}},
        {{-89.95f, 100, 200}, false, {}},
        {{270.001f, 15, -15}, false, {}},
        {{-1e-4f, -1e-4f, -1e-4f}, true, {359.9999f, 359.9999f, 359.9999f}},
        {{-1e-6f, -1e-6f, -1e-6f}, false, {}},  // 360 - 1e-6 rounds to 360 in float
    };
    for (const auto& c : cases) {
        const Quat q = Quat::from_euler(c.in);
        const Vec3 e = q.to_euler();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << "axis " << i << " of " << c.in << " -> " << e;
            // The range is half open. A tiny negative angle wrapped by adding 360 can round to 360
            // itself, which has to be reported as something below it.
            EXPECT_LT(e[i], 360.0f) << "axis " << i << " of " << c.in << " -> " << e;
        }
        // This holds for every row, including those whose angles have no single right answer.
        EXPECT_SAME_ROTATION(Quat::from_euler(e), q) << c.in << " -> " << e;
        if (c.check_readback) {
            EXPECT_VEC3_NEAR(e, c.readback, 1e-2f) << "from " << c.in;
        }
    }
}

TEST(QuatTest, GimbalLockPutsRemainingRotationIntoYaw) {
    struct Case {
        Vec3 in, readback;
    };
    // At vertical pitch yaw and roll turn about the same line, so one number describes both.
    // Looking down leaves yaw - roll: 30 - 40 = -10, read as 350. Looking up leaves yaw + roll: 30
    // + 40 = 70.
    const Case cases[] = {
        {{90, 30, 40}, {90, 350, 0}},   // looking down: yaw and roll cancel
        {{-90, 30, 40}, {270, 70, 0}},  // looking up: they add
        {{270, 100, 0}, {270, 100, 0}},
        {{90, 0, -20}, {90, 20, 0}},
    };
    for (const auto& c : cases) {
        const Quat q = Quat::from_euler(c.in);
        const Vec3 e = q.to_euler();
        EXPECT_NEAR(e.x, c.readback.x, 1e-3f) << c.in << " -> " << e;
        EXPECT_NEAR(e.y, c.readback.y, 1e-2f) << c.in << " -> " << e;
        // Roll must be exactly zero, since yaw has absorbed all of the remaining turn.
        EXPECT_EQ(e.z, 0.0f) << c.in << " -> " << e;
        EXPECT_SAME_ROTATION(Quat::from_euler(e), q) << c.in << " -> " << e;
    }
}

TEST(QuatTest, AngleAxisNormalisesAxis) {
    EXPECT_VEC3_NEAR(Quat::angle_axis(90, {0, 5, 0}) * Vec3::forward(), Vec3::right(), kDirTol);
    // A zero axis has no direction to normalise, so the expected result is no rotation rather than
    // NaN.
    EXPECT_SAME_ROTATION(Quat::angle_axis(90, Vec3::zero()), Quat::identity());
}

TEST(QuatTest, LookRotationAimsForwardAndKeepsUp) {
    struct Case {
        Vec3 forward, up;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},   {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
        {{1, 1, 1}, {0, 1, 0}},   {{0, -1, 1}, {0, 1, 0}}, {{-3, 0.2f, -4}, {0, 2, 0}},
        {{1, 0, 0}, {0, 1, 1}},   {{0, 0, 1}, {1, 0, 0}},  {{0.3f, -0.9f, 0.1f}, {0, 0, 1}},
        {{0, 0, -1}, {0, -1, 0}},  // half turn about X
        {{0, 0, 1}, {0, -1, 0}},   // half turn about Z
        {{-1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const Quat q = Quat::look_rotation(c.forward, c.up);
        EXPECT_VEC3_NEAR(q * Vec3::forward(), c.forward.normalized(), kDirTol)
            << c.forward << " up " << c.up;
        // up is a hint that need not be perpendicular to forward; the part of it across forward is
        // what counts. For forward (0, -1, 1) and up (0, 1, 0) that part is (0, 0.5, 0.5), or
        // about (0, 0.707, 0.707) at unit length.
        const Vec3 expected_up = project_on_plane(c.up, c.forward).normalized();
        EXPECT_VEC3_NEAR(q * Vec3::up(), expected_up, kDirTol) << c.forward << " up " << c.up;
    }
    // With up omitted, world up is assumed, so these match identity and a plain yaw.
    EXPECT_SAME_ROTATION(Quat::look_rotation(Vec3::forward()), Quat::identity());
    EXPECT_SAME_ROTATION(Quat::look_rotation(Vec3::right()), yaw(90));
}

TEST(QuatTest, LookRotationDegenerateInputsGiveValidRotations) {
    EXPECT_SAME_ROTATION(Quat::look_rotation(Vec3::zero()), Quat::identity());
    EXPECT_SAME_ROTATION(Quat::look_rotation(Vec3::zero(), Vec3::right()), Quat::identity());
    // Pairs of forward and up where up is parallel, opposite or zero, so it cannot settle the
    // roll. The loop therefore checks unit length and aim but leaves the roll open.
    const Vec3 forwards[][2] = {
        {{0, 1, 0}, {0, 1, 0}}, {{0, -1, 0}, {0, 1, 0}}, {{0, -3, 0}, {0, 2, 0}},
        {{0, 0, 2}, {0, 0, 1}}, {{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, 0, 0}},
    };
    for (const auto& fu : forwards) {
        const Quat q = Quat::look_rotation(fu[0], fu[1]);
        EXPECT_NEAR(dot(q, q), 1.0f, 1e-5f) << fu[0] << " up " << fu[1];
        EXPECT_VEC3_NEAR(q * Vec3::forward(), fu[0].normalized(), kDirTol)
            << fu[0] << " up " << fu[1];
    }
    // Looking straight down or up is the default orientation tilted by pitch, no roll.
    EXPECT_SAME_ROTATION(Quat::look_rotation(Vec3::down()), Quat::from_euler(90, 0, 0));
    EXPECT_SAME_ROTATION(Quat::look_rotation(Vec3::up()), Quat::from_euler(-90, 0, 0));
}

TEST(QuatTest, EqualityMeansSameRotation) {
    const Quat q = Quat::from_euler(10, 20, 30);
    // Negating all four components describes the same rotation, so equality has to ignore the
    // overall sign.
    EXPECT_EQ(q, -q);
    // The dot of two such yaws is the cosine of half the angle between them. For 0.1 degrees it
    // falls short of 1 by about 3.8e-7, inside the tolerance; for 0.5 degrees by about 9.5e-6,
    // outside it.
    EXPECT_EQ(Quat::identity(), yaw(0.1f));  // within the 1e-6 dot tolerance
    EXPECT_NE(Quat::identity(), yaw(0.5f));
    EXPECT_NE(yaw(90), yaw(-90));
}

TEST(QuatTest, InverseUndoesRotation) {
    const Quat q = Quat::from_euler(33, -120, 71);
    const Vec3 v{1, -2, 0.5f};
    EXPECT_SAME_ROTATION(q * q.inverse(), Quat::identity());
    EXPECT_VEC3_NEAR(q.inverse() * (q * v), v, kDirTol);
    // A zero quaternion has no length to divide by and is expected to become identity.
    EXPECT_SAME_ROTATION(Quat(0, 0, 0, 0).normalized(), Quat::identity());
}

TEST(QuatTest, NlerpClampsAndTakesShorterWay) {
    struct Case {
        Quat a, b;
        float t;
        Quat expected;
    };
    const Quat b = yaw(90);
    const Case cases[] = {
        {Quat::identity(), b, 0.5f, yaw(45)},
        {Quat::identity(), b, 2, b},
        {Quat::identity(), b, -1, Quat::identity()},
        {Quat::identity(), -b, 0.5f, yaw(45)},         // same rotation, other sign
        {Quat::identity(), yaw(270), 0.5f, yaw(-45)},  // 270 is -90 the short way
    };
    for (const auto& c : cases) {
        // At t = 0.5 a normalised blend bisects the angle exactly, so 45 is a fair expectation
        // even though nlerp's speed is uneven elsewhere.
        const Quat got = nlerp(c.a, c.b, c.t);
        EXPECT_SAME_ROTATION(got, c.expected) << "t " << c.t << ": " << got;
        EXPECT_NEAR(dot(got, got), 1.0f, 1e-5f) << "t " << c.t;
    }
}

TEST(QuatTest, SlerpMovesAtConstantAngularSpeed) {
    // nlerp would give about 27.8 degrees here.
    EXPECT_SAME_ROTATION(slerp(Quat::identity(), yaw(120), 0.25f), yaw(30));
    EXPECT_SAME_ROTATION(slerp(Quat::identity(), yaw(120), 3), yaw(120));
    EXPECT_SAME_ROTATION(slerp(Quat::identity(), yaw(120), -3), Quat::identity());
    EXPECT_SAME_ROTATION(slerp(Quat::identity(), yaw(270), 0.5f), yaw(-45));
    // Equal inputs have no angle between them, which would make the usual division by its sine 0 /
    // 0.
    const Quat same = slerp(yaw(10), yaw(10), 0.5f);
    EXPECT_FALSE(std::isnan(same.w));
    EXPECT_SAME_ROTATION(same, yaw(10));
}

TEST(QuatTest, AngleBetweenIsExactForTheSameRotationAndFineForTinyOnes) {
    // q against q or -q is no rotation at all, to the last bit, on every architecture; and a
    // hundredth of a degree still reads as such (a cosine rounds it away in float).
    struct Case {
        Quat a, b;
        float degrees, tol;
    };
    const Quat odd = Quat::from_euler(33.3f, -171.7f, 12.9f);
    // Its squared length is 8.27, so the zero angle to its negative must not depend on unit input.
    const Quat unnormalised{0.3f, -1.2f, 0.7f, 2.5f};
    const Case cases[] = {
        {yaw(30), yaw(30), 0, 0},
        {yaw(30), -yaw(30), 0, 0},
        {odd, -odd, 0, 0},
        {unnormalised, -unnormalised, 0, 0},
        {Quat{}, Quat{0, 0, 0, -1}, 0, 0},
        {Quat::identity(), yaw(0.01f), 0.01f, 1e-5f},
        {odd, odd * yaw(0.02f), 0.02f, 1e-4f},
        {yaw(-90), yaw(90), 180, 1e-3f},
    };
    for (const Case& c : cases) {
        // A tolerance of 0 asks for an exact match, which the first five rows do.
        EXPECT_NEAR(angle_between(c.a, c.b), c.degrees, c.tol)
            << "a " << c.a.x << ' ' << c.a.y << ' ' << c.a.z << ' ' << c.a.w;
    }
}

TEST(QuatTest, AngleBetweenAndRotateTowards) {
    EXPECT_NEAR(angle_between(Quat::identity(), yaw(90)), 90, 1e-3f);
    EXPECT_NEAR(angle_between(yaw(10), yaw(350)), 20, 1e-3f);
    EXPECT_NEAR(angle_between(yaw(30), -yaw(30)), 0, 1e-3f);

    EXPECT_SAME_ROTATION(rotate_towards(Quat::identity(), yaw(90), 30), yaw(30));
    EXPECT_SAME_ROTATION(rotate_towards(Quat::identity(), yaw(90), 120), yaw(90));
    // A negative step must leave the rotation where it is instead of turning it away from the
    // target.
    EXPECT_SAME_ROTATION(rotate_towards(yaw(90), Quat::identity(), -10), yaw(90));

    // Stepping ends on the target itself, not an approximation of it.
    const Quat to = Quat::from_euler(20, 130, -10);
    Quat q = Quat::identity();
    // Two rotations are at most 180 degrees apart, so 26 steps of 7 suffice; the rest check that
    // it stays put.
    for (int i = 0; i < 100; ++i) q = rotate_towards(q, to, 7);
    // Components are compared one by one because operator== would also accept -to or a near miss.
    EXPECT_EQ(q.x, to.x);
    EXPECT_EQ(q.y, to.y);
    EXPECT_EQ(q.z, to.z);
    EXPECT_EQ(q.w, to.w);
}

}  // namespace
}  // namespace eng
