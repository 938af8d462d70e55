#pragma once

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

// 4x4 matrix, column-major as OpenGL takes it: element (row r, column c) is m[c * 4 + r],
// so the translation sits in m[12], m[13], m[14]. Points are column vectors: M * p.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Mat4 identity() { return {}; }
    // Scales, then rotates, then translates.
    static Mat4 trs(Vec3 pos, Quat rot, Vec3 scale);

    // General inverse; a singular (non-invertible) matrix gives identity.
    Mat4 inverse() const;
    // Full projective transform of the point (x, y, z, 1), divided by the resulting w when
    // that is non-zero (for affine matrices w is 1).
    Vec3 transform_point(Vec3 p) const;
    // Upper 3x3 only: directions ignore translation.
    Vec3 transform_vector(Vec3 v) const;

    // View space is the engine's left-handed one with the camera looking along +Z. Produces
    // OpenGL clip space: points in front get w = view z > 0, and view z = near / far land on
    // NDC z = -1 / +1. fov_y in degrees, aspect = width / height, 0 < near < far.
    static Mat4 perspective(float fov_y_degrees, float aspect, float near, float far);
    // World -> view for a camera at eye looking at target (see Quat::look_rotation for how
    // up and degenerate directions are handled).
    static Mat4 look_at(Vec3 eye, Vec3 target, Vec3 up);
    // Same view space and NDC as perspective: x l..r, y b..t, view z n..f map to -1..1.
    static Mat4 ortho(float l, float r, float b, float t, float n, float f);

    const float* data() const { return m; }
};

// a * b applies b first, then a.
Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace eng
