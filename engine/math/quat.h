#pragma once

#include "engine/math/vec3.h"

namespace eng {

// Rotation quaternion (x, y, z imaginary, w real). Vectors rotate as q v q*, which in the
// engine's left-handed Y-up space means: positive yaw (about Y) turns +Z towards +X,
// positive pitch (about X) tilts +Z down towards -Y, positive roll (about Z) turns +X
// towards +Y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {}; }

    // Euler angles in degrees, (x = pitch, y = yaw, z = roll), applied roll first, then
    // pitch, then yaw: from_euler(e) == yaw(e.y) * pitch(e.x) * roll(e.z). Any range is
    // accepted.
    static Quat from_euler(Vec3 degrees);
    static Quat from_euler(float x, float y, float z);
    // Inverse of from_euler with every component in [0, 360). Pitch reads back as 0..90 or
    // 270..360. At pitch +-90 yaw and roll share one axis: all of that rotation goes into
    // yaw and roll is 0.
    Vec3 to_euler() const;

    // Rotation by degrees about axis (any length; a zero axis gives identity).
    static Quat angle_axis(float degrees, Vec3 axis);
    // Rotation whose +Z points along forward and whose +Y is as close to up as possible.
    // A zero forward gives identity. When forward is parallel to up (or up is zero), up is
    // taken as world +Y, or as world -Z/+Z when looking straight up/down.
    static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up());

    Quat inverse() const;
    // Unit-length copy; identity when the length is (near) zero.
    Quat normalized() const;
};

// a * b applies b first, then a.
Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
Quat operator-(Quat q);
// Same rotation (q and -q count as equal): |dot| > 1 - 1e-6, i.e. within about 0.16 degrees.
bool operator==(Quat a, Quat b);
inline bool operator!=(Quat a, Quat b) {
    return !(a == b);
}

float dot(Quat a, Quat b);
// Normalised linear interpolation, t clamped to 0..1, along the shorter way.
Quat nlerp(Quat a, Quat b, float t);
// Constant angular speed interpolation, t clamped to 0..1, along the shorter way.
Quat slerp(Quat a, Quat b, float t);
// Angle in degrees (0..180) of the rotation taking a to b.
float angle_between(Quat a, Quat b);
// Turns from towards to by at most max_degrees; returns to itself once within reach. A
// negative max_degrees leaves from unchanged.
Quat rotate_towards(Quat from, Quat to, float max_degrees);

}  // namespace eng
