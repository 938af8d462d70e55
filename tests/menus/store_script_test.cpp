/*
 * Checks the store screen's script by building a small scene in code, running one frame and then
 * calling the button handlers directly. Each fixture test first writes the stored values it needs,
 * then calls build, then runs a frame, and only after that reads the script's fields, labels and
 * active objects. Persistence is checked through the test world's settings, and the way out of the
 * store through the loading controller's fields and a static request flag. The last part covers
 * the progress reset and a preview with too few material slots.
 */
#include "menus/store_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "menus/loading_manager.h"
#include "tests/kit/param_name.h"
#include "tests/menus/menus_test_world.h"

namespace {

// Scene 2 reduced to what Store_Script touches: the ball models, labels, the two select
// buttons, its loading cover, the theme preview with three material slots of its own origin,
// and a loading controller standing in for the splash's.
class StoreTest : public ::testing::Test {
protected:
    // Call this after the stored values are set and before the first frame, since the tests expect
    // the screen to reflect those values one frame later. The ball count is a parameter so that
    // paging can be tried on lists of other lengths.
    void build(int balls = 7) {
        eng::World& w = t.world();
        eng::Object& rig = w.create_object("Rig");
        controller = rig.add_component<Loading_Manager>();
        controller->Loading_Screen = &w.create_object("Controller Loading_Screen");

        eng::Object& camera = w.create_object("Main Camera");
        camera.set_tag("MainCamera");
        store = camera.add_component<Store_Script>();
        for (int i = 0; i < balls; ++i)
            store->Balls.emplace_back(&w.create_object("Ball_" + std::to_string(i + 1)));
        // Each label gets an object of its own, and the handle to its text component is what the
        // script's field takes.
        auto text = [&](const char* name) {
            return eng::Handle<eng::Text>(w.create_object(name).add_component<eng::Text>());
        };
        store->T_You_Have = text("T_You_Have");
        store->T_Ball_Label = text("T_Ball_Label");
        store->T_Track_Label = text("T_Track_Label");
        store->Button_Select = &w.create_object("Button_Select");
        store->Button_Track_Select = &w.create_object("Button_Track_Select");
        store->Loading_Screen = &w.create_object("Loading_Screen");
        // T1 names are theme 0 and T2 names theme 1. In each pair the first goes to preview slot 0
        // and the second to slot 2.
        store->T1_1.name = "grass";
        store->T1_2.name = "wall_wood";
        store->T2_1.name = "turf_clay";
        store->T2_2.name = "wall_stone";
        preview = w.create_object("Track_Obj").add_component<eng::MeshRenderer>();
        // The slots start with names that belong to neither theme, so a theme name read back later
        // proves that the script put it there.
        for (const char* texture : {"course grass", "trim", "course wood"}) {
            auto m = std::make_shared<eng::Material>();
            m->main_texture.name = texture;
            shared.push_back(m);
        }
        preview->set_shared_materials(shared);
        store->Track_Obj = preview;
    }
    // Returns the index of the one active ball, -1 when none is active and -2 when several are.
    // Once -2 is reached it stays, so a script that forgets to hide the previous ball cannot pass
    // as showing one.
    int shown_ball() const {
        int found = -1;
        for (size_t i = 0; i < store->Balls.size(); ++i)
            if (store->Balls[i]->active_self()) found = found == -1 ? int(i) : -2;
        return found;
    }
    // The preview's slot 0 and slot 2 textures.
    std::string preview_textures() const {
        const auto& m = preview->shared_materials();
        return m[0]->main_texture.name + "+" + m[2]->main_texture.name;
    }
    bool shown(const eng::Handle<eng::Object>& o) const { return o->active_self(); }

