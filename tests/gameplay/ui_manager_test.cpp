/*
 * Drives UI_Manager in a small hand-built scene and checks its panels, labels, log lines and saved
 * settings. Each test calls build() first, which stores the player's progress and wires up the
 * scene, and then steps the world so that the manager starts. The shot allowance and the credits
 * arrive a moment after the first frame, so tests that need them simulate about 0.3 s before
 * acting. Two parameterized tables cover the credit awards and the allowance rules, and the last
 * test runs a real script in place of the device's opener.
 */
#include "gameplay/ui_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <vector>

#include "engine/scene/object.h"
#include "engine/system/system_services.h"
#include "engine/ui/text.h"
#include "game_core/external_links.h"
#include "gameplay/level_details.h"
#include "gameplay/level_max_hits.h"
#include "tests/kit/param_name.h"
#include "tests/kit/test_world.h"

namespace {

// A course scene reduced to what UI_Manager touches: its panels and labels, the allowance list
// on the main camera and one course's credit values.
class UiManagerTest : public ::testing::Test {
protected:
    // Call this before the first frame, since the manager must find its settings, list and handles
    // in place when it starts. A zero argument leaves its key unset, as for a player with no
    // progress yet.
    void build(int selected_level, int levels_played, int credits) {
        if (selected_level) t.settings().set_int("Selected_Level", selected_level);
        if (levels_played) t.settings().set_int("Levels_Played", levels_played);
        if (credits) t.settings().set_int("Credits", credits);
        t.settings().save();
        eng::World& w = t.world();
        eng::Object& camera = w.create_object("Main Camera");
        camera.set_tag("MainCamera");
        hits = camera.add_component<Level_Max_Hits>();
        // Level n gets n % 7 + 2 shots, from 2 to 8: level 3 gets 5, level 9 gets 4 and level 50
        // gets 3. The expected counts below follow from this.
        for (int i = 1; i <= 50; ++i) hits->levelHits.push_back(i % 7 + 2);
        eng::Object& course = w.create_object("Course");
        auto* details = course.add_component<Level_Details>();
        // 40 is deliberately not half of 100, so a manager that halved the full amount instead of
        // reading the second field would fail the credit table.
        details->Full_Credits = 100;
        details->Half_Credits = 40;

        eng::Object& cam_ui = w.create_object("Cam_UI");
        cam_ui.set_tag("Cam_UI");
        ui = cam_ui.add_component<UI_Manager>();
        ui->LD = details;
        auto panel = [&](const char* name) {
            return eng::Handle<eng::Object>(&w.create_object(name));
        };
        auto text = [&](const char* name) {
            return eng::Handle<eng::Text>(w.create_object(name).add_component<eng::Text>());
        };
        ui->Panel_Pause = panel("Panel_Pause");
        ui->Panel_In_Game_UI = panel("Panel_In_Game_UI");
        ui->Panel_Level_Failed = panel("Panel_Level_Failed");
        ui->Panel_Level_Completed = panel("Panel_Level_Completed");
        ui->Panel_Gizmos = panel("Panel_Gizmos");
        ui->Loading_Screen = panel("Loading_Screen");
        ui->Button_Next = panel("Button_Next");
        ui->T_Level_Failed = text("T_Level_Failed");
        ui->T_Level_Completed = text("T_Level_Completed");
        ui->T_Total_Credits = text("T_Total_Credits");
        ui->T_Level_Credits = text("T_Level_Credits");
        ui->T_Shots_Left = text("T_Shots_Left");
    }
    bool shown(const eng::Handle<eng::Object>& h) const { return h->active_self(); }

