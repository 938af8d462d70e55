// The result panels' shot line and the tap screen's level name, on the real scenes; the texts
// the game already shows beside them stay as they were.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/input_control.h"
#include "gameplay/shot_tally.h"
#include "gameplay/ui_manager.h"
#include "menus/loading_manager.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/fields.h"

namespace {

TEST(ShotTally, Wording) {
    struct Case {
        int used, allowance;
        const char* completed;
        const char* failed;
    };
    // The noun follows the allowance, not the shots used: 1 of 1 takes the singular, while 0 of 10
    // stays plural.
    const Case cases[] = {
        {2, 3, "2 of 3 shots", "All 3 shots used"},
        {1, 1, "1 of 1 shot", "Your 1 shot is used"},
        {0, 10, "0 of 10 shots", "All 10 shots used"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shot_Tally::completed_text(c.used, c.allowance), c.completed);
        EXPECT_EQ(Shot_Tally::failed_text(c.allowance), c.failed);
    }
}

class ResultTextsTest : public ::testing::Test {
protected:
    // The half second lets the delayed level details arrive, so the allowance is loaded before the
    // resume shows the in-game panel and play starts.
    void SetUp() override {
        ASSERT_TRUE(course.ok);
        course.simulate(0.5f);
        ui = &course.component<UI_Manager>();
        control = &course.component<Input_Control>();
        ui->On_Click_Resume();
        course.frames(1);
    }
    // The first press arms the shot and the second plays it at the fill the bar has then. No frame
    // runs between them, so nothing moves the bar off 0.15. The 6 s let the ball roll out and the
    // shot loop react before the panels are read.
    void putt() {
        control->On_Shoot_Click();
        control->Image_Power->set_fill_amount(0.15f);  // a short putt, above the least power
        control->On_Shoot_Click();
        course.simulate(6.0f);
    }
    std::string text(const char* name) {
        return course.object(name).get_component<eng::Text>()->text;
    }

    CourseFixture course;
    UI_Manager* ui = nullptr;
    Input_Control* control = nullptr;
};

TEST_F(ResultTextsTest, CompletedPanelSaysShotsUsedOfTheAllowance) {
    putt();
    ui->Open_Panel_Level_Completed();
    EXPECT_EQ(text("T_Shots_Used"), "1 of 3 shots");
    EXPECT_EQ(text("T_Level_Completed"), "Level 1 Completed");
    // The amount is read from the manager, so the label's wording is checked whatever this course
    // pays.
    EXPECT_EQ(text("T_Level_Credits"), "Level Credits +" + std::to_string(ui->level_credits()));
}

// Extra shots from a video count in the allowance that ran out.
TEST_F(ResultTextsTest, FailedPanelSaysWhichAllowanceRanOut) {
    struct Case {
        int shots_left, played_before;
        const char* says;
    };
    // Each putt spends the one shot left and adds one to the count: 2 played before gives 3, and 5
    // gives 6, more than the 3 this level starts with.
    for (const Case& c : {Case{1, 2, "All 3 shots used"}, Case{1, 5, "All 6 shots used"}}) {
        kit::set_field(*ui, "Shots_Left", c.shots_left);
        control->Required_hits = c.played_before;
        putt();
        ASSERT_TRUE(ui->Panel_Level_Failed->active_self());
        course.frames(1);
        EXPECT_EQ(text("T_Failed_Shots"), c.says);
        EXPECT_EQ(text("T_Level_Failed"), "Level 1 Failed");
        // Hidden again so that the next case's active check proves a new opening, not the one left
        // from this case.
        ui->Panel_Level_Failed->set_active(false);
    }
}

TEST(TapScreen, NamesTheLevelAboutToStart) {
    // The first level, a two-digit one and the last.
    for (int level : {1, 12, 50}) {
        CourseFixture game({{"Selected_Level", level}}, 0);
        ASSERT_TRUE(game.ok);
        game.simulate(3.5f);  // the splash hands over to the menu
        Loading_Manager::request(game.world(), 3, 0.1f, true);
        game.simulate(1.5f);
        eng::Object& tap = game.object("Button_Screen");
        EXPECT_EQ(game.object("Level Label").get_component<eng::Text>()->text,
                  "Level " + std::to_string(level));
        EXPECT_EQ(game.object("Ready Label").get_component<eng::Text>()->text, "Course ready!");
        EXPECT_TRUE(tap.active_self());
    }
}

}  // namespace
