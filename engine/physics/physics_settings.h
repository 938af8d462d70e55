#pragma once
#include "engine/math/vec3.h"

namespace eng {

// Tuning of the simulation, fixed when the PhysicsWorld is made. Units: metres, seconds, radians.
struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Longest internal step. Each fixed step of the world is cut into equal pieces no longer than
    // this: 1/240 s keeps a small fast ball from tunnelling through thin walls, with continuous
    // collision detection kept as a safety net.
    float substep = 1.0f / 240.0f;
    // A dynamic body counts as at rest once its speed and turn rate have stayed below both
    // thresholds for sleep_time: a ball that stops is at rest about 0.25 s later, while one
    // rolling faster than the threshold, however slowly, is not. The same holds for its drift
    // (its travel smoothed over sleep_time), so a ball that a moving obstacle keeps tapping
    // without taking it more than about sleep_linear_speed x sleep_time is at rest too.
    float sleep_linear_speed = 0.05f;  // m/s
    float sleep_angular_speed = 0.5f;  // rad/s: a 0.1 m ball rolling at sleep_linear_speed
    float sleep_time = 0.2f;           // s
    // A kinematic body counts as at rest once code has left it alone this long: longer than the
    // short holds the game puts a ball in (0.1 s after a fall, 0.2 s in a portal), so a held
    // ball is not mistaken for one that came to rest.
    float kinematic_sleep_time = 0.5f;  // s
    // Whether ray casts that do not say otherwise hit trigger volumes.
    bool queries_hit_triggers = true;
};

}  // namespace eng