    kit::TestWorld t;
    UI_Manager* ui = nullptr;
    Level_Max_Hits* hits = nullptr;
};

// One frame hides the panels but leaves the allowance at 0; a further quarter second brings in
// level 3's 5 shots. The next button stays visible because level 3 has a successor.
TEST_F(UiManagerTest, FirstFrameHidesEveryPanelAndDetailsArriveAfterADelay) {
    build(3, 0, 0);
    t.frames(1);
    for (auto* h : {&ui->Panel_Pause, &ui->Panel_In_Game_UI, &ui->Panel_Level_Failed,
                    &ui->Panel_Level_Completed, &ui->Panel_Gizmos, &ui->Loading_Screen})
        EXPECT_FALSE(shown(*h)) << (*h)->name();
    EXPECT_TRUE(shown(ui->Button_Next));
    EXPECT_EQ(ui->shots_left(), 0);
    EXPECT_EQ(ui->T_Shots_Left->text, "Shots Remaining : 0");
    t.simulate(0.25f);
    EXPECT_EQ(ui->max_shots(), 5);
    EXPECT_EQ(ui->shots_left(), 5);
    EXPECT_EQ(ui->T_Shots_Left->text, "Shots Remaining : 5");
}

// An attempt is the first when selected is above played_before. The played_after value is the
// larger of the two, and credits_after stops at INT_MAX.
struct CreditCase {
    int selected, played_before, credits_before;
    const char* attempt_line;
    int level_credits, played_after, credits_after;
};

std::string case_name(const CreditCase& c) {
    return "level " + std::to_string(c.selected) + " played " + std::to_string(c.played_before) +
           " credits " + std::to_string(c.credits_before);
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CreditCase; without it a failure would print the struct's raw bytes.
void PrintTo(const CreditCase& c, std::ostream* os) {
    *os << case_name(c);
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class UiManagerCredits : public UiManagerTest, public ::testing::WithParamInterface<CreditCase> {};

// The first completion of a level pays full credits, later ones half; progress never goes down.
TEST_P(UiManagerCredits, CompletionAwardsAndRecords) {
    const CreditCase& c = GetParam();
    build(c.selected, c.played_before, c.credits_before);
    t.simulate(0.3f);
    EXPECT_TRUE(t.logged(c.attempt_line));
    EXPECT_EQ(ui->level_credits(), c.level_credits);
    ui->Open_Panel_Level_Completed();
    EXPECT_EQ(t.saved_int("Levels_Played", -1), c.played_after);
    EXPECT_EQ(t.saved_int("Credits", -1), c.credits_after);
    EXPECT_EQ(ui->T_Level_Credits->text, "Level Credits +" + std::to_string(c.level_credits));
    EXPECT_EQ(ui->T_Total_Credits->text, "Total Credits : " + std::to_string(c.credits_after));
    EXPECT_TRUE(shown(ui->Panel_Level_Completed));
    EXPECT_FALSE(shown(ui->Panel_In_Game_UI));
    EXPECT_TRUE(t.logged("Level " + std::to_string(c.selected) + " : 0"));
}

// With 5 selected and 2 played, 30 + 100 gives 130 and progress moves to 5. Replaying level 3
// after 5 pays 40 and keeps 5; an equal level counts as a replay too. In the last row INT_MAX - 39
// + 40 would overflow by one, so the total stays at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Table, UiManagerCredits,
    ::testing::Values(CreditCase{1, 0, 0, "First Attempt", 100, 1, 100},
                      CreditCase{5, 2, 30, "First Attempt", 100, 5, 130},
                      CreditCase{3, 5, 130, "Not First Attempt", 40, 5, 170},
                      CreditCase{5, 5, 0, "Not First Attempt", 40, 5, 40},
                      CreditCase{1, 0, INT_MAX, "First Attempt", 100, 1, INT_MAX},
                      CreditCase{2, 5, INT_MAX - 39, "Not First Attempt", 40, 5, INT_MAX}),
    kit::named_by<CreditCase>(&case_name));

TEST_F(UiManagerTest, LevelFiftyHasNoNextLevelAndATwoLineTitle) {
    build(50, 49, 0);
    t.simulate(0.3f);
    EXPECT_FALSE(shown(ui->Button_Next));
    ui->Open_Panel_Level_Completed();
    EXPECT_EQ(ui->T_Level_Completed->text, "Congratulations!! \n You have completed all levels..");
    ASSERT_EQ(ui->T_Level_Completed->lines().size(), 2u);
}

// The values read back are the 2 and 60 that build() stored.
TEST_F(UiManagerTest, FailedPanelChangesNoSettings) {
    build(4, 2, 60);
    t.simulate(0.3f);
    ui->Open_Panel_Level_Failed();
    EXPECT_EQ(ui->T_Level_Failed->text, "Level 4 Failed");
    EXPECT_TRUE(shown(ui->Panel_Level_Failed));
    EXPECT_EQ(t.saved_int("Levels_Played", -1), 2);
    EXPECT_EQ(t.saved_int("Credits", -1), 60);
}

// The pause comes after one frame, before the details are due. Their delay runs on scaled time, so
// a simulated second at scale 0 brings nothing, and level 2's 4 shots load after the resume.
TEST_F(UiManagerTest, PauseStopsTimeAndResumeRestartsIt) {
    build(2, 0, 0);
    t.frames(1);
    ui->On_Click_Pause();
    EXPECT_EQ(t.world().time().time_scale, 0.0f);
    EXPECT_TRUE(shown(ui->Panel_Pause));
    // The delayed details wait out the pause.
    t.simulate(1.0f);
    EXPECT_EQ(ui->shots_left(), 0);
    ui->On_Click_Resume();
    EXPECT_EQ(t.world().time().time_scale, 1.0f);
    EXPECT_TRUE(shown(ui->Panel_In_Game_UI));
    EXPECT_TRUE(shown(ui->Panel_Gizmos));
    t.simulate(0.3f);
    EXPECT_EQ(ui->shots_left(), 4);
}

// Leaving from the pause panel must set the time scale back to 1, or the delayed work that follows
// would stand still.
TEST_F(UiManagerTest, WaysOutRestoreTimeAndNextLevelWritesTheFollowingLevel) {
    build(7, 0, 0);
    t.frames(1);
    ui->On_Click_Pause();
    ui->On_Click_Next_Level();
    EXPECT_EQ(t.world().time().time_scale, 1.0f);
    EXPECT_TRUE(shown(ui->Loading_Screen));
    EXPECT_FALSE(shown(ui->Panel_Gizmos));
    EXPECT_EQ(t.saved_int("Selected_Level", -1), 8);
}

// Press and release both land before a single frame, and the release still counts. Level 1 pays
// 100 both times, giving 200 and not 140: the award settled at load is not lowered once the first
// completion is recorded.
TEST_F(UiManagerTest, SpaceKeyCompletesTheLevelEachTimeItIsReleased) {
    build(1, 0, 0);
    t.simulate(0.3f);
    t.input().key_down("Space");
    t.input().key_up("Space");
    t.frames(1);
    t.input().key_down("Space");
    t.input().key_up("Space");
    t.frames(1);
    EXPECT_EQ(t.saved_int("Credits", -1), 200);
}

// The allowance never starts at 0 or below, where the shot count would run past the failure
// test: a list short of the level lends its last entry, a missing or empty list a default, and
// an entry below one gives one shot. Each of these is reported.
struct AllowanceCase {
    int level;
    std::vector<int> list;  // empty: the fixture's 50 entries
    bool no_list;
    int shots;
    size_t errors;
};

std::string case_name(const AllowanceCase& c) {
    std::string s = "level " + std::to_string(c.level) + (c.no_list ? " no list" : " list");
    for (int n : c.list) s.append(" ").append(std::to_string(n));
    return s;
}
void PrintTo(const AllowanceCase& c, std::ostream* os) {
    *os << case_name(c);
}

class UiManagerAllowance : public UiManagerTest,
                           public ::testing::WithParamInterface<AllowanceCase> {};

// The list is replaced after build() but before any frame, so the delayed load sees the new one.
// An empty list in a case means no replacement, which is why clearing it needs its own flag.
TEST_P(UiManagerAllowance, LoadsAPositiveCount) {
    const AllowanceCase& c = GetParam();
    build(c.level, 0, 0);
    if (!c.list.empty()) hits->levelHits = c.list;
    if (c.no_list) hits->levelHits.clear();
    t.simulate(0.3f);
    EXPECT_EQ(ui->shots_left(), c.shots);
    EXPECT_EQ(ui->max_shots(), c.shots);
    EXPECT_EQ(t.log().error_count(), c.errors);
}

// Level 9 with {3, 4, 6} borrows the last entry, 6, and logs one error. With {5, 6, -4} it borrows
// -4, which is then raised to 1, so two errors are logged.
INSTANTIATE_TEST_SUITE_P(
    Table, UiManagerAllowance,
    ::testing::Values(AllowanceCase{9, {}, false, 4, 0}, AllowanceCase{50, {}, false, 3, 0},
                      AllowanceCase{9, {3, 4, 6}, false, 6, 1}, AllowanceCase{2, {3}, false, 3, 1},
                      AllowanceCase{4, {}, true, UI_Manager::kFallbackAllowance, 1},
                      AllowanceCase{2, {5, 0, 7}, false, 1, 1},
                      AllowanceCase{3, {5, 6, -4}, false, 1, 1},
                      AllowanceCase{9, {5, 6, -4}, false, 1, 2}),
    kit::named_by<AllowanceCase>(&case_name));

}  // namespace

namespace {

// More games opens the studio's page through the device's opener, as one argument.
TEST_F(UiManagerTest, MoreGamesOpensTheDeveloperPage) {
    build(1, 0, 0);
    eng::SystemServices services(t.log());
    t.world().add_system(&services);
    std::filesystem::path record = t.dir().path() / "opened.txt";
    // The script writes each argument on its own line, so an address split into several would not
    // match the first line read back. The inner braces close the stream, so the script is fully
    // written before it runs.
    std::filesystem::path opener = t.dir().path() / "opener.sh";
    { std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record.string() << "'\n"; }
    // A file made by ofstream has no execute permission, and the opener has to be run as a
    // program.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    services.set_url_opener(opener.string());
    ui->On_Click_More_Games();
    // The opener runs as a separate process, so it has to finish before its record is read.
    services.reap_openers(true);
    std::ifstream in(record);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, external_links::More_Games.default_address);
    // The world holds a pointer to this local and outlives it, so the system must be taken out
    // before the test returns.
    t.world().remove_system(&services);
}

}  // namespace
