// The daily course built from its seed in the real course scene: the same bytes every time, the
// rules every course follows, and a course the bot can hole.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "daily/daily_course_builder.h"
#include "daily/daily_seed.h"
#include "services/daily_course_code.h"
#include "tests/gameplay/course_bot.h"

namespace {

// The day's course: the first of its seeds that builds and that the bot holes.
DailyCourseBuilder::Course first_course_of(int64_t day) {
    // Each call makes its own builder, so two courses compared in a test share no builder state.
    return DailyCourseBuilder(MG_ASSETS_DIR).course_of_day(day);
}

TEST(DailyCourse, TheSameSeedGivesTheSameBytes) {
    const DailyCourseBuilder::Course a = first_course_of(20820);
    ASSERT_TRUE(a.ok) << a.error;
    // The second course comes from the seed alone, through proven() instead of the day. Equal
    // bytes then show that the seed decides the course, the scene and the allowance, whichever way
    // it is reached.
    const DailyCourseBuilder::Course b = DailyCourseBuilder(MG_ASSETS_DIR).proven(a.plan.seed);
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_EQ(a.course_text, b.course_text);
    EXPECT_EQ(a.scene_text, b.scene_text);
    EXPECT_EQ(a.allowance, b.allowance);
    EXPECT_NE(a.scene_text.find("\"Track__0\""), std::string::npos);
    const DailyCourseBuilder::Course next = first_course_of(20821);
    ASSERT_TRUE(next.ok) << next.error;
    EXPECT_NE(next.scene_text, a.scene_text) << "two days, one course";
}

TEST(DailyCourse, PlansKeepTheCourseRules) {
    int built = 0;
    for (int64_t day = 20800; day < 20900; ++day)
        for (int attempt = 0; attempt < 4; ++attempt) {
            const DailyPlan p = DailyPlan::from_seed(daily_seed(day, attempt));
            // A non-empty `rejected` marks a seed the rules turned down; such a plan is skipped
            // and not counted, and the rules below hold only for the rest.
            if (!p.rejected.empty()) continue;
            ++built;
            ASSERT_EQ(int(p.pieces.size()), p.piece_count);
            std::set<int> used;
            for (const DailyPlan::Obstacle& o : p.obstacles) {
                EXPECT_TRUE(used.insert(o.piece).second) << "two obstacles on piece " << o.piece;
                EXPECT_GE(o.piece, 3) << "an obstacle on the piece after the tee";
                // Obstacles count pieces from 1 and the vector from 0, so piece 3 is pieces[2].
                const std::string& piece = p.pieces[size_t(o.piece) - 1];
                EXPECT_TRUE(piece == "Track_Straight" || piece == "Track_Wide_Green") << piece;
                EXPECT_LT(DailyPlan::obstacle_index(o.kind),
                          int(DailyPlan::obstacle_kinds().size()));
                // `used` holds this piece and those of the obstacles before it, so each pair is
                // compared once. Neighbours are refused: pieces 3 and 5 pass, 3 and 4 do not.
                for (int other : used) {
                    if (other != o.piece) {
                        EXPECT_GT(std::abs(other - o.piece), 1);
                    }
                }
            }
            EXPECT_EQ(p.assemble_script().find("Water"), std::string::npos);
        }
    // 100 days of 4 attempts make 400 seeds; more than a quarter must survive, or the checks above
    // would have judged too few plans.
    EXPECT_GT(built, 100) << "the rules reject most seeds";
}

TEST(DailyCourse, ARejectedSeedGivesWayToTheNextOfTheDay) {
    DailyCourseBuilder builder(MG_ASSETS_DIR);
    for (int64_t day = 20820; day < 20825; ++day) {
        const DailyCourseBuilder::Course c = builder.course_of_day(day);
        ASSERT_TRUE(c.ok) << DailyDate::from_day_number(day).text() << ": " << c.error;
        // `attempts` counts from 1 while daily_seed() counts from 0. With 3 attempts the seed is
        // that of attempt 2, and attempts 0 and 1 must both fail in proven(), so no good seed was
        // passed over.
        EXPECT_EQ(c.plan.seed, daily_seed(day, c.attempts - 1));
        for (int earlier = 0; earlier + 1 < c.attempts; ++earlier)
            EXPECT_FALSE(builder.proven(daily_seed(day, earlier)).ok) << "attempt " << earlier;
        EXPECT_EQ(c.allowance, DailyCourseBuilder::allowance_for(c.shots));
        // Strictly more than the shots the course was proven with, so the player has at least one
        // to spare.
        EXPECT_GT(c.allowance, c.shots);
        std::printf("%s: code %s, seed %u after %d attempts, %zu pieces, %zu obstacles, %d of %d\n",
                    DailyDate::from_day_number(day).text().c_str(), c.code.c_str(), c.plan.seed,
                    c.attempts, c.plan.pieces.size(), c.plan.obstacles.size(), c.shots,
                    c.allowance);
    }
}

TEST(DailyCourse, TheTestBotHolesTheProvenCourseWithinItsAllowance) {
    const DailyCourseBuilder::Course c = first_course_of(20820);
    ASSERT_TRUE(c.ok) << c.error;
    std::string leaf = "mg-daily-bot-";
    // The process id keeps test processes running side by side from sharing one file.
    leaf += std::to_string(getpid());
    leaf += ".json";
    const std::filesystem::path file = std::filesystem::temp_directory_path() / leaf;
    {
        // The inner block closes the stream, so the whole text is written out before the bot loads
        // the file.
        std::ofstream f(file, std::ios::binary);
        f << c.scene_text;
    }
    course_bot::Bot bot(file, DailyCourseBuilder::kDailyLevel, course_bot::kNodeHeight);
    ASSERT_TRUE(bot.course.ok);
    bot.course.frames(2);
    // Without this check the bot could hole some other level and the test would still pass.
    ASSERT_NE(bot.course.world().find("Track__0"), nullptr)
        << "the daily level plays another course";
    const int shots = bot.play();
    std::filesystem::remove(file);
    EXPECT_GT(shots, 0) << "the daily course was not holed within its allowance";
    ASSERT_NE(bot.ui, nullptr);
    EXPECT_EQ(bot.ui->max_shots(), c.allowance) << "the allowance did not reach the level";
    std::printf("daily course %u: %d shots\n", c.plan.seed, shots);
}

TEST(DailyCourse, BrokenContentIsSaidAtOnceNotTakenForABadSeed) {
    // The assets without their sounds: the hole's template refers to one.
    std::string leaf = "mg-daily-broken-";
    leaf += std::to_string(getpid());
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / leaf;
    // Links left by an earlier run under the same process id would make create_directory_symlink()
    // throw.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets);
    // The entries are linked, not copied. canonical() gives an absolute target, because a relative
    // one would be looked up from the folder of the link.
    for (const auto& entry : std::filesystem::directory_iterator(MG_ASSETS_DIR))
        if (entry.path().filename() != "sounds")
            std::filesystem::create_directory_symlink(std::filesystem::canonical(entry.path()),
                                                      assets / entry.path().filename());
    const DailyCourseBuilder::Course c = DailyCourseBuilder(assets).course_of_day(20820);
    // remove_all() does not follow symlinks: it deletes the links and leaves the real assets
    // alone.
    std::filesystem::remove_all(assets);
    EXPECT_FALSE(c.ok);
    // `fault` tells broken content from a seed that merely failed, so the search can stop early
    // instead of going through the day's seeds.
    EXPECT_TRUE(c.fault);
    EXPECT_LE(c.attempts, 3) << "every seed of the day was tried against broken content";
    EXPECT_NE(c.error.find("ball_in_hole"), std::string::npos) << c.error;
}

}  // namespace
