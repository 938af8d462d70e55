// Exactly one course is on after any road through the menus: level N, Next, level N + 1 with a
// rewarded video watched, the completed panel's Menu, then level M, by taps on the real buttons
// of the real scenes, as a player goes. A course scene that kept courses of an earlier visit, or
// turned on more than the chosen one, would show crossing lanes around the level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "app/game_systems.h"
#include "engine/automation/exit_code.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/platform/engine.h"
#include "engine/platform/headless_driver.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_query.h"
#include "gameplay/track_data.h"
#include "gameplay/ui_manager.h"
#include "menus/level_panel_selectino.h"
#include "services/ad_test.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Player {
public:
    Player()
        : data_(std::filesystem::temp_directory_path() / ("mg-route-" + std::to_string(getpid()))) {
        engine_.log().set_echo(false);
        add_game_systems(engine_, true);
    }
    ~Player() { std::filesystem::remove_all(data_); }
    bool start() {
        std::filesystem::remove_all(data_);
        return engine_.start({MG_ASSETS_DIR, data_, 1, 0});
    }
    eng::World& world() { return engine_.world(); }

    bool wait_for(const std::function<bool()>& done, double seconds) {
        for (long f = 0; f < long(seconds / kFrame); ++f) {
            if (done()) return true;
            engine_.step(kFrame);
        }
        return done();
    }
    bool run(const std::string& line) {
        eng::Script script;
        std::string error;
        if (!eng::parse_script(line + "\n", "route", script, error)) return false;
        eng::ScriptHooks hooks;
        add_interface_hooks(hooks);
        eng::ScriptRunner runner(std::move(script), world(), std::move(hooks), kFrame);
        return eng::HeadlessDriver().run(engine_, &runner, kFrame, std::nullopt) == eng::kExitDone;
    }
    bool tap(const std::string& name) {
        return wait_for([&] { return on_screen(name); }, 30) && run("click " + name);
    }
    bool on_screen(const std::string& name) {
        return eng::interface_screen_center(world(), name).has_value();
    }
    // From the main menu (or the level pages, where a way back from a course lands) to level
    // `level`'s tap screen.
    bool open_level(int level) {
        wait_for([&] { return on_screen("Button_Play") || on_screen("Button_Next_Page"); }, 30);
        if (!on_screen("Button_Next_Page") && !tap("Button_Play")) return false;
        Level_Panel_Selectino* pages = nullptr;
        wait_for([&] { return (pages = world().find_first_component<Level_Panel_Selectino>()); },
                 10);
        if (!pages) return false;
        const int page = (level - 1) / 10, count = Level_Panel_Selectino::kLastPanel + 1;
        for (int turns = 0; pages->Current_Panel != page && turns < count; ++turns)
            if (!tap("Button_Next_Page")) return false;
        return tap(std::to_string(level));
    }
    // Through the tap screen and past the flight to play; the first-run hint is sent away.
    bool play() {
        if (!tap("Button_Screen") || !run("key Escape") || !run("wait 2.5")) return false;
        return !on_screen("Button_Hint_OK") || tap("Button_Hint_OK");
    }
    std::string last_lines() {
        std::string out;
        const auto& lines = engine_.log().lines();
        for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
            out += lines[i] + "\n";
        return out;
    }
    int courses_on() { return int(world().find_all_components<Track_Data>().size()); }

private:
    std::filesystem::path data_;
    eng::Engine engine_;
};

