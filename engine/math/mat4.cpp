/*
 * Builds, multiplies and inverts column-major 4x4 matrices and applies them to points and
 * directions. The at() helpers turn (row, column) into an index of the flat array, while
 * translations are written straight to m[12..14]. The builders start from a default Mat4, which is
 * identity, and overwrite just some entries, so the bottom row stays 0, 0, 0, 1 except in
 * perspective().
 */
#include "engine/math/mat4.h"

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace eng {
namespace {

float& at(Mat4& a, int row, int col) {
    return a.m[col * 4 + row];
}
float at(const Mat4& a, int row, int col) {
    return a.m[col * 4 + row];
}

// Matrix whose rows 0..2 are the basis vectors, plus a translation column.
Mat4 from_rows(Vec3 r0, Vec3 r1, Vec3 r2, Vec3 t) {
    Mat4 out;
    for (int c = 0; c < 3; ++c) {
        at(out, 0, c) = r0[c];
        at(out, 1, c) = r1[c];
        at(out, 2, c) = r2[c];
    }
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z;
    return out;
}

}  // namespace

Mat4 Mat4::trs(Vec3 pos, Quat rot, Vec3 scale) {
    // Rotating the scaled unit axes gives the columns of rotation times scale; with no rotation
    // and scale (2, 3, 4) they are (2, 0, 0), (0, 3, 0) and (0, 0, 4).
    Vec3 cols[3] = {rot * Vec3(scale.x, 0, 0), rot * Vec3(0, scale.y, 0),
                    rot * Vec3(0, 0, scale.z)};
    Mat4 out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) at(out, r, c) = cols[c][r];
    out.m[12] = pos.x, out.m[13] = pos.y, out.m[14] = pos.z;
    return out;
}

Mat4 Mat4::inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double: projection matrices mix
    // large and small entries.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(*this, r, c);
            // The right half starts as identity: the row operations that reduce the left half to
            // identity turn this half into the inverse.
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-12) return identity();
        if (pivot != col) std::swap(a[pivot], a[col]);
        double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            // Copied first because the loop below overwrites a[r][col] on its way along the row.
            double f = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) at(out, r, c) = static_cast<float>(a[r][c + 4]);
    return out;
}

Vec3 Mat4::transform_point(Vec3 p) const {
    Vec3 v = transform_vector(p) + Vec3(m[12], m[13], m[14]);
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (w != 0.0f && w != 1.0f) v /= w;
    return v;
}

Vec3 Mat4::transform_vector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::perspective(float fov_y_degrees, float aspect, float near, float far) {
    float f = 1.0f / std::tan(fov_y_degrees * mathf::kDeg2Rad * 0.5f);
    Mat4 out;
    at(out, 0, 0) = f / aspect;
    at(out, 1, 1) = f;
    // z_clip = A z + B with A n + B = -n and A f + B = f; w_clip = +z (camera looks along +Z).
    at(out, 2, 2) = (far + near) / (far - near);
    // With near = 1 and far = 3, A = 2 and B = -3: z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 =
    // +1.
    at(out, 2, 3) = -2.0f * far * near / (far - near);
    at(out, 3, 2) = 1.0f;
    at(out, 3, 3) = 0.0f;
    return out;
}

Mat4 Mat4::look_at(Vec3 eye, Vec3 target, Vec3 up) {
    Quat q = Quat::look_rotation(target - eye, up);
    // The view matrix is the inverse camera pose: rows are the camera axes in world space.
    Vec3 r = q * Vec3::right(), u = q * Vec3::up(), f = q * Vec3::forward();
    // The translation is the eye measured along each axis and negated, so the eye itself lands on
    // the view origin.
    return from_rows(r, u, f, {-dot(r, eye), -dot(u, eye), -dot(f, eye)});
}

Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 out;
    at(out, 0, 0) = 2.0f / (r - l);
    at(out, 1, 1) = 2.0f / (t - b);
    at(out, 2, 2) = 2.0f / (f - n);
    // With l = 0 and r = 10 the scale is 0.2 and the offset -1, so x = 0 maps to -1 and x = 10 to
    // +1.
    out.m[12] = -(r + l) / (r - l);
    out.m[13] = -(t + b) / (t - b);
    out.m[14] = -(f + n) / (f - n);
    return out;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(a, r, k) * at(b, k, c);
            at(out, r, c) = s;
        }
    return out;
}

}  // namespace eng
