#include "menus/loading_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/scene/object.h"
#include "game_core/scene_flow.h"
#include "gameplay/ui_manager.h"
#include "menus/go_to_main_menu.h"
#include "menus/never_sleep_script.h"
#include "menus/show_ad.h"
#include "tests/menus/menus_test_world.h"

namespace {

// The splash carries the controller on a surviving object with its three screens; the course
// scene holds two courses, only the second active, each with its walkthrough controller whose
// canvas shows while the walkthrough runs.
const char* kSplash = R"([
  {"id": 1, "name": "Rig", "components": [
    {"type": "DontDestroy_OnLOad"},
    {"type": "Loading_Manager", "fields": {"Loading_Screen": {"object": 2}, "Black_Screen": {"object": 3},
                                           "Button_Screen": {"object": 4}}}],
   "children": [{"id": 2, "name": "Loading_Screen"}, {"id": 3, "name": "Black_Screen", "active": false},
                {"id": 4, "name": "Button_Screen", "active": false}]}])";
const char* kMenu = R"([{"id": 1, "name": "Menu"}])";
const char* kStore = R"([{"id": 1, "name": "Store"}])";
const char* kCourse = R"([
  {"id": 1, "name": "Course_1", "active": false, "children": [
    {"id": 2, "name": "Rig 1", "components": [
      {"type": "Check_Cam_Path", "fields": {"Instantiated_Canvas": {"object": 3}}}]}]},
  {"id": 3, "name": "Walkthrough Canvas 1", "active": false},
  {"id": 4, "name": "Course_2", "children": [
    {"id": 5, "name": "Rig 2", "components": [
      {"type": "Check_Cam_Path", "fields": {"Instantiated_Canvas": {"object": 6}}}]}]},
  {"id": 6, "name": "Walkthrough Canvas 2", "active": false}])";

class LoadingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.set_scenes({kSplash, kMenu, kStore, kCourse});
        ASSERT_TRUE(t.world().scenes().load_now(0));
        t.frames(1);
        lm = t.world().find_first_component<Loading_Manager>();
        ASSERT_NE(lm, nullptr);
    }
    // Shown flags of Loading_Screen, Button_Screen and Black_Screen, as "LBK" with '-' for hidden.
    std::string screens() const {
        std::string s;
        s += lm->Loading_Screen->active_self() ? 'L' : '-';
        s += lm->Button_Screen->active_self() ? 'B' : '-';
        s += lm->Black_Screen->active_self() ? 'K' : '-';
        return s;
    }
    bool shown(const char* name) const {
        eng::Object* o = t.world().find(name);
        return o && o->active_in_hierarchy();
    }
    // Frames until the scene manager has no load left to do, at most `seconds` worth.
    void settle(float seconds = 2.0f) { t.simulate(seconds); }

    MenusTestWorld t;
    Loading_Manager* lm = nullptr;
};

// The controller's three screens at each moment of the road from the splash to a course, a
// restart of it and the way back to the menu; the controller itself is the same throughout.
TEST_F(LoadingManagerTest, ScreensFollowEveryMomentOfTheRoad) {
    eng::Handle<Loading_Manager> controller(lm);
    EXPECT_EQ(screens(), "---") << "after the splash's first frame";

    lm->Load_Level(3, 0.1f, true);
    EXPECT_EQ(screens(), "L--") << "request";
    settle();
    ASSERT_EQ(t.world().scenes().active_scene(), 3);
    EXPECT_EQ(screens(), "LB-") << "course scene loaded";
    EXPECT_FALSE(shown("Walkthrough Canvas 2")) << "the walkthrough waits for the tap";

    lm->Show_Ad_Now();
    EXPECT_EQ(screens(), "---") << "tap";
    EXPECT_TRUE(shown("Walkthrough Canvas 2")) << "the active course's walkthrough runs";
    EXPECT_FALSE(shown("Walkthrough Canvas 1"));

    // Restart: the same gate again, with a fresh course scene and its walkthrough waiting.
    lm->Load_Level(t.world().scenes().active_scene(), 0.1f, true);
    EXPECT_EQ(screens(), "L--");
    settle();
    EXPECT_EQ(screens(), "LB-");
    EXPECT_FALSE(shown("Walkthrough Canvas 2"));
    lm->Show_Ad_Now();
    EXPECT_TRUE(shown("Walkthrough Canvas 2"));

    lm->Load_Level(1, 0.1f, false);
    settle();
    EXPECT_EQ(t.world().scenes().active_scene(), 1);
    EXPECT_EQ(screens(), "---") << "menu loaded";
    EXPECT_EQ(controller.get(), lm) << "the controller survives every change";
}

// Each pending request fires, and each loads the index asked for last, because the load reads
// LvlToLoad when it starts.
TEST_F(LoadingManagerTest, TwoRequestsWithinTheDelayBothLoadTheLatestIndex) {
    lm->Load_Level(2, 0.1f, false);
    lm->Load_Level(1, 0.1f, false);
    int loads_of_menu = 0;
    eng::Handle<eng::Object> menu;
    for (int frame = 0; frame < 120; ++frame) {
        t.frames(1);
        EXPECT_NE(t.world().scenes().active_scene(), 2) << "frame " << frame;
        eng::Object* now = t.world().find("Menu");
        if (now && menu.get() != now) {
            ++loads_of_menu;
            menu = now;
        }
    }
    EXPECT_EQ(loads_of_menu, 2);
}

// Delayed calls stop with time: a request at time scale 0 waits until time runs again.
TEST_F(LoadingManagerTest, RequestAtTimeScaleZeroWaitsForTimeToRun) {
    t.world().time().time_scale = 0.0f;
    lm->Load_Level(1, 0.1f, false);
    t.simulate(3.0f);
    EXPECT_EQ(t.world().scenes().active_scene(), 0);
    EXPECT_EQ(screens(), "L--");
    t.world().time().time_scale = 1.0f;
    settle();
    EXPECT_EQ(t.world().scenes().active_scene(), 1);
}

