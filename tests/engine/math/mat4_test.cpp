/*
 * Exercises Mat4 builders, products and inverses against hand-worked points. Affine results are
 * checked through transform_point and transform_vector, while projections also go through clip(),
 * which keeps the w that a perspective divide would lose. Inverses and the view matrix are checked
 * by multiplying with their counterpart and passing the product to expect_identity. The expected
 * values fix the conventions: column-major storage, column vectors, view space looking along +Z,
 * and depth from -1 at near to 1 at far.
 */
#include "engine/math/mat4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "tests/engine/math/math_test_util.h"

namespace eng {
namespace {

struct Vec4 {
    float x, y, z, w;
};

// Clip-space coordinates of a point, read straight from the column-major array.
Vec4 clip(const Mat4& m, Vec3 p) {
    // Element (row, column) is at row + 4 * column, so each sum below strides by 4 across one row,
    // and the last term is the translation for a point with w = 1.
    const float* d = m.data();
    return {d[0] * p.x + d[4] * p.y + d[8] * p.z + d[12],
            d[1] * p.x + d[5] * p.y + d[9] * p.z + d[13],
            d[2] * p.x + d[6] * p.y + d[10] * p.z + d[14],
            d[3] * p.x + d[7] * p.y + d[11] * p.z + d[15]};
}

void expect_identity(const Mat4& m, float tol, const char* what) {
    for (int i = 0; i < 16; ++i) {
        // In a 4x4 array the diagonal is at 0, 5, 10 and 15, which are the multiples of 5.
        EXPECT_NEAR(m.m[i], (i % 5 == 0) ? 1.0f : 0.0f, tol) << what << ", element " << i;
    }
}

TEST(Mat4Test, TrsIsColumnMajorAndScalesRotatesThenTranslates) {
    const Mat4 m = Mat4::trs({1, 2, 3}, Quat::from_euler(0, 90, 0), {2, 1, 1});
    EXPECT_EQ(m.data()[12], 1.0f);
    EXPECT_EQ(m.data()[13], 2.0f);
    EXPECT_EQ(m.data()[14], 3.0f);
    EXPECT_EQ(m.data()[15], 1.0f);
    // Scale first (x doubled), then yaw 90 turns +X to -Z, then translate.
    EXPECT_VEC3_NEAR(m.transform_point({1, 0, 0}), Vec3(1, 2, 1), 1e-5f);
    // Scale leaves +Z alone, yaw turns it to (1, 0, 0), and adding (1, 2, 3) gives (2, 2, 3).
    EXPECT_VEC3_NEAR(m.transform_point({0, 0, 1}), Vec3(2, 2, 3), 1e-5f);
    // A direction is scaled to (2, 0, 0) and turned to (0, 0, -2), but takes no translation.
    EXPECT_VEC3_NEAR(m.transform_vector({1, 0, 0}), Vec3(0, 0, -2), 1e-5f);
}

TEST(Mat4Test, ProductAppliesRightOperandFirst) {
    const Mat4 a = Mat4::trs({5, 0, 0}, Quat::from_euler(0, 90, 0), {1, 1, 1});
    // The uneven scale and the differing rotations make a * b and b * a disagree, so a swapped
    // product cannot pass by luck.
    const Mat4 b = Mat4::trs({0, 0, 1}, Quat::from_euler(30, 0, 0), {1, 3, 1});
    const Vec3 p{0.5f, -1, 2};
    EXPECT_VEC3_NEAR((a * b).transform_point(p), a.transform_point(b.transform_point(p)), 1e-5f);
}

TEST(Mat4Test, InverseUndoesGeneralMatrices) {
    Mat4 sheared;  // no zero entries, nothing affine about it
    const float vals[16] = {2, 1, 0.5f, 0.1f, -1, 3, 0.2f, 0.3f, 0.7f, -0.4f, 4, 0.2f, 5, -2, 1, 1};
    for (int i = 0; i < 16; ++i) sheared.m[i] = vals[i];
    Mat4 swapped;  // zero diagonal: needs row pivoting
    for (float& v : swapped.m) v = 0;
    // Those elements exchange x with y and z with w, so the matrix is invertible and its own
    // inverse although each diagonal entry is 0.
    swapped.m[1] = swapped.m[4] = swapped.m[14] = swapped.m[11] = 1;

    const struct {
        const char* name;
        Mat4 m;
    } cases[] = {
        {"trs", Mat4::trs({3, -4, 10}, Quat::from_euler(20, 130, -40), {0.5f, 2, 3})},
        {"perspective", Mat4::perspective(60, 16.0f / 9, 0.1f, 500)},
        {"ortho", Mat4::ortho(-8, 8, -4.5f, 4.5f, 0.3f, 100)},
        {"look_at", Mat4::look_at({1, 5, -7}, {0, 0, 2}, Vec3::up())},
        {"sheared", sheared},
        {"swapped", swapped},
    };
    for (const auto& c : cases) {
        const Mat4 inv = c.m.inverse();
        // Both orders are checked, with the case name passed on because the failing line is shared
        // by the whole table.
        expect_identity(c.m * inv, 1e-4f, c.name);
        expect_identity(inv * c.m, 1e-4f, c.name);
    }
}

TEST(Mat4Test, InverseOfSingularMatrixIsFinite) {
    // A y scale of 0 makes the determinant 0, so no inverse exists. The test asks for finite
    // elements and leaves their values open.
    Mat4 flat = Mat4::trs({1, 2, 3}, Quat::identity(), {1, 0, 1});
    const Mat4 inv = flat.inverse();
    for (float v : inv.m) EXPECT_TRUE(std::isfinite(v));
}

TEST(Mat4Test, PerspectiveMapsViewFrustumToClipCube) {
    const float fov = 60, aspect = 2, n = 0.5f, f = 200;
    const Mat4 p = Mat4::perspective(fov, aspect, n, f);
    // Half the view height at distance 1: tan(30 degrees) is about 0.577, so at n = 0.5 the top
    // edge is at y = 0.289 and, with aspect 2, the right edge at x = 0.577.
    const float half_h = std::tan(fov * 0.5f * mathf::kDeg2Rad);
    struct Case {
        Vec3 view;
        Vec3 ndc;
    };
    const Case cases[] = {
        {{0, 0, n}, {0, 0, -1}},
        {{0, 0, f}, {0, 0, 1}},
        {{aspect * half_h * n, half_h * n, n}, {1, 1, -1}},     // top-right near corner
        {{-aspect * half_h * f, -half_h * f, f}, {-1, -1, 1}},  // bottom-left far corner
    };
    for (const auto& c : cases) {
        const Vec4 h = clip(p, c.view);
        // The sign of w must be checked before dividing: negating all four coordinates gives the
        // same quotient.
        EXPECT_GT(h.w, 0) << "in front of the camera " << c.view;
        EXPECT_VEC3_NEAR(Vec3(h.x, h.y, h.z) / h.w, c.ndc, 1e-4f) << c.view;
        // Matching the manual divide above shows that transform_point divides by w itself.
        EXPECT_VEC3_NEAR(p.transform_point(c.view), c.ndc, 1e-4f) << c.view;
    }
    const float mid = clip(p, {0, 0, 10}).z / clip(p, {0, 0, 10}).w;
    EXPECT_GT(mid, -1);
    EXPECT_LT(mid, 1);
    EXPECT_LT(clip(p, {0, 0, -5}).w, 0) << "behind the camera";
}

TEST(Mat4Test, OrthoMapsBoxToClipCube) {
    const Mat4 o = Mat4::ortho(-2, 2, -1, 1, 0.5f, 10);
    EXPECT_VEC3_NEAR(o.transform_point({2, 1, 0.5f}), Vec3(1, 1, -1), 1e-5f);
    EXPECT_VEC3_NEAR(o.transform_point({-2, -1, 10}), Vec3(-1, -1, 1), 1e-5f);
    // 5.25 is halfway between 0.5 and 10, and it lands on depth 0 because orthographic depth is
    // linear.
    EXPECT_VEC3_NEAR(o.transform_point({0, 0, 5.25f}), Vec3(0, 0, 0), 1e-5f);
}

TEST(Mat4Test, LookAtPutsTargetAheadOnViewZ) {
    const Mat4 v = Mat4::look_at({0, 0, -10}, {0, 0, 0}, Vec3::up());
    EXPECT_VEC3_NEAR(v.transform_point({0, 0, 0}), Vec3(0, 0, 10), 1e-5f);
    EXPECT_VEC3_NEAR(v.transform_point({1, 2, -10}), Vec3(1, 2, 0), 1e-5f);

    // Looking along -X, world +Z is on the camera's right.
    const Mat4 side = Mat4::look_at({5, 0, 0}, {0, 0, 0}, Vec3::up());
    // Relative to the eye the point is (-5, 1, 1): 5 ahead along -X, 1 up, and 1 along +Z, which
    // is right here.
    EXPECT_VEC3_NEAR(side.transform_point({0, 1, 1}), Vec3(1, 1, 5), 1e-5f);

    // The view matrix is the inverse of the camera's pose.
    const Vec3 eye{3, 4, -2}, target{-1, 0, 6};
    const Mat4 pose = Mat4::trs(eye, Quat::look_rotation(target - eye), Vec3::one());
    expect_identity(Mat4::look_at(eye, target, Vec3::up()) * pose, 1e-5f, "view * pose");

    // Through the projection the target lands in the middle of the screen.
    const Mat4 vp = Mat4::perspective(60, 1.5f, 0.1f, 100) * Mat4::look_at(eye, target, Vec3::up());
    // Depth is left unchecked, since it depends on the target's distance and the clip planes
    // rather than on aiming.
    const Vec3 ndc = vp.transform_point(target);
    EXPECT_NEAR(ndc.x, 0, 1e-5f);
    EXPECT_NEAR(ndc.y, 0, 1e-5f);
}

}  // namespace
}  // namespace eng
