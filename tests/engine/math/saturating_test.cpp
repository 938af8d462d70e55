/*
 * Checks that saturating_add returns ordinary sums unchanged and stops at INT_MAX or INT_MIN.
 */
#include "engine/math/saturating.h"

#include <gtest/gtest.h>

namespace {

TEST(SaturatingAdd, StopsAtTheEndsOfTheRange) {
    struct Case {
        int a, b, sum;
    };
    // From INT_MAX - 100, adding 100 lands on the limit and 101 would pass it, covering both sides
    // of the boundary.
    const Case cases[] = {
        {2, 3, 5},
        {-7, 4, -3},
        {INT_MAX, 128, INT_MAX},
        {INT_MAX - 100, 100, INT_MAX},
        {INT_MAX - 100, 101, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN + 1, -1, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MIN, -1},
        {INT_MIN, 1, INT_MIN + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
