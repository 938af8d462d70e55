#include "engine/platform/frame_stats_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Frame = eng::FrameStatsReport::Frame;

// Feeds frames ending at the given times and returns the lines the report printed.
std::vector<std::string> run(const std::vector<std::pair<double, Frame>>& frames) {
    eng::FrameStatsReport report;
    std::vector<std::string> lines;
    for (const auto& [at, f] : frames)
        if (auto line = report.add(at, f)) lines.push_back(*line);
    return lines;
}

TEST(FrameStatsReport, OneLineASecondWithAveragesOfThatSecond) {
    // Start at 10 s; four frames of 0.25 s; then two of 0.5 s with other counts.
    auto lines = run({{10.0, {99, 99, 99}},
                      {10.25, {10, 1000, 4}},
                      {10.5, {20, 2000, 8}},
                      {10.75, {10, 1000, 4}},
                      {11.0, {20, 2000, 8}},
                      {11.5, {3, 30, 1}},
                      {12.0, {5, 50, 3}}});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "stats: 4.0 fps 250.00 ms/frame, per frame 15 draw calls 1500 triangles 6 state "
              "changes");
    EXPECT_EQ(
        lines[1],
        "stats: 2.0 fps 500.00 ms/frame, per frame 4 draw calls 40 triangles 2 state changes");
}

TEST(FrameStatsReport, NothingBeforeASecondNorForTheFirstFrameAlone) {
    EXPECT_TRUE(run({{0.0, {}}}).empty());
    EXPECT_TRUE(run({{0.0, {}}, {0.5, {}}, {0.999, {}}}).empty());
    // A long first frame (loading) does not count: the clock starts when it ends.
    EXPECT_TRUE(run({{5.0, {1, 1, 1}}, {5.9, {1, 1, 1}}}).empty());
}

}  // namespace
