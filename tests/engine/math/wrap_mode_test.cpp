#include "engine/math/wrap_mode.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Scene files store these numbers; changing one breaks existing content.
static_assert(WrapMode::Default == 0 && WrapMode::Clamp == 1 && WrapMode::Repeat == 2 &&
              WrapMode::PingPong == 4 && WrapMode::ClampForever == 8);

TEST(WrapModeTest, MapsParameterByStoredMode) {
    struct Case {
        int mode;
        float v, expected;
    };
    const Case cases[] = {
        // Repeat and default
        {2, 1.25f, 0.25f},
        {2, -0.25f, 0.75f},
        {2, 3.0f, 0.0f},
        {2, 0.5f, 0.5f},
        {0, 1.25f, 0.25f},
        {0, -1.75f, 0.25f},
        // Clamp and clamp-forever
        {1, 1.5f, 1.0f},
        {1, -0.5f, 0.0f},
        {1, 0.3f, 0.3f},
        {8, 2.0f, 1.0f},
        {8, -3.0f, 0.0f},
        // Ping-pong rises then falls
        {4, 0.25f, 0.25f},
        {4, 1.0f, 1.0f},
        {4, 1.25f, 0.75f},
        {4, 2.25f, 0.25f},
        {4, -0.25f, 0.25f},
        // Unknown values, negative ones included, leave v alone
        {3, 1.25f, 1.25f},
        {16, 5.0f, 5.0f},
        {-1, -0.25f, -0.25f},
        {-2, 1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(wrap_parameter(c.mode, c.v), c.expected, 1e-6f)
            << "mode " << c.mode << ", v " << c.v;
    }
}

}  // namespace
}  // namespace eng
