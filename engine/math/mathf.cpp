/*
 * Clamps, interpolates, wraps and steps plain floats. The angle functions rest on delta_angle(),
 * which rests on repeat(), so a change to the wrapping there reaches lerp_angle(),
 * move_towards_angle() and ping_pong() too.
 */
#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace eng::mathf {

float clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    // a + (b - a) * 1 is not always b in float; the end value matters for UI fades and bars.
    if (t >= 1.0f) return b;
    return lerp_unclamped(a, b, clamp01(t));
}

float lerp_unclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float inverse_lerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float delta_angle(float a, float b) {
    // Wrapping first makes the difference non-negative: 350 to 10 is -340, wrapped to 20, while 10
    // to 350 is 340, which becomes -20 below.
    float d = repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerp_angle(float a, float b, float t) {
    return a + delta_angle(a, b) * clamp01(t);
}

float move_towards(float a, float b, float max_delta) {
    if (std::fabs(b - a) <= max_delta) return b;
    return a + sign(b - a) * max_delta;
}

float move_towards_angle(float a, float b, float max_delta) {
    float d = delta_angle(a, b);
    if (std::fabs(d) <= max_delta) return b;
    return a + sign(d) * max_delta;
}

float repeat(float t, float length) {
    // The clamp catches rounding that would put the result slightly outside the range. length must
    // not be zero, as it is the divisor.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float ping_pong(float t, float length) {
    // For t = 1.5 and length = 1, repeat gives 1.5 and the result is 1 - 0.5 = 0.5.
    return length - std::fabs(repeat(t, length * 2.0f) - length);
}

bool approximately(float a, float b) {
    float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-6f * scale;
}

float smooth_step(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return lerp_unclamped(from, to, t);
}

float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace eng::mathf