// While the load is not done, each frame logs its progress fraction; the lines stop once done.
TEST_F(LoadingManagerTest, ProgressIsLoggedEachFrameUntilTheLoadIsDone) {
    lm->Load_Level(2, 0.0f, false);
    std::vector<float> fractions;
    int frames_loading = 0;
    while (t.world().scenes().active_scene() != 2 && frames_loading < 60) {
        size_t before = t.log().lines().size();
        t.frames(1);
        ++frames_loading;
        ASSERT_EQ(t.log().lines().size(), before + (t.world().scenes().active_scene() == 2 ? 0 : 1))
            << "frame " << frames_loading;
        if (t.world().scenes().active_scene() != 2)
            fractions.push_back(std::stof(t.log().lines().back()));
    }
    ASSERT_GE(fractions.size(), 3u);
    EXPECT_EQ(fractions.front(), 0.0f);
    for (size_t i = 1; i < fractions.size(); ++i) {
        EXPECT_GE(fractions[i], fractions[i - 1]);
        EXPECT_LT(fractions[i], 1.0f);
    }
    size_t after = t.log().lines().size();
    t.frames(5);
    EXPECT_EQ(t.log().lines().size(), after);
}

// A scene that cannot be loaded leaves the player in the current scene, not behind a cover.
TEST_F(LoadingManagerTest, FailedLoadLiftsTheCoversAndKeepsTheScene) {
    lm->Load_Level(7, 0.1f, true);
    settle();
    EXPECT_EQ(t.world().scenes().active_scene(), 0);
    EXPECT_EQ(screens(), "---");
    EXPECT_TRUE(t.logged(
        "warning: Loading_Manager: scene 7 could not be loaded; staying in the current scene"));
    EXPECT_EQ(t.world().content_error_count(), 1u);
}

TEST_F(LoadingManagerTest, SplashHandsOverToTheMenuAfterItsLoadingTime) {
    t.world().create_object("Splash").add_component<GoToMainMenu>()->Loading_Time = 0.5f;
    lm->Button_Screen->set_active(true);
    t.simulate(0.4f);
    EXPECT_EQ(t.world().scenes().active_scene(), 0);
    t.simulate(0.2f);
    EXPECT_EQ(t.world().scenes().active_scene(), 1);
    EXPECT_EQ(screens(), "---") << "the blocking load passes the after-load step too";
}

// The level's interface cannot name the controller (menus/ builds on gameplay/): its ways out
// reach it through the scene flow seam, with the loading screen, not by the direct fallback.
TEST_F(LoadingManagerTest, TheLevelsWaysOutReachTheController) {
    auto* level = t.world().create_object("Cam_UI").add_component<UI_Manager>();
    level->On_Click_Store();
    EXPECT_EQ(lm->LvlToLoad, 2);
    EXPECT_EQ(screens(), "L--");
    settle();
    EXPECT_EQ(t.world().scenes().active_scene(), 2);
    EXPECT_FALSE(t.logged(
        "warning: no Loading_Manager in this run (it comes with the splash): loading scene 2 "
        "directly"));
}

TEST(LoadingManagerRequest, WithoutAControllerTheSceneLoadsDirectly) {
    MenusTestWorld t;
    t.set_scenes({kMenu, kStore});
    ASSERT_TRUE(t.world().scenes().load_now(0));
    game_core::SceneFlow::request(t.world(), 1, 0.1f, false);
    t.frames(1);
    EXPECT_EQ(t.world().scenes().active_scene(), 1);
    EXPECT_TRUE(
        t.logged("warning: no Loading_Manager in this run (it comes with the splash): loading "
                 "scene 1 directly"));
}

TEST(NeverSleepScript, OneInstanceKeepsTheScreenOnForTheRun) {
    MenusTestWorld t;
    const char* guarded =
        R"([{"id": 1, "name": "Guard", "components": [{"type": "NeverSleepScript"}]}])";
    t.set_scenes({guarded, kMenu});
    ASSERT_TRUE(t.world().scenes().load_now(0));
    t.frames(1);
    EXPECT_TRUE(t.services.screen_never_sleeps());
    NeverSleepScript* first = NeverSleepScript::instance.get();
    ASSERT_NE(first, nullptr);

    for (int scene : {1, 0, 0}) {
        t.world().scenes().load(scene);
        t.frames(2);
        EXPECT_EQ(NeverSleepScript::instance.get(), first) << "after entering scene " << scene;
        EXPECT_EQ(t.world().find_all_components<NeverSleepScript>(true).size(), 1u);
    }
    EXPECT_TRUE(t.services.screen_never_sleeps());
}

TEST(Show_Ad, CoversTheScreenForHalfASecondThenRestoresTime) {
    MenusTestWorld t;
    eng::Object& cover = t.world().create_object("Black");
    cover.set_active(false);
    t.world().time().time_scale = 0.5f;  // 0.5 s of scaled time is 1 s of frames
    eng::Object& holder = t.world().create_object("Ad Holder");
    holder.set_active(false);
    auto* shown_ad = holder.add_component<Show_Ad>();
    shown_ad->black_panel = &cover;
    holder.set_active(true);  // an inactive object's components are created on activation
    EXPECT_TRUE(cover.active_self());
    t.simulate(0.9f);
    EXPECT_TRUE(cover.active_self());
    t.simulate(0.2f);
    EXPECT_FALSE(cover.active_self());
    EXPECT_EQ(t.world().time().time_scale, 1.0f);
}

}  // namespace
