// Every course of the game, played by the bot.
#include "tests/gameplay/course_bot.h"

#include <gtest/gtest.h>

#include "tests/kit/emulation.h"

namespace {

using course_bot::Bot;

class CourseBot : public ::testing::TestWithParam<int> {};

TEST_P(CourseBot, HolesOut) {
    MG_SWEEP_LEVEL(GetParam());
    Bot bot(GetParam());
    int shots = bot.play();
    // play() sets `ui` only once the course has loaded, so it is still null after a failed load
    // and the allowance is reported as 0.
    int allowance = bot.ui ? bot.ui->max_shots() : 0;
    // play() returns -1 for a failed level or too many shots.
    EXPECT_GT(shots, 0) << "level " << GetParam() << " was not completed within its allowance of "
                        << allowance << " shots";
    RecordProperty("shots", shots);
    std::printf("level %d: %d shots of %d\n", GetParam(), shots, allowance);
}

// Range leaves out its end, so this runs levels 1 to 50.
INSTANTIATE_TEST_SUITE_P(Levels, CourseBot, ::testing::Range(1, 51));

}  // namespace
