#pragma once

namespace eng {

// How RigidBody::add_force reads its vector. The values are those scene data and game code use
// ("force mode value 1" is an impulse).
enum class ForceMode {
    Force = 0,           // newtons, spread over the next fixed step
    Impulse = 1,         // newton-seconds, at once: velocity changes by impulse / mass
    VelocityChange = 2,  // m/s, at once, whatever the mass
    Acceleration = 5,    // m/s^2, spread over the next fixed step, whatever the mass
};

}  // namespace eng
