/*
 * Tests the random generator in two ways: exact results for fixed seeds, and counts or averages
 * over many draws with loose bounds. Each generator starts from a constant seed, so a test behaves
 * the same on each run. Comparing two generators with equal seeds shows whether they stay in step,
 * and also whether a call consumed a draw.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

namespace {

// A mix of every call, so a difference in any mapping shows up.
std::vector<double> draw_mixed(eng::Random& rng, int rounds) {
    // A double holds each int, 32-bit unsigned and float value exactly, so comparing these vectors
    // is an exact comparison.
    std::vector<double> out;
    for (int i = 0; i < rounds; ++i) {
        out.push_back(rng.range_int(-50, 50));
        out.push_back(rng.range_float(-2.0f, 9.0f));
        out.push_back(rng.value());
        out.push_back(rng.next_u32());
    }
    return out;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    eng::Random a(42);
    eng::Random b(42);
    eng::Random reseeded(5);
    (void)draw_mixed(reseeded, 10);
    // This generator began with another seed and has already drawn, so seed() must replace the
    // whole state to match a new one.
    reseeded.seed(42);
    const std::vector<double> expected = draw_mixed(a, 500);
    EXPECT_EQ(draw_mixed(b, 500), expected);
    EXPECT_EQ(draw_mixed(reseeded, 500), expected);

    eng::Random other(43);
    // 4 rounds of 4 draws make the 16 values compared.
    EXPECT_NE(draw_mixed(other, 4), std::vector<double>(expected.begin(), expected.begin() + 16));
}

TEST(RandomTest, DefaultSeedIsOne) {
    eng::Random defaulted;
    eng::Random one(1);
    EXPECT_EQ(draw_mixed(defaulted, 50), draw_mixed(one, 50));
}

// Values computed independently from the published PCG32 (XSH RR) step with our seeding and
// mappings. If these change, every recorded replay and seeded course changes with them.
TEST(RandomTest, FixedSeedsGivePinnedValues) {
    eng::Random raw(1);
    EXPECT_EQ(raw.next_u32(), 0x54352d7fu);
    EXPECT_EQ(raw.next_u32(), 0x6ac20236u);
    EXPECT_EQ(raw.next_u32(), 0x0768dd4cu);
    EXPECT_EQ(raw.next_u32(), 0x75560a43u);

    eng::Random ints(20240611);
    const std::vector<int> expected_ints{71, 30, 62, 62, 67, 98};
    for (int expected : expected_ints) EXPECT_EQ(ints.range_int(0, 100), expected);
    eng::Random wide(20240611);
    EXPECT_EQ(wide.range_int(INT_MIN, INT_MAX), 1228527323);
    EXPECT_EQ(wide.range_int(INT_MIN, INT_MAX), 296597182);

    eng::Random values(7);
    // Hexadecimal float literals are exact, so plain equality is right here. The first value is
    // about 0.2965, and the same seed over -1 to 3 gives -1 + 4 * 0.2965, about 0.186, below.
    EXPECT_EQ(values.value(), 0x1.2f9e22p-2f);
    EXPECT_EQ(values.value(), 0x1.f4d594p-1f);
    EXPECT_EQ(values.value(), 0x1.a3be46p-2f);
    eng::Random floats(7);
    EXPECT_EQ(floats.range_float(-1.0f, 3.0f), 0x1.7cf11p-3f);
    EXPECT_EQ(floats.range_float(-1.0f, 3.0f), 0x1.74d594p+1f);
    EXPECT_EQ(floats.range_float(-1.0f, 3.0f), 0x1.477c8cp-1f);
}

struct IntRange {
    int min;
    int max_exclusive;
};

TEST(RandomTest, RangeIntCoversMinButNeverMax) {
    const IntRange cases[] = {
        {0, 6}, {-3, 2}, {-1, 0}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}, {100, 101},
    };
    eng::Random rng(99);
    for (const IntRange& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max_exclusive << ")");
        // Must fit in an int, as it does for these narrow cases even next to INT_MIN. A range as
        // wide as all ints does not belong in this table and has its own test.
        const int span = c.max_exclusive - c.min;
        const int draws = 3000 * span;
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            const int v = rng.range_int(c.min, c.max_exclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max_exclusive);
            ++counts[v];
        }
        // Every value comes out, each about equally often (loose bounds: a wrong mapping is
        // far off, chance alone stays well within 15% at 3000 draws per value).
        ASSERT_EQ(counts.size(), static_cast<size_t>(span));
        for (const auto& [v, n] : counts) {
            EXPECT_NEAR(n, 3000, 450) << "value " << v;
        }
    }
}

TEST(RandomTest, RangeIntOverTheWholeIntRangeStaysInside) {
    eng::Random rng(3);
    int negatives = 0;
    for (int i = 0; i < 10000; ++i) {
        // The width here is 2^32 - 1, which does not fit in an int, so the mapping has to work it
        // out in a wider or unsigned type.
        const int v = rng.range_int(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        if (v < 0) ++negatives;
    }
    // About half of the range is negative, so about half of the draws should be.
    EXPECT_NEAR(negatives, 5000, 400);
}

TEST(RandomTest, EmptyOrReversedIntRangeReturnsMinWithoutDrawing) {
    eng::Random rng(11);
    // A twin with the same seed. The next raw numbers agree only if the three calls below took
    // nothing from the sequence.
    eng::Random untouched(11);
    EXPECT_EQ(rng.range_int(5, 5), 5);
    EXPECT_EQ(rng.range_int(5, 4), 5);
    EXPECT_EQ(rng.range_int(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(rng.next_u32(), untouched.next_u32());
}

struct FloatRange {
    float min;
    float max;
};

TEST(RandomTest, RangeFloatStaysWithinBounds) {
    // Includes reversed bounds, equal bounds and a range whose width is too large for a float:
    // FLT_MAX - (-FLT_MAX) would be infinite, which the isfinite check would catch.
    const FloatRange cases[] = {
        {0.0f, 1.0f},        {-2.5f, 7.0f},  {3.0f, -1.0f},        {1e-30f, 2e-30f},
        {-FLT_MAX, FLT_MAX}, {4.25f, 4.25f}, {-100000.0f, 0.001f},
    };
    eng::Random rng(5);
    for (const FloatRange& c : cases) {
        SCOPED_TRACE(testing::Message() << "between " << c.min << " and " << c.max);
        // The bounds may come reversed, as in 3 to -1, so they are put in order before checking.
        const float lo = std::fmin(c.min, c.max);
        const float hi = std::fmax(c.min, c.max);
        double sum = 0.0;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            const float v = rng.range_float(c.min, c.max);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
        }
        const double mid = (static_cast<double>(lo) + hi) / 2.0;
        // The mean must lie within 2% of the width from the middle, some ten times the spread
        // expected by chance from 20000 draws. Doubles keep the widest range from overflowing, and
        // 1e-37 keeps the tolerance above zero when the bounds are equal.
        EXPECT_NEAR(sum / draws, mid, (static_cast<double>(hi) - lo) * 0.02 + 1e-37);
    }
}

// Between two neighbouring floats nothing but the bounds can come out, so both must.
TEST(RandomTest, RangeFloatReturnsBothBounds) {
    const float lo = 1.0f;
    const float hi = std::nextafter(1.0f, 2.0f);
    eng::Random rng(8);
    int lows = 0;
    int highs = 0;
    for (int i = 0; i < 1000; ++i) {
        const float v = rng.range_float(lo, hi);
        if (v == lo) {
            ++lows;
        } else if (v == hi) {
            ++highs;
        } else {
            ADD_FAILURE() << "got " << v;
        }
    }
    // An even split would give about 500 each; 300 leaves ample room for chance but fails if one
    // bound is rare.
    EXPECT_GT(lows, 300);
    EXPECT_GT(highs, 300);
}

TEST(RandomTest, ValueStaysInUnitIntervalAndSpreadsOverIt) {
    eng::Random rng(21);
    int buckets[10] = {};
    for (int i = 0; i < 50000; ++i) {
        const float v = rng.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // value() may return exactly 1.0, which would give index 10, so the last bucket takes it
        // as well.
        ++buckets[std::min(9, static_cast<int>(v * 10.0f))];
    }
    // 50000 draws over 10 buckets make 5000 each, with 10% allowed either way.
    for (int b = 0; b < 10; ++b) EXPECT_NEAR(buckets[b], 5000, 500) << "bucket " << b;
}

}  // namespace
