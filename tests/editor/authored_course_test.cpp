// The course the acceptance edit script assembles from the kit: the same file every time, and
// the game plays it to the hole.
#include <gtest/gtest.h>

#include "tests/editor/editor_run.h"
#include "tests/gameplay/course_bot.h"

namespace {

constexpr const char* kScript = MG_SOURCE_DIR "/tests/editor/assemble_course.txt";
constexpr const char* kCourse = MG_ASSETS_DIR "/scenes/course.json";
constexpr float kNodeHeight = 2.0f;  // path nodes stand this far above their piece's pivot
constexpr int kLevel = 38;           // the script makes the course this level

TEST(AuthoredCourse, SameScriptAndSeedSameFileAndTheBotHolesOut) {
    EditorFolder a, b;
    const std::string args =
        std::string("'") + kCourse + "' --script '" + kScript + "' --seed 1 --out ";
    EditorRun first = a.run(args + "'" + (a.dir / "course.json").string() + "'");
    ASSERT_EQ(first.code, 0) << first.output;
    EditorRun second = b.run(args + "'" + (b.dir / "course.json").string() + "'");
    ASSERT_EQ(second.code, 0) << second.output;
    const std::string saved = EditorFolder::read(a.dir / "course.json");
    EXPECT_EQ(saved, EditorFolder::read(b.dir / "course.json"));
    EXPECT_NE(saved.find("\"Track__0\""), std::string::npos);

    course_bot::Bot bot(a.dir / "course.json", kLevel, kNodeHeight);
    ASSERT_TRUE(bot.course.ok);
    const int shots = bot.play();
    EXPECT_GT(shots, 0) << "the assembled course was not completed within its allowance";
    std::printf("assembled course: %d shots\n", shots);
}

}  // namespace
