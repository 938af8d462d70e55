/*
 * Brings an animation-style parameter into range by a stored mode number; subtracting the floor,
 * unlike truncating, also wraps negative values upwards, as -0.25 + 1 = 0.75.
 */
#include "engine/math/wrap_mode.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace eng {

float wrap_parameter(int mode, float v) {
    switch (mode) {
        case WrapMode::Default:
        case WrapMode::Repeat:
            return v - std::floor(v);
        case WrapMode::Clamp:
        case WrapMode::ClampForever:
            return mathf::clamp01(v);
        case WrapMode::PingPong:
            return mathf::ping_pong(v, 1.0f);
        default:
            return v;
    }
}

}  // namespace eng
