#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace eng {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kToDeg = 180.0 / kPiD;

// Wraps degrees into [0, 360); repeat() alone can round up to exactly 360.
float wrap_degrees(double deg) {
    float r = mathf::repeat(static_cast<float>(deg), 360.0f);
    return r >= 360.0f ? 0.0f : r;
}

// Rotation whose columns are the orthonormal basis (r, u, f), i.e. it maps +X, +Y, +Z onto
// them.
Quat from_basis(Vec3 r, Vec3 u, Vec3 f) {
    // Branch on the largest of w, x, y, z so the square root never takes a tiny value.
    float trace = r.x + u.y + f.z;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;  // 4w
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;  // 4x
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;  // 4y
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;  // 4z
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

}  // namespace

Quat Quat::from_euler(Vec3 degrees) {
    return from_euler(degrees.x, degrees.y, degrees.z);
}

Quat Quat::from_euler(float x, float y, float z) {
    // yaw(y) * pitch(x) * roll(z) multiplied out, in double with the angles reduced first:
    // float products of three quaternions lose enough to show up in operator== after a
    // to_euler round trip.
    auto half = [](float deg) { return std::fmod(double(deg), 360.0) * (kPiD / 360.0); };
    double sx = std::sin(half(x)), cx = std::cos(half(x));
    double sy = std::sin(half(y)), cy = std::cos(half(y));
    double sz = std::sin(half(z)), cz = std::cos(half(z));
    return {static_cast<float>(cy * sx * cz + sy * cx * sz),
            static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz),
            static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vec3 Quat::to_euler() const {
    // Doubles keep the near-gimbal-lock branch decision and the atan2 inputs clean.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n < 1e-12) return Vec3::zero();
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;

    // Entries of the rotation matrix R = Ry(yaw) * Rx(pitch) * Rz(roll), m_rc = row r, col c.
    double m02 = 2 * (qx * qz + qw * qy);
    double m22 = 1 - 2 * (qx * qx + qy * qy);
    double m10 = 2 * (qx * qy + qw * qz);
    double m11 = 1 - 2 * (qx * qx + qz * qz);
    double m12 = 2 * (qy * qz - qw * qx);  // -sin(pitch)
    double m00 = 1 - 2 * (qy * qy + qz * qz);
    double m20 = 2 * (qx * qz - qw * qy);

    // cos(pitch) >= 0 picks the pitch in -90..90 out of the two equivalent solutions.
    double cos_pitch = std::sqrt(m10 * m10 + m11 * m11);
    double pitch = std::atan2(-m12, cos_pitch);
    double yaw, roll;
    // Within about 0.03 degrees of vertical, treat it as gimbal lock. Exact +-90 from a float
    // quaternion leaves cos(pitch) around 1e-8..1e-7 rather than 0, so the margin must be
    // well above that; snapping moves the rotation by under 0.03 degrees, far inside
    // operator=='s tolerance.
    constexpr double kGimbalCos = 5e-4;
    if (cos_pitch < kGimbalCos) {
        // At pitch +-90 the matrix only holds yaw -+ roll: m00 = cos, m20 = -sin of it.
        pitch = m12 < 0 ? kPiD / 2 : -kPiD / 2;
        yaw = std::atan2(-m20, m00);
        roll = 0;
    } else {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    return {wrap_degrees(pitch * kToDeg), wrap_degrees(yaw * kToDeg), wrap_degrees(roll * kToDeg)};
}

Quat Quat::angle_axis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    if (a.sqr_length() == 0.0f) return identity();
    float half = degrees * mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f == Vec3::zero()) return identity();
    Vec3 r = cross(up.normalized(), f);
    if (r.sqr_length() < 1e-10f) {
        // Up gives no hint about roll: fall back to world up, or when looking straight
        // up/down, to the horizontal direction a camera tilting that far would keep on top.
        Vec3 alt = std::fabs(f.y) < 0.999f ? Vec3::up() : Vec3(0, 0, f.y > 0 ? -1.0f : 1.0f);
        r = cross(alt, f);
    }
    r = r.normalized();
    return from_basis(r, cross(f, r), f);
}

Quat Quat::inverse() const {
    float n = x * x + y * y + z * z + w * w;
    if (n < 1e-20f) return identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < mathf::kEpsilon) return identity();
    return {x / n, y / n, z / n, w / n};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    // q v q* expanded: v + w t + u x t with t = 2 (u x v), u the vector part of q.
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = 2.0f * cross(u, v);
    return v + q.w * t + cross(u, t);
}

Quat operator-(Quat q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

bool operator==(Quat a, Quat b) {
    return std::fabs(dot(a, b)) > 1.0f - 1e-6f;
}

float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quat nlerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    if (dot(a, b) < 0) b = -b;
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
}

Quat slerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    float c = dot(a, b);
    if (c < 0) {
        b = -b;
        c = -c;
    }
    // Nearly equal rotations: sin(theta) is ~0 and nlerp is as exact.
    if (c > 0.9995f) return nlerp(a, b, t);
    float theta = std::acos(c);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .normalized();
}

float angle_between(Quat a, Quat b) {
    // The half angle of conj(a) * b from its vector and real parts: acos of a dot product loses
    // half the digits near 1 (a rotation against itself could read 2 degrees, and differently
    // on each architecture, as compilers fuse multiply-adds differently). Every product of two
    // floats is exact in double, so q against -q cancels to exactly zero however it is fused.
    // The ratio of the two parts does not depend on the lengths, so no normalising is needed.
    const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    const double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    const double w = aw * bw + ax * bx + ay * by + az * bz;
    const double x = aw * bx - ax * bw - (ay * bz - az * by);
    const double y = aw * by - ay * bw - (az * bx - ax * bz);
    const double z = aw * bz - az * bw - (ax * by - ay * bx);
    const double v = std::sqrt(x * x + y * y + z * z);
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(w)) * (180.0 / 3.14159265358979323846));
}

Quat rotate_towards(Quat from, Quat to, float max_degrees) {
    float angle = angle_between(from, to);
    if (angle <= max_degrees) return to;
    return slerp(from, to, max_degrees / angle);
}

}  // namespace eng
