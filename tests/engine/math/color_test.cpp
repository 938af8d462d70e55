/*
 * Pins how Color compares, interpolates and combines. The expectations use Color's own operator==,
 * so the first test, which brackets its tolerance between 5e-7 and 5e-6, underpins the other two.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

#include <ostream>

namespace eng {

// Sits in eng rather than the unnamed namespace so that argument-dependent lookup finds it when
// GoogleTest prints a Color.
std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

TEST(ColorTest, EqualityComparesEveryChannelWithinTolerance) {
    const Color base{0.25f, 0.5f, 0.75f, 0.5f};
    EXPECT_EQ(base, Color(0.25f, 0.5f, 0.75f + 5e-7f, 0.5f));
    EXPECT_NE(base, Color(0.25f + 5e-6f, 0.5f, 0.75f, 0.5f));
    EXPECT_NE(base, Color(0.25f, 0.5f, 0.75f, 0.5f + 5e-6f)) << "alpha counts too";
    EXPECT_NE(Color::black(), Color::clear());
}

TEST(ColorTest, LerpCoversAllChannelsAndClampsT) {
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {0.5f, {0.5f, 0.5f, 0.5f, 0.5f}},
        {0.25f, {0.25f, 0.25f, 0.25f, 0.25f}},
        {2, Color::white()},
        {-1, Color::clear()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lerp(Color::clear(), Color::white(), c.t), c.expected) << "t " << c.t;
    }
}

TEST(ColorTest, ArithmeticIsPerChannel) {
    const Color tint{0.5f, 1, 0.25f, 0.5f};
    EXPECT_EQ(Color::white() * tint, tint);
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.8f) * Color(0.5f, 0.5f, 2, 0.5f),
              Color(0.1f, 0.2f, 1.2f, 0.4f));
    EXPECT_EQ(tint * 2.0f, Color(1, 2, 0.5f, 1));
    EXPECT_EQ(2.0f * tint, tint * 2.0f);
    // Green goes 1 + 1 = 2 and back to 1; a sum clamped at 1 would come back as 0.
    EXPECT_EQ(tint + tint - tint, tint);
}

}  // namespace
}  // namespace eng
