#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

// Readable failure output for the types under test.
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

// Component-wise comparison with an explicit tolerance (operator== has its own fixed one).
inline ::testing::AssertionResult vec3_near(const char* a_expr, const char* b_expr, const char*,
                                            Vec3 a, Vec3 b, float tol) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a_expr << " = " << a << " differs from " << b_expr
                                         << " = " << b << " by more than " << tol;
}

// Quat's operator== alone also accepts a broken, non-unit result whose dot happens to be
// near 1; a rotation under test must be unit length as well.
inline ::testing::AssertionResult same_rotation(const char* a_expr, const char* b_expr, Quat a,
                                                Quat b) {
    const float kUnitTol = 1e-5f;
    if (std::fabs(dot(a, a) - 1) > kUnitTol || std::fabs(dot(b, b) - 1) > kUnitTol) {
        return ::testing::AssertionFailure()
               << a_expr << " = " << a << " or " << b_expr << " = " << b << " is not unit length";
    }
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << a_expr << " = " << a << " is not the rotation " << b_expr << " = " << b << " ("
           << angle_between(a, b) << " degrees apart)";
}

}  // namespace eng

#define EXPECT_VEC3_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::eng::vec3_near, a, b, tol)
#define EXPECT_SAME_ROTATION(a, b) EXPECT_PRED_FORMAT2(::eng::same_rotation, a, b)
