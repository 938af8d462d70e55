#pragma once

// Scalar helpers shared by the vector, quaternion and colour types and by game code.
// Angles are in degrees unless a name says otherwise.
namespace eng::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Length below which a vector or quaternion counts as zero (no usable direction).
inline constexpr float kEpsilon = 1e-5f;

float clamp(float v, float lo, float hi);
float clamp01(float v);

// Interpolates a -> b; t is clamped to 0..1 and t >= 1 returns b exactly.
float lerp(float a, float b, float t);
float lerp_unclamped(float a, float b, float t);
// Where v lies between a and b as 0..1 (clamped); 0 when a == b.
float inverse_lerp(float a, float b, float v);

// Shortest signed turn from a to b, in (-180, 180].
float delta_angle(float a, float b);
// a + delta_angle(a, b) * clamp01(t). Not wrapped back into 0..360, so 350 -> 10 at t = 0.5
// gives 360: callers that store the angle normalise it themselves.
float lerp_angle(float a, float b, float t);

// Steps a towards b by at most max_delta. Returns b itself (bit for bit) once it is within
// reach, so repeated stepping ends with value == b. A negative max_delta moves away.
float move_towards(float a, float b, float max_delta);
// As move_towards, but takes the short way round the circle; returns b itself once in reach.
float move_towards_angle(float a, float b, float max_delta);

// t - floor(t / length) * length: wraps t into [0, length) (float rounding can give length).
float repeat(float t, float length);
// Bounces t between 0 and length: 0 at t = 0, length at t = length, 0 again at 2 * length.
float ping_pong(float t, float length);

// True when a and b differ by at most one part in a million (absolute below magnitude 1).
bool approximately(float a, float b);
// Eases from -> to along a smooth curve (zero slope at both ends); t is clamped to 0..1.
float smooth_step(float from, float to, float t);
// 1 for v >= 0 (zero counts as positive), -1 otherwise.
float sign(float v);

}  // namespace eng::mathf
