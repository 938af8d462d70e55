/*
 * Compares and blends colours one channel at a time, alpha included. A NaN channel makes a colour
 * unequal even to itself, since its tolerance test fails.
 */
#include "engine/math/color.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace eng {

bool operator==(Color x, Color y) {
    constexpr float kTol = 1e-6f;
    return std::fabs(x.r - y.r) <= kTol && std::fabs(x.g - y.g) <= kTol &&
           std::fabs(x.b - y.b) <= kTol && std::fabs(x.a - y.a) <= kTol;
}

Color lerp(Color x, Color y, float t) {
    return {mathf::lerp(x.r, y.r, t), mathf::lerp(x.g, y.g, t), mathf::lerp(x.b, y.b, t),
            mathf::lerp(x.a, y.a, t)};
}

}  // namespace eng
