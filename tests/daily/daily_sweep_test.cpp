// Consecutive days' courses: every one builds, the bot holes it within the allowance made from its
// shots, and each day has a code of its own; how alike the courses look from above is measured
// and printed (the share of their outline cells two courses have in common). The suite sweeps a
// month; MG_DAILY_SWEEP_DAYS=365 sweeps a year (about 80 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "daily/daily_course_builder.h"
#include "daily/daily_seed.h"
#include "tests/kit/emulation.h"

namespace {

constexpr int64_t kSweepFirstDay = 20819;  // 2027-01-01
constexpr float kSweepCell = 1.0f;         // metres: the silhouette's grid
constexpr double kSweepAlike = 0.6;        // pairs above it are counted

using Silhouette = std::set<std::pair<int, int>>;

// The cells the way from tee to hole passes over, a course's outline from above.
Silhouette silhouette_of(const std::vector<std::array<float, 2>>& way) {
    Silhouette cells;
    for (size_t i = 0; i + 1 < way.size(); ++i) {
        const float dx = way[i + 1][0] - way[i][0], dz = way[i + 1][1] - way[i][1];
        const int steps = std::max(1, int(std::hypot(dx, dz) / 0.25f));
        for (int s = 0; s <= steps; ++s) {
            const float t = float(s) / float(steps);
            cells.insert({int(std::floor((way[i][0] + dx * t) / kSweepCell)),
                          int(std::floor((way[i][1] + dz * t) / kSweepCell))});
        }
    }
    return cells;
}

// The cells two outlines share, of the cells either covers.
double overlap_of(const Silhouette& a, const Silhouette& b) {
    size_t shared = 0;
    for (const auto& c : a) shared += b.count(c);
    return double(shared) / double(std::max<size_t>(1, a.size() + b.size() - shared));
}

int sweep_days() {
    const char* v = std::getenv("MG_DAILY_SWEEP_DAYS");
    const int n = v ? std::atoi(v) : 0;
    // Under the emulator a week: the days' courses are the same bytes there (the pinned test
    // holds twenty of them against this machine's), and a month takes it minutes.
    return n > 0 ? n : kit::emulated() ? 7 : 30;
}

TEST(DailySweep, EveryDayHasAProvenCourseAndACodeOfItsOwn) {
    const int days = sweep_days();
    const auto start = std::chrono::steady_clock::now();
    DailyCourseBuilder builder(MG_ASSETS_DIR);
    std::vector<Silhouette> outlines;
    std::set<std::string> codes;
    int most_attempts = 0, total_attempts = 0, fewest_shots = 99, most_shots = 0;
    for (int64_t day = kSweepFirstDay; day < kSweepFirstDay + days; ++day) {
        const DailyCourseBuilder::Course c = builder.course_of_day(day);
        EXPECT_GT(c.allowance, c.shots);
        const std::string date = DailyDate::from_day_number(day).text();
        ASSERT_TRUE(c.ok) << date << ": " << c.error;
        EXPECT_TRUE(codes.insert(c.code).second) << date << " has another day's code";
        most_attempts = std::max(most_attempts, c.attempts);
        total_attempts += c.attempts;
        fewest_shots = std::min(fewest_shots, c.shots);
        most_shots = std::max(most_shots, c.shots);
        outlines.push_back(silhouette_of(c.way));
    }
    double most = 0;
    int alike = 0;
    for (size_t i = 0; i < outlines.size(); ++i)
        for (size_t j = i + 1; j < outlines.size(); ++j) {
            const double o = overlap_of(outlines[i], outlines[j]);
            most = std::max(most, o);
            alike += o > kSweepAlike;
        }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%d days from %s: %.1f s, attempts %.1f a day (at most %d), bot shots %d to %d, "
        "most overlap %.0f %%, %d pairs of %zu over 60 %%\n",
        days, DailyDate::from_day_number(kSweepFirstDay).text().c_str(), seconds,
        double(total_attempts) / days, most_attempts, fewest_shots, most_shots, most * 100, alike,
        outlines.size() * (outlines.size() - 1) / 2);
}

}  // namespace
