/*
 * Holds the vector operations that need square roots, trigonometry or branching. Those that divide
 * by a length test for a tiny or zero one first and return a fixed fallback, so zero vectors do
 * not produce NaN.
 */
#include "engine/math/vec3.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace eng {

float& Vec3::operator[](int i) {
    switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            return z;
    }
}

float Vec3::operator[](int i) const {
    return i == 0 ? x : i == 1 ? y : z;
}

float Vec3::length() const {
    return std::sqrt(sqr_length());
}

Vec3 Vec3::normalized() const {
    float len = length();
    if (len < mathf::kEpsilon) return zero();
    return *this / len;
}

bool operator==(Vec3 a, Vec3 b) {
    return (a - b).sqr_length() < 1e-10f;
}

float distance(Vec3 a, Vec3 b) {
    return (b - a).length();
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    if (t >= 1.0f) return b;
    return lerp_unclamped(a, b, mathf::clamp01(t));
}

Vec3 lerp_unclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

Vec3 move_towards(Vec3 a, Vec3 b, float max_step) {
    Vec3 d = b - a;
    float dist = d.length();
    // A zero distance has no direction to move along, whatever the sign of max_step.
    if (dist <= max_step || dist == 0.0f) return b;
    // d / dist is the unit direction. A negative max_step gets past the test above and moves a
    // away from b.
    return a + d * (max_step / dist);
}

float angle_between(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.sqr_length() * b.sqr_length());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past +-1, where acos gives NaN.
    float c = mathf::clamp(dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * mathf::kRad2Deg;
}

Vec3 project_on_plane(Vec3 v, Vec3 normal) {
    float sq = normal.sqr_length();
    if (sq < 1e-15f) return v;
    // Dividing by the squared length makes up for a normal of any length: v = (1, 2, 3) with
    // normal (0, 2, 0) gives factor 4 / 4 and result (1, 0, 3).
    return v - normal * (dot(v, normal) / sq);
}

}  // namespace eng
