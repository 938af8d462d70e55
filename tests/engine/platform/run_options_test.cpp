#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/run_options.h"

namespace {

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

    ASSERT_TRUE(parse({"--headless", "--script", "s.txt", "--seed", "42", "--dt", "0.02", "--data", "/tmp/d",
                       "--scene", "3", "--seconds", "60", "--assets", "a", "--screenshot", "x.png"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.data_dir, "/tmp/d");
    EXPECT_EQ(o.scene, 3);
    EXPECT_EQ(o.seconds, 60.0);
    EXPECT_EQ(o.assets_dir, "a");
    EXPECT_EQ(o.screenshot, "x.png");
}

struct Bad {
    std::vector<const char*> args;
    const char* error;
};

class RunOptionsErrors : public ::testing::TestWithParam<Bad> {};

TEST_P(RunOptionsErrors, AreRefusedWithAReason) {
    eng::RunOptions o;
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, o, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunOptionsErrors,
    ::testing::Values(Bad{{"--fast"}, "unknown option '--fast' (see --help)"},
                      Bad{{"--script"}, "--script needs a value"},
                      Bad{{"--script", ""}, "--script needs a non-empty value"},
                      Bad{{"--seed", "-1"}, "--seed needs a non-negative integer, not '-1'"},
                      Bad{{"--dt", "0"}, "--dt needs seconds in (0, 1], not '0'"},
                      Bad{{"--dt", "nan"}, "--dt needs seconds in (0, 1], not 'nan'"},
                      Bad{{"--scene", "two"}, "--scene needs a scene index >= 0, not 'two'"},
                      Bad{{"--seconds", "-5"}, "--seconds needs a time >= 0, not '-5'"}));

}  // namespace

TEST(RunOptions, StatsIsAFlagOffByDefault) {
    eng::RunOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.stats);
    ASSERT_TRUE(parse({"--stats", "--seconds", "2"}, o, error)) << error;
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.seconds, 2.0);
}
