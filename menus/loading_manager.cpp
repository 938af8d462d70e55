#include "menus/loading_manager.h"

#include <cstdio>
#include <string>

#include "camera/check_cam_path.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game_core/scene_refs.h"

using scene_refs::set_active;

namespace {

// The progress fraction as a short decimal ("0", "0.3", "0.642").
std::string fraction_text(float progress) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", double(progress));
    return text;
}

}  // namespace

MG_COMPONENT(Loading_Manager) {
    c.field(MG_F(Loading_Screen))
        .field(MG_F(Black_Screen))
        .field(MG_F(Button_Screen))
        .state(MG_F(isGameScene))
        .state(MG_F(LvlToLoad))
        .op(MG_F(Load_Level))
        .op(MG_F(Load_Now))
        .op(MG_F(Load_Level_Dynamically))
        .op(MG_F(Show_Ad_Now))
        .op(MG_F(HideBlackScreen));
}

void Loading_Manager::Load_Level(int LevelNumber, float Delay, bool ShowBlack) {
    isGameScene = ShowBlack;
    set_active(Loading_Screen, true);
    LvlToLoad = LevelNumber;
    invoke("Load_Now", Delay);
}

void Loading_Manager::Load_Now() {
    Load_Level_Dynamically(LvlToLoad);
}

void Loading_Manager::Load_Level_Dynamically(int LevelToLoad) {
    async = world().scenes().load_async(LevelToLoad);
    // Each routine watches its own load: a second request replaces `async` but not this one.
    std::shared_ptr<eng::AsyncLoad> load = async;
    start_routine([this, load] {
        if (!load->done) {
            world().log().info(fraction_text(load->progress));
            return true;
        }
        if (load->failed) {
            // The old scene stays (the scene manager has reported why); lift the covers so the
            // player is not left in front of a loading screen that never ends.
            world().log().warning("Loading_Manager: scene " + std::to_string(load->scene) +
                                  " could not be loaded; staying in the current scene");
            set_active(Loading_Screen, false);
            set_active(Button_Screen, false);
        }
        return false;
    });
}

void Loading_Manager::on_after_load() {
    if (isGameScene) {
        set_active(Button_Screen, true);
    } else {
        set_active(Loading_Screen, false);
        set_active(Button_Screen, false);
    }
}

void Loading_Manager::on_first_frame() {
    set_active(Loading_Screen, false);
}

void Loading_Manager::Show_Ad_Now() {
    set_active(Black_Screen, true);
    set_active(Loading_Screen, false);
    set_active(Button_Screen, false);
    HideBlackScreen();
}

void Loading_Manager::HideBlackScreen() {
    set_active(Black_Screen, false);
    // The walkthrough controller of the active course: only the selected course is active.
    if (auto* walkthrough = world().find_first_component<Check_Cam_Path>())
        walkthrough->Enable_Walkthrough();
    else
        world().log().warning(
            "Loading_Manager: no Check_Cam_Path in the scene, no walkthrough to start");
}
