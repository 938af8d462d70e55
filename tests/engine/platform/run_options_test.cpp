/*
 * Feeds argument lists to parse_run_options and checks the fields it fills in, or the exact
 * message it gives when it refuses. All tests go through parse(), which puts a program name in
 * front as a real argv has. Refusals with a message of their own are rows of a parameterised
 * table, while sizes and insets have local tables that also check that a refused value leaves the
 * options as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/run_options.h"
#include "tests/kit/param_name.h"

namespace {

// The list is taken by value so that the program name can be inserted without touching the
// caller's copy. An empty list therefore still reaches the parser as one argument.
bool parse(std::vector<const char*> args, eng::RunOptions& out, std::string& error) {
    args.insert(args.begin(), "minigolf");
    return eng::parse_run_options(int(args.size()), args.data(), out, error);
}

TEST(RunOptions, DefaultsAndEveryOption) {
    eng::RunOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FLOAT_EQ(o.dt, 1.0f / 60.0f);
    EXPECT_EQ(o.scene, 0);
    EXPECT_FALSE(o.show_fps);
    EXPECT_EQ(o.ads, eng::StandInAdsMode::Ready);

    // The same object is parsed into again, and seed, dt, scene and the flags now differ from the
    // defaults checked above, so an option that was silently skipped would show.
    ASSERT_TRUE(parse({"--ads", "skip", "--headless", "--script", "s.txt", "--seed", "42", "--dt", "0.02",
                       "--data", "/tmp/d", "--scene", "3", "--seconds", "60", "--assets", "a", "--screenshot",
                       "x.png", "--show-fps"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    // Comparing the optional with a number also fails when it is empty, so this checks that the
    // seed was set at all.
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.data_dir, "/tmp/d");
    EXPECT_EQ(o.scene, 3);
    EXPECT_EQ(o.seconds, 60.0);
    EXPECT_EQ(o.assets_dir, "a");
    EXPECT_EQ(o.screenshot, "x.png");
    EXPECT_TRUE(o.show_fps);
    EXPECT_EQ(o.ads, eng::StandInAdsMode::Skip);
}

// One refused command line and the whole message expected for it. The pointers refer to string
// literals, so copies of a case stay valid.
struct Bad {
    std::vector<const char*> args;
    const char* error;
};

std::string case_name(const Bad& c) {
    std::string s;
    // Arguments are joined by single spaces, so {"--dt", "0"} becomes "--dt 0". An empty argument
    // leaves a trailing space, which is the one difference between the two --script rows without a
    // usable value.
    for (const char* a : c.args) s += std::string(s.empty() ? "" : " ") + a;
    return s;
}
// GoogleTest finds this by argument-dependent lookup and prints the command line on a failure
// instead of the raw bytes of the struct.
void PrintTo(const Bad& c, std::ostream* os) { *os << case_name(c); }

class RunOptionsErrors : public ::testing::TestWithParam<Bad> {};

TEST_P(RunOptionsErrors, AreRefusedWithAReason) {
    eng::RunOptions o;
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, o, error));
    EXPECT_EQ(error, GetParam().error);
}

// Some rows aim at checks that look right but let a value through. Comparisons with nan are false,
// so a test for "too small or too large" misses it; 1e-45 is still above zero as a float; 1e300 is
// finite as a double. The row with 'tests' needs a folder of that name in the working directory.
INSTANTIATE_TEST_SUITE_P(
    Table, RunOptionsErrors,
    ::testing::Values(
        Bad{{"--fast"}, "unknown option '--fast' (see --help)"},
        Bad{{"--script"}, "--script needs a value"},
        Bad{{"--script", ""}, "--script needs a non-empty value"},
        Bad{{"--seed", "-1"}, "--seed needs a non-negative integer, not '-1'"},
        Bad{{"--dt", "0"}, "--dt needs seconds from 0.0001 to 1, not '0'"},
        Bad{{"--dt", "nan"}, "--dt needs seconds from 0.0001 to 1, not 'nan'"},
        Bad{{"--dt", "1e-45"}, "--dt needs seconds from 0.0001 to 1, not '1e-45'"},
        Bad{{"--dt", "0.00009"}, "--dt needs seconds from 0.0001 to 1, not '0.00009'"},
        Bad{{"--dt", "1.5"}, "--dt needs seconds from 0.0001 to 1, not '1.5'"},
        Bad{{"--script", "tests"}, "--script needs a file, 'tests' is a folder"},
        Bad{{"--ads", "sometimes"}, "--ads needs ready, never, skip or fail, not 'sometimes'"},
        Bad{{"--ads"}, "--ads needs a value"},
        Bad{{"--scene", "two"}, "--scene needs a scene index >= 0, not 'two'"},
        Bad{{"--seconds", "-5"}, "--seconds needs a time from 0 to 1000000, not '-5'"},
        Bad{{"--seconds", "inf"}, "--seconds needs a time from 0 to 1000000, not 'inf'"},
        Bad{{"--seconds", "1e300"}, "--seconds needs a time from 0 to 1000000, not '1e300'"}),
                         kit::named_by<Bad>(&case_name));

TEST(RunOptions, RangesIncludeTheirEnds) {
    eng::RunOptions o;
    std::string error;
    // The float nearest to 0.0001 lies slightly below it, so comparing the stored float with a
    // double limit would wrongly refuse the lower end.
    ASSERT_TRUE(parse({"--dt", "0.0001", "--seconds", "1000000"}, o, error)) << error;
    EXPECT_FLOAT_EQ(o.dt, 0.0001f);
    ASSERT_TRUE(parse({"--dt", "1", "--seconds", "0"}, o, error)) << error;
    EXPECT_EQ(o.seconds, 0.0);
}

}  // namespace

namespace {

TEST(RunOptions, SizeIsWidthByHeightWithinReason) {
    struct Case {
        const char* value;
        bool ok;
        int width, height;
    };
    // 64 and 16384 are the last accepted sides, 63 and 16385 the first refused. The other rows
    // cover a missing side, a third one, a capital X, a sign, a leading space and a number too
    // large for 32 bits.
    const Case cases[] = {
        {"2400x1080", true, 2400, 1080}, {"2048x1536", true, 2048, 1536},
        {"64x64", true, 64, 64},         {"16384x16384", true, 16384, 16384},
        {"63x720", false, 0, 0},         {"1280x16385", false, 0, 0},
        {"1280", false, 0, 0},           {"1280x", false, 0, 0},
        {"x720", false, 0, 0},           {"1280X720", false, 0, 0},
        {"-1280x720", false, 0, 0},      {"1280x720x3", false, 0, 0},
        {"99999999999x720", false, 0, 0}, {" 1280x720", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Fresh options for each row, because the refused branch expects the default size of 1280
        // by 720 to be still in place.
        eng::RunOptions o;
        std::string error;
        EXPECT_EQ(parse({"--size", c.value}, o, error), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(o.width, c.width) << c.value;
            EXPECT_EQ(o.height, c.height) << c.value;
        } else {
            EXPECT_EQ(error, std::string("--size needs WxH, each side 64..16384 pixels, not '") +
                                 c.value + "'");
            EXPECT_EQ(o.width, 1280);  // untouched
            EXPECT_EQ(o.height, 720);
        }
    }
}

}  // namespace

namespace {

TEST(RunOptions, SafeInsetsAreFourPixelCountsLeftTopRightBottom) {
    struct Case {
        const char* value;
        bool ok;
        eng::SafeInsets want;
    };
    // Zero is allowed here, unlike for --size. Refused rows expect {}, which is also what fresh
    // options hold, so one comparison below serves both outcomes. A trailing comma or an empty
    // place between commas counts as a wrong list, not as a zero.
    const Case cases[] = {
        {"132,0,0,0", true, {132, 0, 0, 0}},
        {"0,48,96,60", true, {0, 48, 96, 60}},
        {"16384,0,0,16384", true, {16384, 0, 0, 16384}},
        {"1,2,3", false, {}},
        {"1,2,3,4,5", false, {}},
        {"-1,0,0,0", false, {}},
        {"0,0,16385,0", false, {}},
        {"0,,0,0", false, {}},
        {"0,0,0,0,", false, {}},
        {" 1,2,3,4", false, {}},
        {"1;2;3;4", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        eng::RunOptions o;
        std::string error;
        EXPECT_EQ(parse({"--safe-insets", c.value}, o, error), c.ok) << c.value;
        EXPECT_EQ(o.safe_insets, c.want) << c.value;  // untouched when refused
        if (!c.ok) {
            EXPECT_EQ(error, std::string("--safe-insets needs LEFT,TOP,RIGHT,BOTTOM, each 0..16384 "
                                         "pixels, not '") +
                                 c.value + "'");
        }
    }
}

}  // namespace

TEST(RunOptions, StatsIsAFlagOffByDefault) {
    eng::RunOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.stats);
    // --seconds follows directly: if --stats took a value it would swallow that word, and the time
    // would not be set.
    ASSERT_TRUE(parse({"--stats", "--seconds", "2"}, o, error)) << error;
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.seconds, 2.0);
}