// Level N, Next, then on level N + 1 in play a video watched to its end (the time scale 0 while
// it plays), and the pause panel's Menu leads to level M: the road of the report that once
// showed other courses around level M.
TEST(MenuRouteSweep, ExactlyOneCourseIsOnAfterAVideoInPlayAndThePauseMenu) {
    struct Road {
        int n, m;
    };
    const Road roads[] = {{1, 5}, {3, 5}, {7, 30}, {19, 4}, {44, 11}};
    Player p;
    ASSERT_TRUE(p.start());
    std::ostringstream faults;
    for (const Road& r : roads) {
        SCOPED_TRACE("level " + std::to_string(r.n) + " > Next > video > Menu > level " +
                     std::to_string(r.m));
        ASSERT_TRUE(p.open_level(r.n));
        ASSERT_TRUE(p.play());
        ASSERT_TRUE(p.run("key Space"));
        ASSERT_TRUE(p.tap("Button_Next"));
        ASSERT_TRUE(p.play());
        auto* offer = p.world().find_first_component<Ad_Test>();
        ASSERT_TRUE(offer);
        ASSERT_TRUE(p.wait_for([&] { return offer->IsVideoReady; }, 10));
        ASSERT_TRUE(p.run("call Ad_Test.Show_Ad_For_Shots"));
        ASSERT_TRUE(p.run("wait-until \"video rewardedVideo: finished\" 20")) << p.last_lines();
        ASSERT_TRUE(p.tap("Panel_Success_Shots_OK"));
        ASSERT_TRUE(p.tap("Button_Pause"));
        ASSERT_TRUE(p.tap("Button_Menu_Pause"));
        ASSERT_TRUE(p.open_level(r.m));
        ASSERT_TRUE(p.play());
        if (const int on = p.courses_on(); on != 1)
            faults << "\n  " << r.n << " > Next > video > Menu > " << r.m << ": " << on
                   << " courses on";
        ASSERT_TRUE(p.tap("Button_Pause"));
        ASSERT_TRUE(p.tap("Button_Menu_Pause"));
    }
    EXPECT_EQ(faults.str(), "");
}

TEST(MenuRouteSweep, ExactlyOneCourseIsOnAfterEveryRoad) {
    struct Road {
        int n, m;
    };
    const Road roads[] = {{1, 5},  {1, 1},   {2, 1},  {5, 12},  {9, 10},
                          {12, 5}, {23, 50}, {34, 2}, {47, 23}, {49, 1}};
    Player p;
    ASSERT_TRUE(p.start());
    std::ostringstream faults;
    for (const Road& r : roads) {
        SCOPED_TRACE("level " + std::to_string(r.n) + " > Next > Menu > level " +
                     std::to_string(r.m));
        ASSERT_TRUE(p.open_level(r.n));
        ASSERT_TRUE(p.play());
        if (p.courses_on() != 1) faults << "\n  level " << r.n << ": " << p.courses_on();
        ASSERT_TRUE(p.run("key Space"));  // the level completed
        ASSERT_TRUE(p.tap("Button_Next"));
        ASSERT_TRUE(p.play());
        if (p.courses_on() != 1) faults << "\n  level " << r.n + 1 << ": " << p.courses_on();
        // A video watched to its end, the time scale 0 while it plays.
        auto* offer = p.world().find_first_component<Ad_Test>();
        ASSERT_TRUE(offer);
        ASSERT_TRUE(p.wait_for([&] { return offer->IsVideoReady; }, 10));
        ASSERT_TRUE(p.run("call Ad_Test.Show_Ad_For_Shots"));
        ASSERT_TRUE(p.run("wait-until \"video rewardedVideo: finished\" 20"));
        ASSERT_TRUE(p.tap("Panel_Success_Shots_OK"));
        ASSERT_TRUE(p.run("key Space"));
        ASSERT_TRUE(p.tap("Button_Menu_Done"));
        ASSERT_TRUE(p.open_level(r.m));
        ASSERT_TRUE(p.play());
        const int on = p.courses_on();
        if (on != 1)
            faults << "\n  " << r.n << " > Next > Menu > " << r.m << ": " << on << " courses on";
        ASSERT_TRUE(p.run("key Space"));
        ASSERT_TRUE(p.tap("Button_Menu_Done"));
    }
    EXPECT_EQ(faults.str(), "");
}

}  // namespace
