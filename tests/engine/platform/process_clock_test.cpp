#include "engine/platform/process_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// In seconds, counted from this test program's own start: positive, not absurdly large, and
// moving on with the wall clock (a unit slip, ticks taken for seconds, would show in either).
TEST(ProcessClock, CountsSecondsFromTheProcessStart) {
    const auto first = eng::seconds_since_process_start();
    ASSERT_TRUE(first.has_value());
    EXPECT_GE(*first, 0.0);
    EXPECT_LT(*first, 600.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto second = eng::seconds_since_process_start();
    ASSERT_TRUE(second.has_value());
    EXPECT_NEAR(*second - *first, 0.2, 0.1);
}

}  // namespace
