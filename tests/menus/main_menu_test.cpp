/*
 * Drives the main menu's panels, level pages, level buttons and exit buttons in a small world made
 * by hand. A test calls build(), runs a frame so the components can start, and then calls the
 * click handlers directly in place of pointer input. Tiles sit under a panel that is normally
 * closed at first, so open_levels() runs a further frame for those that have just become visible.
 * Results are read back from component fields, active flags, saved settings, the log and the
 * addresses handed to the opener. The name-parsing cases at the end call a static function and
 * need no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/level_button_detail.h"
#include "menus/level_panel_selectino.h"
#include "menus/loading_manager.h"
#include "menus/main_menu_ui.h"
#include "menus/on_facebook_click.h"
#include "menus/on_twitter_click.h"
#include "menus/on_youtube_click.h"
#include "menus/store_script.h"
#include "tests/menus/menus_test_world.h"
#include "tests/kit/param_name.h"

namespace {

// Scene 1 reduced to what the menu code touches: the main camera with Main_Menu_UI, the two
// panels, five pages holding the 50 named level buttons (each with its completed mark), and a
// loading controller standing in for the one the splash brings.
class MainMenuTest : public ::testing::Test {
protected:
    // Only creates and wires objects and runs no frame. Tests rely on that gap to change an
    // object's name before any component has started.
    void build() {
        eng::World& w = t.world();
        eng::Object& rig = w.create_object("Rig");
        controller = rig.add_component<Loading_Manager>();
        controller->Loading_Screen = &w.create_object("Loading_Screen");
        // Starts hidden, so finding it active later proves that a load was asked for.
        controller->Loading_Screen->set_active(false);

        eng::Object& camera = w.create_object("Main Camera");
        camera.set_tag("MainCamera");
        menu = camera.add_component<Main_Menu_UI>();
        menu->Panel_Main_Menu = &w.create_object("Panel_Main_Menu");
        eng::Object& selection = w.create_object("Panel_Level_Selection");
        menu->Panel_Level_Selection = &selection;
        pages = selection.add_component<Level_Panel_Selectino>();
        pages->T_Page = w.create_object("T_Page").add_component<eng::Text>();
        // Tiles are numbered across pages as p * 10 + k: page index 0 holds "1" to "10", and p = 4
        // with k = 10 gives "50". Buttons and details are appended together, so index i in either
        // list belongs to level i + 1.
        for (int p = 0; p < 5; ++p) {
            eng::Object& page =
                w.create_object("Page_" + std::to_string(p + 1), &selection.transform());
            pages->Panels.emplace_back(&page);
            for (int k = 1; k <= 10; ++k) {
                eng::Object& tile = w.create_object(std::to_string(p * 10 + k), &page.transform());
                auto* b = tile.add_component<eng::Button>();
                // Tiles 3, 6 and 9 of each page start switched off, 15 of the 50, so the check
                // over the whole list can't pass on untouched values.
                b->interactable = (k % 3 != 0);  // the menu must make every one interactable
                menu->Level_Buttons.emplace_back(b);
                auto* detail = tile.add_component<Level_Button_Detail>();
                detail->Completed_Mark = &w.create_object("Completed", &tile.transform());
                detail->Completed_Mark->set_active(false);
                details.push_back(detail);
            }
        }
    }
    // The level selection opened from the main panel, its visible buttons past their first frame.
    void open_levels() {
        // Harmless when the levels are already open, as in the store case of MenuEntry: the first
        // page must still be the one shown.
        menu->On_Play_Clicked();
        t.frames(1);
    }
    // Reads the object's own flag, not its parents', so a page can count as shown while the panel
    // around it is closed.
    bool shown(const eng::Handle<eng::Object>& o) const { return o->active_self(); }
    // Index of the one page shown, or -1 when not exactly one is.
    int page_shown() const {
        // The first active page stores its index and a second one turns it into -2, which no later
        // page can undo. With pages 0 and 2 active, found goes 0, then -2, and the result is -1.
        int found = -1;
        for (size_t i = 0; i < pages->Panels.size(); ++i)
            if (pages->Panels[i]->active_self()) found = found == -1 ? int(i) : -2;
        return found < 0 ? -1 : found;
    }

    MenusTestWorld t;
    Loading_Manager* controller = nullptr;
    Main_Menu_UI* menu = nullptr;
    Level_Panel_Selectino* pages = nullptr;
    // Indexed by level - 1, in the same order as the menu's Level_Buttons.
    std::vector<Level_Button_Detail*> details;
};

class MenuEntry : public MainMenuTest, public ::testing::WithParamInterface<bool> {};

// GetParam(): the store's play button asked for the level selection.
TEST_P(MenuEntry, OpensTheMainPanelUnlessTheStoreAskedForTheLevels) {
    bool request = GetParam();
    // The flag is static and outlives the fixture, so both cases write it; otherwise a value left
    // by an earlier test could decide the outcome. It has to be in place before the menu's first
    // frame.
    Store_Script::Level_Request = request;
    build();
    t.frames(1);
    EXPECT_EQ(shown(menu->Panel_Level_Selection), request);
    EXPECT_EQ(shown(menu->Panel_Main_Menu), !request);
    EXPECT_FALSE(Store_Script::Level_Request) << "the request is consumed";
    open_levels();
    EXPECT_EQ(page_shown(), 0);
}

INSTANTIATE_TEST_SUITE_P(FromTheStore, MenuEntry, ::testing::Bool());

TEST_F(MainMenuTest, EveryLevelButtonIsPlayableAndShowsWhetherItWasCompleted) {
    // Stored before the first frame, so the tiles find it when they start. With 7 played, level 7
    // carries the mark and level 8 doesn't.
    t.settings().set_int("Levels_Played", 7);
    build();
    t.frames(1);
    open_levels();
    for (size_t i = 0; i < menu->Level_Buttons.size(); ++i)
        EXPECT_TRUE(menu->Level_Buttons[i]->interactable) << "level " << i + 1;
    // The first page's buttons have had their first frame; level 8 is the first not completed.
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(details[level - 1]->Scene_Number, level);
        EXPECT_EQ(details[level - 1]->Completed_Mark->active_self(), level <= 7)
            << "level " << level;
    }
}

// The moves start from the first page, and the expected page is a zero-based index.
struct PageCase {
    const char* moves;  // 'n' next, 'p' previous
    int page;
};

std::string case_name(const PageCase& c) {
    return std::string("moves ") + c.moves;
}
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// PageCase; failures then print the moves instead of raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << case_name(c); }

class LevelPages : public MainMenuTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LevelPages, ArrowsWrapBetweenTheFirstAndTheFifthPage) {
    build();
    t.frames(1);
    open_levels();
    for (const char* m = GetParam().moves; *m; ++m)
        *m == 'n' ? pages->Next_Panel() : pages->Previous_Panel();
    // The index, the active page and the label must agree after the moves. The label counts from
    // one, so index 4 reads "Page 5 / 5".
    EXPECT_EQ(pages->Current_Panel, GetParam().page);
    EXPECT_EQ(page_shown(), GetParam().page);
    EXPECT_EQ(pages->T_Page->text, "Page " + std::to_string(GetParam().page + 1) + " / 5");
}

// "p" wraps 0 to 4 and "nnnnn" comes round to 0. "ppn" goes 0, 4, 3, 4, which shows that stepping
// back still works after a wrap.
INSTANTIATE_TEST_SUITE_P(Moves, LevelPages,
                         ::testing::Values(PageCase{"", 0}, PageCase{"p", 4}, PageCase{"nnnn", 4},
                                           PageCase{"nnnnn", 0}, PageCase{"nnp", 1},
                                           PageCase{"ppn", 4}),
                         kit::named_by<PageCase>(&case_name));

TEST_F(MainMenuTest, LeavingTheLevelsAndComingBackKeepsThePage) {
    build();
    t.frames(1);
    open_levels();
    pages->Next_Panel();
    pages->Next_Panel();
    menu->On_Main_Menu_Clicked();
    EXPECT_FALSE(shown(menu->Panel_Level_Selection));
    EXPECT_TRUE(shown(menu->Panel_Main_Menu));
    t.frames(2);
    // Called directly rather than through open_levels(), so the page is checked before another
    // frame could correct it. Two steps forward left index 2, and reopening must not reset it.
    menu->On_Play_Clicked();
    EXPECT_EQ(page_shown(), 2);
}

TEST_F(MainMenuTest, ClickOnLevelFiftyRecordsItAndAsksForTheCourseScene) {
    build();
    t.frames(1);
    open_levels();
    // One step back from the first page wraps to the last, which holds tiles 41 to 50; details[49]
    // is the tile named "50".
    pages->Previous_Panel();  // page 5: its buttons get their first frame
    t.frames(1);
    details[49]->OnPointerClick();
    EXPECT_EQ(t.saved_int("Selected_Level", 0), 50) << "saved at once";
    EXPECT_EQ(controller->LvlToLoad, 3);
    EXPECT_TRUE(controller->isGameScene);
    EXPECT_TRUE(controller->Loading_Screen->active_self());
}

TEST_F(MainMenuTest, AButtonThatIsNotInteractableStartsNothing) {
    build();
    t.frames(1);
    open_levels();
    // Switched off only after the menu has run, because the menu switches the level buttons on and
    // would undo an earlier change. The click then goes straight to the handler, so the handler
    // itself has to respect the flag.
    menu->Level_Buttons[4]->interactable = false;
    details[4]->OnPointerClick();
    EXPECT_EQ(t.saved_int("Selected_Level", 0), 0);
    EXPECT_FALSE(controller->Loading_Screen->active_self());
}

TEST_F(MainMenuTest, StoreQuitAndTheStudioPages) {
    build();
    t.frames(1);
    menu->On_Store_Clicked();
    EXPECT_EQ(controller->LvlToLoad, 2);
    EXPECT_FALSE(controller->isGameScene);
    // Checked before the exit click, so the request seen afterwards can only come from that click.
    EXPECT_FALSE(t.services.quit_requested());
    menu->On_Exit_Clicked();
    EXPECT_TRUE(t.services.quit_requested());

    // The three link components are clicked without a frame in between, so their handlers may not
    // depend on having started.
    eng::Object& links = t.world().create_object("Links");
    menu->On_More_Games_Clicked();
    links.add_component<On_Facebook_Click>()->OnPointerClick();
    links.add_component<On_Twitter_Click>()->OnPointerClick();
    links.add_component<On_Youtube_Click>()->OnPointerClick();
    // The openers run side by side, so their lines come in any order.
    std::vector<std::string> opened = t.opened();
    std::vector<std::string> expected{
        external_links::More_Games.default_address, external_links::Facebook.default_address,
        external_links::Twitter.default_address, external_links::Youtube.default_address};
    std::sort(opened.begin(), opened.end());
    std::sort(expected.begin(), expected.end());
    // Comparing whole sorted lists also catches an address opened twice or an extra one.
    EXPECT_EQ(opened, expected);
}

// An expected number of 0 means that the name is not a level.
struct NameCase {
    const char* name;
    int number;
};

std::string case_name(const NameCase& c) {
    return c.name;
}
void PrintTo(const NameCase& c, std::ostream* os) { *os << case_name(c); }

class LevelButtonNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(LevelButtonNames, OnlyADecimalLevelNumberNamesALevel) {
    EXPECT_EQ(Level_Button_Detail::level_number(GetParam().name), GetParam().number);
}

// A leading zero is accepted, so "07" is 7, while a leading space, a sign or trailing letters give
// 0. "51" is just past the last level, and the eleven-digit name exceeds a 32-bit int, so it must
// be refused rather than wrapped into range.
INSTANTIATE_TEST_SUITE_P(Names, LevelButtonNames,
                         ::testing::Values(NameCase{"1", 1}, NameCase{"50", 50}, NameCase{"07", 7},
                                           NameCase{"0", 0}, NameCase{"51", 0}, NameCase{"-3", 0},
                                           NameCase{"12a", 0}, NameCase{" 5", 0}, NameCase{"", 0},
                                           NameCase{"99999999999", 0}),
                         kit::named_by<NameCase>(&case_name));

TEST_F(MainMenuTest, AButtonWhoseNameIsNoLevelSaysSoAndStartsNothing) {
    build();
    // Renamed between build() and the first frame, since the number is taken from the name when
    // the button starts. Scene_Number stays 0, and a click on such a button must not start a load.
    details[0]->object().set_name("Level One");
    t.frames(1);
    open_levels();
    EXPECT_EQ(details[0]->Scene_Number, 0);
    EXPECT_TRUE(
        t.logged("error: Level_Button_Detail on 'Level One': the object's name must be a level "
                 "number from 1 to 50"));
    details[0]->OnPointerClick();
    EXPECT_FALSE(controller->Loading_Screen->active_self());
}

}  // namespace
