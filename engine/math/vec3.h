#pragma once

namespace eng {

// 3D vector in the engine's left-handed, Y-up space: +X right, +Y up, +Z forward.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }

    // 0 = x, 1 = y, 2 = z. Any other index reads z rather than stray memory.
    float& operator[](int i);
    float operator[](int i) const;

    float length() const;
    float sqr_length() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; zero when length() < 1e-5 (no usable direction).
    Vec3 normalized() const;

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s, y /= s, z /= s;
        return *this;
    }
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(Vec3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vec3 operator*(Vec3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vec3 operator*(float s, Vec3 a) {
    return a * s;
}
constexpr Vec3 operator/(Vec3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}

// Approximate: equal when the squared distance is below 1e-10 (about 1e-5 apart).
bool operator==(Vec3 a, Vec3 b);
inline bool operator!=(Vec3 a, Vec3 b) {
    return !(a == b);
}

constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Standard formula; in this left-handed space cross(up, forward) == right.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float distance(Vec3 a, Vec3 b);
// Component-wise product.
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// t is clamped to 0..1; t >= 1 returns b exactly.
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec3 lerp_unclamped(Vec3 a, Vec3 b, float t);
// Moves a by at most max_step (world units) along the line to b; returns b itself once in
// reach, so repeated stepping ends exactly on b.
Vec3 move_towards(Vec3 a, Vec3 b, float max_step);
// Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
float angle_between(Vec3 a, Vec3 b);
// v with its component along normal removed. normal need not be unit length; a zero normal
// returns v unchanged.
Vec3 project_on_plane(Vec3 v, Vec3 normal);

}  // namespace eng
