/*
 * Covers Vec3's comparison, normalisation, products, interpolation and geometry helpers. Most
 * results go through EXPECT_VEC3_NEAR, whose tolerance is inclusive, so passing 0 demands equal
 * components. Exact landings are compared one component at a time, since operator== accepts points
 * that are merely close. Degenerate input such as a zero vector, a zero normal or a zero distance
 * has a defined result here instead of NaN.
 */
#include "engine/math/vec3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/math_test_util.h"

namespace eng {
namespace {

TEST(Vec3Test, EqualityUsesSquaredDistanceThreshold) {
    struct Case {
        Vec3 offset;
        bool equal;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},          {{0, 0, 5e-6f}, true},  // squared distance 2.5e-11
        {{6e-6f, 6e-6f, 0}, true},                          // 7.2e-11
        {{0, 2e-5f, 0}, false},                             // 4e-10
        {{8e-6f, 8e-6f, 0}, false},                         // 1.28e-10: each axis alone would pass
    };
    const Vec3 base{1, -2, 3};
    for (const auto& c : cases) {
        // Both operators are checked on every row, so they cannot drift apart; the limit sits
        // between squared distances of 7.2e-11 and 1.28e-10.
        EXPECT_EQ(base == base + c.offset, c.equal) << "offset " << c.offset;
        EXPECT_EQ(base != base + c.offset, !c.equal) << "offset " << c.offset;
    }
}

TEST(Vec3Test, NormalizedHandlesTinyVectors) {
    EXPECT_VEC3_NEAR(Vec3(3, 0, 4).normalized(), Vec3(0.6f, 0, 0.8f), 1e-6f);
    EXPECT_VEC3_NEAR(Vec3(0, 0, 2e-5f).normalized(), Vec3(0, 0, 1), 1e-6f);
    // Below a minimum length, somewhere between 9e-6 and 2e-5, the result is exactly zero rather
    // than a direction made mostly of noise.
    const Vec3 tiny = Vec3(0, 9e-6f, 0).normalized();
    EXPECT_EQ(tiny.x, 0.0f);
    EXPECT_EQ(tiny.y, 0.0f);
    EXPECT_EQ(tiny.z, 0.0f);
}

TEST(Vec3Test, CrossFollowsLeftHandedAxes) {
    EXPECT_VEC3_NEAR(cross(Vec3::up(), Vec3::forward()), Vec3::right(), 0);
    EXPECT_VEC3_NEAR(cross(Vec3::right(), Vec3::up()), Vec3::forward(), 0);
    EXPECT_VEC3_NEAR(cross(Vec3::forward(), Vec3::right()), Vec3::up(), 0);
}

TEST(Vec3Test, IndexingMapsToComponents) {
    Vec3 v{1, 2, 3};
    v[1] = 5;
    // Reading through a const reference selects the const operator[], while the write above went
    // through the mutable one.
    const Vec3& cv = v;
    EXPECT_EQ(cv[0], 1.0f);
    EXPECT_EQ(cv[1], 5.0f);
    EXPECT_EQ(cv[2], 3.0f);
    EXPECT_EQ(v.y, 5.0f);
}

TEST(Vec3Test, LerpClampsT) {
    const Vec3 a{0, 0, 0}, b{2, 4, -6};
    EXPECT_VEC3_NEAR(lerp(a, b, 0.5f), Vec3(1, 2, -3), 1e-6f);
    EXPECT_VEC3_NEAR(lerp(a, b, 2), b, 0);
    EXPECT_VEC3_NEAR(lerp(a, b, -1), a, 0);
    EXPECT_VEC3_NEAR(lerp_unclamped(a, b, 2), Vec3(4, 8, -12), 1e-6f);
}

TEST(Vec3Test, MoveTowardsStepsAlongTheLine) {
    EXPECT_VEC3_NEAR(move_towards({0, 0, 0}, {0, 0, 10}, 3), Vec3(0, 0, 3), 1e-6f);
    // The offset is (3, 4, 0) with length 5, so a step of 2.5 goes halfway, to (2.5, 3, 1).
    EXPECT_VEC3_NEAR(move_towards({1, 1, 1}, {4, 5, 1}, 2.5f), Vec3(2.5f, 3, 1), 1e-6f);
    EXPECT_VEC3_NEAR(move_towards({0, 0, 0}, {0, 0, 10}, 50), Vec3(0, 0, 10), 0);
    // The step of -1 matters: a distance of 0 is not within it, so a reach test alone would fall
    // through to the division.
    EXPECT_VEC3_NEAR(move_towards({2, 2, 2}, {2, 2, 2}, -1), Vec3(2, 2, 2), 0)
        << "no direction: must not divide by zero";
}

TEST(Vec3Test, MoveTowardsEndsExactlyOnTarget) {
    const Vec3 target{0.3f, -0.7f, 0.1f};
    Vec3 v{0.01f, 0.99f, -0.5f};
    // The start is about 1.82 away, some 182 steps of 0.01. The cap of 1000 ends the loop if the
    // target is never hit.
    for (int i = 0; i < 1000 && !(v.x == target.x && v.y == target.y && v.z == target.z); ++i) {
        v = move_towards(v, target, 0.01f);
    }
    // Bitwise, not operator==, which would accept a near miss.
    EXPECT_EQ(v.x, target.x);
    EXPECT_EQ(v.y, target.y);
    EXPECT_EQ(v.z, target.z);

    // In reach in one step, where a + (b - a) rounds off b in float.
    const Vec3 b{0.1f, 0.1f, 0.1f};
    const Vec3 w = move_towards({0.3f, 0.7f, 0.987654f}, b, 10);
    EXPECT_EQ(w.x, b.x);
    EXPECT_EQ(w.y, b.y);
    EXPECT_EQ(w.z, b.z);
}

TEST(Vec3Test, AngleBetweenInDegrees) {
    struct Case {
        Vec3 a, b;
        float degrees;
    };
    const Case cases[] = {
        {Vec3::right(), Vec3::forward(), 90},
        {Vec3::forward(), Vec3::back(), 180},
        {{1, 1, 0}, {3, 0, 0}, 45},
        {{0.1f, 0.2f, 0.7f}, {0.3f, 0.6f, 2.1f}, 0},  // parallel: cosine may round past 1
        {{0.3f, -0.3f, 0.3f}, {-0.3f, 0.3f, -0.3f}, 180},
        {Vec3::zero(), Vec3::up(), 0},
    };
    for (const auto& c : cases) {
        const float got = angle_between(c.a, c.b);
        EXPECT_FALSE(std::isnan(got)) << c.a << " vs " << c.b;
        // Near 0 and 180 degrees the cosine is almost flat, so a rounding error of one float step
        // already shifts the angle by hundredths of a degree.
        EXPECT_NEAR(got, c.degrees, 0.05f) << c.a << " vs " << c.b;
    }
}

TEST(Vec3Test, ProjectOnPlaneRemovesNormalComponent) {
    // The dot product is 4 and the normal's squared length is 4, so one whole normal (0, 2, 0) is
    // removed. Without that division, y would end at 2 - 8 = -6.
    EXPECT_VEC3_NEAR(project_on_plane({1, 2, 3}, {0, 2, 0}), Vec3(1, 0, 3), 1e-6f)
        << "normal need not be unit length";
    EXPECT_VEC3_NEAR(project_on_plane({1, 1, 0}, {1, 1, 0}), Vec3(0, 0, 0), 1e-6f);
    // A zero normal defines no plane, so the vector must come back unchanged.
    EXPECT_VEC3_NEAR(project_on_plane({1, 2, 3}, Vec3::zero()), Vec3(1, 2, 3), 0);
}

}  // namespace
}  // namespace eng