    // Owns the world that holds the objects behind the raw pointers below, so those are valid only
    // while it lives.
    MenusTestWorld t;
    Loading_Manager* controller = nullptr;
    Store_Script* store = nullptr;
    eng::MeshRenderer* preview = nullptr;
    // The same material objects that were handed to the preview, kept so a test can tell whether a
    // theme swap wrote into them.
    std::vector<std::shared_ptr<eng::Material>> shared;
};

TEST_F(StoreTest, NothingStoredOpensOnBallOneAndThemeZeroBothChosen) {
    build();
    t.frames(1);
    EXPECT_EQ(store->Current_Ball, 0);
    EXPECT_EQ(store->Selected_Ball, 1);
    EXPECT_EQ(shown_ball(), 0);
    EXPECT_FALSE(shown(store->Button_Select));
    EXPECT_EQ(store->T_Ball_Label->text, "Selected");
    EXPECT_EQ(store->Current_Track, 0);
    EXPECT_EQ(store->Selected_Track, 0);
    EXPECT_FALSE(shown(store->Button_Track_Select));
    EXPECT_EQ(store->T_Track_Label->text, "Selected");
    EXPECT_FALSE(shown(store->Loading_Screen));
    EXPECT_EQ(store->T_You_Have->text, "You have 0 Credits");
}

// The stored ball number counts from 1 while the list counts from 0, so a stored 5 shows index 4.
// The theme is stored as its index, so 1 is the second theme.
TEST_F(StoreTest, OpensOnTheStoredChoicesAndShowsTheChosenTheme) {
    t.settings().set_int("Selected_Ball", 5);
    t.settings().set_int("Selected_Track", 1);
    t.settings().set_int("Credits", 350);
    build();
    t.frames(1);
    EXPECT_EQ(shown_ball(), 4);
    EXPECT_EQ(store->T_Ball_Label->text, "Selected");
    EXPECT_EQ(store->Current_Track, 1);
    EXPECT_EQ(preview_textures(), "turf_clay+wall_stone");
    EXPECT_EQ(store->T_You_Have->text, "You have 350 Credits");
}

struct PagingCase {
    int balls;
    const char* moves;  // 'n' next, 'p' previous
    int shown;
};

std::string case_name(const PagingCase& c) {
    return std::to_string(c.balls) + " balls moves " + c.moves;
}
// GoogleTest finds this by argument lookup and prints the readable name in failures instead of the
// raw bytes.
void PrintTo(const PagingCase& c, std::ostream* os) {
    *os << case_name(c);
}

class BallPaging : public StoreTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(BallPaging, WrapsAtTheEndsOfTheBallList) {
    build(GetParam().balls);
    t.frames(1);
    for (const char* m = GetParam().moves; *m; ++m)
        *m == 'n' ? store->On_Click_Next() : store->On_Click_Previous();
    EXPECT_EQ(store->Current_Ball, GetParam().shown);
    EXPECT_EQ(shown_ball(), GetParam().shown);
    // Nothing is stored here, so ball number 1, index 0, is the chosen one, and only there is the
    // select button hidden.
    bool chosen = GetParam().shown == 0;
    EXPECT_EQ(shown(store->Button_Select), !chosen);
    EXPECT_EQ(store->T_Ball_Label->text, chosen ? "Selected" : "");
}

// From index 0, one step back in seven balls lands on 6, and seven steps forward return to 0. The
// three-ball cases wrap at 2, which shows that the limit comes from the list and not from a fixed
// seven.
INSTANTIATE_TEST_SUITE_P(Moves, BallPaging,
                         ::testing::Values(PagingCase{7, "p", 6}, PagingCase{7, "nnnnnn", 6},
                                           PagingCase{7, "nnnnnnn", 0}, PagingCase{7, "npn", 1},
                                           PagingCase{3, "nnn", 0}, PagingCase{3, "p", 2}),
                         kit::named_by<PagingCase>(&case_name));

TEST_F(StoreTest, ChoosingABallWritesItAtOnceAndPagingWritesNothing) {
    build();
    t.frames(1);
    // Four steps from index 0 reach index 4, which is saved below as ball number 5.
    for (int i = 0; i < 4; ++i) store->On_Click_Next();
    EXPECT_EQ(t.saved_int("Selected_Ball", 0), 0) << "paging alone writes nothing";
    store->On_Click_Select();
    EXPECT_TRUE(t.logged("On Click Select"));
    EXPECT_EQ(store->Selected_Ball, 5);
    EXPECT_EQ(t.saved_int("Selected_Ball", 0), 5);
    EXPECT_FALSE(shown(store->Button_Select));
    EXPECT_EQ(store->T_Ball_Label->text, "Selected");
    store->On_Click_Next();
    EXPECT_TRUE(shown(store->Button_Select));
    EXPECT_EQ(store->T_Ball_Label->text, "");
}

TEST_F(StoreTest, TwoSwapsBringBackTheThemeOnThePreviewsOwnMaterials) {
    build();
    t.frames(1);
    EXPECT_EQ(preview_textures(), "grass+wall_wood");
    store->Swap_Track();
    EXPECT_EQ(store->Current_Track, 1);
    EXPECT_EQ(preview_textures(), "turf_clay+wall_stone");
    EXPECT_TRUE(shown(store->Button_Track_Select));
    EXPECT_EQ(store->T_Track_Label->text, "");
    store->Swap_Track();
    EXPECT_EQ(store->Current_Track, 0);
    EXPECT_EQ(preview_textures(), "grass+wall_wood");
    EXPECT_FALSE(shown(store->Button_Track_Select));
    EXPECT_EQ(store->T_Track_Label->text, "Selected");
    EXPECT_EQ(preview->shared_materials()[1]->main_texture.name, "trim") << "slot 1 keeps its own";
    // The swaps must leave these materials untouched, because other renderers can hold the same
    // objects and would change their look too.
    EXPECT_EQ(shared[0]->main_texture.name, "course grass")
        << "materials shared with the courses stay";
    EXPECT_EQ(shared[2]->main_texture.name, "course wood");
}

TEST_F(StoreTest, ThemeChoiceIsWrittenOnlyWhenChosen) {
    build();
    t.frames(1);
    store->Swap_Track();
    store->Select_Track();
    EXPECT_EQ(t.saved_int("Selected_Track", -1), 1);
    EXPECT_FALSE(shown(store->Button_Track_Select));
    // Goes back to theme 0 without choosing it, so a write on leaving would turn the saved 1 into
    // 0.
    store->Swap_Track();
    store->On_Click_Main_Menu();
    t.simulate(0.5f);
    EXPECT_EQ(t.saved_int("Selected_Track", -1), 1)
        << "leaving without choosing keeps the earlier choice";
}

class StoreExit : public StoreTest, public ::testing::WithParamInterface<bool> {};

// GetParam(): the play button, else the main-menu button.
TEST_P(StoreExit, AsksTheMenuForItsLevelsOrItsMainPanel) {
    bool play = GetParam();
    // Starts from the opposite of the expected value, so the check passes only if the click itself
    // wrote the flag.
    Store_Script::Level_Request = !play;
    build();
    t.frames(1);
    play ? store->On_Click_Play() : store->On_Click_Main_Menu();
    EXPECT_EQ(Store_Script::Level_Request, play);
    EXPECT_TRUE(shown(store->Loading_Screen));
    // Both buttons load the same scene, so the flag alone tells the menu which panel is wanted.
    EXPECT_EQ(controller->LvlToLoad, 1);
    EXPECT_FALSE(controller->isGameScene);
    // The flag is static and outlives the fixture, so it is put back for the tests that follow.
    Store_Script::Level_Request = false;
}

INSTANTIATE_TEST_SUITE_P(PlayOrMenu, StoreExit, ::testing::Bool());

TEST_F(StoreTest, CreditsLineFollowsTheBalanceFromTheNextFrame) {
    t.settings().set_int("Credits", 40);
    build();
    t.frames(1);
    store->grant_credits(200);  // a rewarded video finished in the store
    // Granting does not touch the label; the next frame rewrites it from the balance, 40 + 200 =
    // 240.
    EXPECT_EQ(store->T_You_Have->text, "You have 40 Credits");
    t.frames(1);
    EXPECT_EQ(store->T_You_Have->text, "You have 240 Credits");
}

// The game is never the development editor: the switch is cleared and nothing is reset.
TEST_F(StoreTest, ProgressResetSwitchDoesNothingOutsideTheEditor) {
    // Checked at compile time, so a build with the constant turned on stops here.
    static_assert(!Store_Script::kDevelopmentEditor);
    t.settings().set_int("Credits", 500);
    t.settings().set_int("Levels_Played", 12);
    t.settings().set_int("Selected_Ball", 3);
    build();
    store->Do_Rest = true;
    t.frames(1);
    EXPECT_FALSE(store->Do_Rest);
    EXPECT_EQ(t.settings().get_int("Credits", 0), 500);
    EXPECT_EQ(t.settings().get_int("Levels_Played", 0), 12);
    EXPECT_EQ(store->Selected_Ball, 3);
}

TEST(StoreScriptReset, ClearsProgressAndLeavesTheOtherKeys) {
    MenusTestWorld t;
    // Only the first entry names std::pair; the loop deduces its element type from it and the
    // other braces convert to that type.
    for (auto [key, value] : {std::pair{"Credits", 500},
                              {"Levels_Played", 12},
                              {"Selected_Ball", 3},
                              {"Selected_Level", 9},
                              {"Selected_Track", 1},
                              {"Audio_Status", 0}})
        t.settings().set_int(key, value);
    Store_Script::reset_progress(t.settings());
    // The ball goes back to 1, not 0, because its numbers start at 1. The fallback of -1 below
    // matches no expected value, so a missing key cannot pass for a stored 0.
    for (auto [key, value] : {std::pair{"Credits", 0},
                              {"Levels_Played", 0},
                              {"Selected_Ball", 1},
                              {"Selected_Level", 9},
                              {"Selected_Track", 1},
                              {"Audio_Status", 0}})
        EXPECT_EQ(t.saved_int(key, -1), value) << key;
}

// The theme index still advances when the textures cannot be shown; the shortage is only logged,
// along with the slot count found.
TEST_F(StoreTest, APreviewWithTooFewSlotsIsReportedNotIndexed) {
    build();
    preview->set_shared_material(shared[0]);
    t.frames(1);
    store->Swap_Track();
    EXPECT_EQ(store->Current_Track, 1);
    EXPECT_TRUE(t.logged(
        "warning: Store_Script: Track_Obj needs three material slots to show a theme, it has 1"));
}

}  // namespace
