/*
 * Holds the level's shot count and credits and decides which panel shows. The first frame hides
 * the panels and, a moment later, Load_Level_Details fills in the credits and the shot allowance.
 * During play Input_Control spends shots through spend_shot() and opens the failed panel at a rest
 * without shots, while the hole's trigger opens the completed one. Ways out to another scene share
 * leave_to(). Progress passes between scenes through the saved settings, which are read at the
 * first frame and written on completion and on choosing the next level.
 */
#include "gameplay/ui_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/math/saturating.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game_core/camera_turn.h"
#include "game_core/external_links.h"
#include "game_core/main_camera.h"
#include "game_core/replay_control.h"
#include "game_core/saved_keys.h"
#include "game_core/scene_flow.h"
#include "game_core/scene_refs.h"
#include "game_core/walkthrough.h"
#include "gameplay/input_control.h"
#include "gameplay/level_max_hits.h"

using scene_refs::set_active;
using scene_refs::set_text;

namespace {
// Tests the whole parent chain: a panel that is active itself but lies under a hidden parent does
// not count as shown.
bool shown(const eng::Handle<eng::Object>& panel) {
    const eng::Object* o = panel.get();
    return o && o->active_in_hierarchy();
}
}  // namespace

MG_COMPONENT(UI_Manager) {
    c.field(MG_F(Panel_Pause))
        .field(MG_F(Panel_In_Game_UI))
        .field(MG_F(Panel_Level_Failed))
        .field(MG_F(Panel_Level_Completed))
        .field(MG_F(Panel_Gizmos))
        .field(MG_F(Loading_Screen))
        .field(MG_F(T_Level_Failed))
        .field(MG_F(T_Level_Completed))
        .field(MG_F(Full_Credits))
        .field(MG_F(Half_Credits))
        .state(MG_F(Level_Credits))
        .field(MG_F(T_Total_Credits))
        .field(MG_F(T_Level_Credits))
        .state(MG_F(Total_Credits))
        .field(MG_F(Cam_Parent))
        .state(MG_F(Max_Shots))
        .field(MG_F(T_Shots_Left))
        .state(MG_F(Shots_Left))
        .field(MG_F(LD))
        .state(MG_F(Selected_Level))
        .state(MG_F(ET))
        .field(MG_F(Button_Next))
        .op(MG_F(Load_Level_Details))
        .op(MG_F(Open_Panel_Level_Completed))
        .op(MG_F(Open_Panel_Level_Failed))
        .op(MG_F(Stop_Replay))
        .op(MG_F(On_Click_Pause))
        .op(MG_F(On_Click_Resume))
        .op(MG_F(On_Click_Restart))
        .op(MG_F(On_Click_Main_Menu))
        .op(MG_F(On_Click_Next_Level))
        .op(MG_F(On_Click_Store))
        .op(MG_F(On_Click_More_Games))
        .op(MG_F(Enable_Gizmos))
        .op(MG_F(Enable_Camera_Rotation));
}

void UI_Manager::on_first_frame() {
    ET = object().get_component<Level_Tracker>();
    Selected_Level = saved_keys::read(world().settings(), saved_keys::Selected_Level);
    // Until this call has run, the shots and the level's credits hold their starting values. It is
    // made by name, so the string has to match the method.
    invoke("Load_Level_Details", 0.2f);
    set_active(Panel_In_Game_UI, false);
    set_active(Panel_Level_Failed, false);
    set_active(Panel_Level_Completed, false);
    set_active(Panel_Pause, false);
    set_active(Loading_Screen, false);
    set_active(Panel_Gizmos, false);
    // The time scale belongs to the world, not to this component, so the level sets it to normal
    // speed itself.
    world().time().time_scale = 1.0f;
    Total_Credits = saved_keys::read(world().settings(), saved_keys::Credits);
    // Level 50 is the last one; without the button the saved level is not moved on to 51 from
    // here.
    if (Selected_Level == 50) set_active(Button_Next, false);
}

// Saturating, so the count stops at the limit of int instead of overflowing.
void UI_Manager::spend_shot() {
    Shots_Left = eng::saturating_add(Shots_Left, -1);
}

void UI_Manager::grant_shots(int count) {
    Shots_Left = eng::saturating_add(Shots_Left, count);
}

void UI_Manager::Load_Level_Details() {
    // Without a Level_Details the credit values set on this component stay in use.
    if (Level_Details* ld = LD.get()) {
        Full_Credits = ld->Full_Credits;
        Half_Credits = ld->Half_Credits;
    }
    // Levels_Played is the highest level completed. With 4 saved, level 5 pays the full credits
    // and level 3 the half. This has to be settled before completion, because
    // Open_Panel_Level_Completed raises the saved value.
    if (saved_keys::read(world().settings(), saved_keys::Levels_Played) < Selected_Level) {
        world().log().info("First Attempt");
        Level_Credits = Full_Credits;
    } else {
        world().log().info("Not First Attempt");
        Level_Credits = Half_Credits;
    }
    // `Max_Shots` keeps the starting allowance, while `Shots_Left` moves with shots spent and
    // granted.
    Max_Shots = Shots_Left = allowance();
}

int UI_Manager::allowance() const {
    // The shot count runs down to 0, where the rest check fails the level: it must start above 0,
    // or it would run past 0 and the level could never fail. A list short of this level (the
    // designers keep one entry per level) lends its last entry, which is about the largest as
    // the allowance rises with the level.
    Level_Max_Hits* hits = main_camera::find_component<Level_Max_Hits>(world());
    const std::string level = std::to_string(Selected_Level);
    if (!hits || hits->levelHits.empty()) {
        world().log().error("Level_Max_Hits has no allowances: level " + level + " gets " +
                            std::to_string(kFallbackAllowance) + " shots");
        return kFallbackAllowance;
    }
    const std::vector<int>& list = hits->levelHits;
    // Levels count from 1 and the list from 0: level 7 reads entry 6. A level of 0 or less is read
    // as level 1, which keeps the subtraction from wrapping round to a huge index.
    size_t index = size_t(std::max(Selected_Level, 1) - 1);
    if (index >= list.size()) {
        world().log().error("Level_Max_Hits has no allowance for level " + level + " (" +
                            std::to_string(list.size()) + " entries): it gets the last one, " +
                            std::to_string(list.back()));
        index = list.size() - 1;
    }
    if (list[index] < 1) {
        world().log().error("Level_Max_Hits gives level " + level + " an allowance of " +
                            std::to_string(list[index]) + ": it gets 1 shot");
        return 1;
    }
    return list[index];
}

void UI_Manager::on_update() {
    if (world().input().key_released("Space")) Open_Panel_Level_Completed();
    if (world().input().key_released("Escape")) back_key();
    // Rewritten in each update, so spend_shot and grant_shots need not touch the label.
    set_text(T_Shots_Left, "Shots Remaining : " + std::to_string(Shots_Left));
}

void UI_Manager::Open_Panel_Level_Completed() {
    world().log().info("Level " + std::to_string(Selected_Level) + " : " +
                       std::to_string(required_hits()));
    if (Level_Tracker* tracking = ET.get()) tracking->OnCompleting();
    set_active(Panel_Gizmos, false);
    eng::SettingsStore& settings = world().settings();
    // Written only when it rises, so replaying level 3 after reaching level 10 does not take
    // progress away.
    if (saved_keys::read(settings, saved_keys::Levels_Played) < Selected_Level)
        saved_keys::write(settings, saved_keys::Levels_Played, Selected_Level);
    // `Level_Credits` was fixed at level start, so raising Levels_Played just above does not turn
    // a first completion into a half payment.
    Total_Credits = eng::saturating_add(Total_Credits, Level_Credits);
    saved_keys::write(settings, saved_keys::Credits, Total_Credits);
    if (Selected_Level == 50)
        set_text(T_Level_Completed, "Congratulations!! \n You have completed all levels..");
    else
        set_text(T_Level_Completed, "Level " + std::to_string(Selected_Level) + " Completed");
    set_text(T_Level_Credits, "Level Credits +" + std::to_string(Level_Credits));
    set_text(T_Total_Credits, "Total Credits : " + std::to_string(Total_Credits));
    set_active(Panel_Level_Completed, true);
    set_active(Panel_In_Game_UI, false);
    // Recording runs on for a second after the panel opens, so the end of the shot is still in the
    // replay.
    invoke("Stop_Replay", 1.0f);
}

// Unlike completion, this writes no settings: credits and progress stay as they were.
void UI_Manager::Open_Panel_Level_Failed() {
    if (Level_Tracker* tracking = ET.get()) tracking->OnFailing();
    set_active(Panel_Gizmos, false);
    set_active(Panel_Level_Failed, true);
    set_active(Panel_In_Game_UI, false);
    set_text(T_Level_Failed, "Level " + std::to_string(Selected_Level) + " Failed");
    invoke("Stop_Replay", 1.0f);
}

// Looks the control up at the time of the call and gives 0 if there is none.
int UI_Manager::required_hits() const {
    eng::Object* cam_ui = world().find_with_tag("Cam_UI");
    Input_Control* control = cam_ui ? cam_ui->get_component<Input_Control>() : nullptr;
    return control ? control->Required_hits : 0;
}

// Does nothing when the main camera has no replay control.
void UI_Manager::Stop_Replay() {
    if (auto* replay = game_core::ReplayControl::on_main_camera(world())) replay->stop_recording();
}

void UI_Manager::On_Click_Pause() {
    set_active(Panel_Gizmos, false);
    // A time scale of 0 gives a delta of 0, so the aim and the power bar stand still and go on
    // from the same state after resuming.
    world().time().time_scale = 0.0f;
    set_active(Panel_Pause, true);
    set_active(Panel_In_Game_UI, false);
}

void UI_Manager::On_Click_Resume() {
    set_active(Panel_Gizmos, true);
    world().time().time_scale = 1.0f;
    set_active(Panel_Pause, false);
    set_active(Panel_In_Game_UI, true);
}

void UI_Manager::back_key() {
    // Only play and the pause panel answer it: during the walkthrough the flight ends on it
    // (Check_Cam_Path) and the in-game panel is still hidden; on a result panel a stray press
    // must not throw away the replay or leave the level; behind the loading cover the level is
    // already being left.
    if (shown(Loading_Screen)) return;
    // A running flight takes the press even when the in-game panel was opened early (a resume
    // call during the flight shows it), so one press never both ends the flight and pauses.
    if (const game_core::Walkthrough* flight = game_core::Walkthrough::in_scene(world()))
        if (flight->holds_back_key()) return;
    // Pausing hides the in-game panel and resuming brings it back, so presses alternate between
    // the two. The result panels hide it as well, so there neither branch is taken.
    if (shown(Panel_Pause))
        On_Click_Resume();
    else if (shown(Panel_In_Game_UI))
        On_Click_Pause();
}

// Shared by the ways out of the level. The clock is restored because the player may be leaving
// from the pause panel, where it stands at 0. The loading cover also makes back_key() ignore
// further presses while the change is under way.
void UI_Manager::leave_to(int scene, bool show_black) {
    set_active(Panel_Gizmos, false);
    world().time().time_scale = 1.0f;
    set_active(Loading_Screen, true);
    game_core::SceneFlow::request(world(), scene, 0.1f, show_black);
}

// Reloads the present scene; the new UI_Manager then reads the level number from the settings
// again.
void UI_Manager::On_Click_Restart() {
    leave_to(world().scenes().active_scene(), true);
}
void UI_Manager::On_Click_Main_Menu() {
    leave_to(1, false);
}
void UI_Manager::On_Click_Store() {
    leave_to(2, false);
}

// The next level is the same scene with another saved number, so the number must be written before
// the restart is requested. The member `Selected_Level` keeps the old level until the scene goes.
void UI_Manager::On_Click_Next_Level() {
    saved_keys::write(world().settings(), saved_keys::Selected_Level, Selected_Level + 1);
    On_Click_Restart();
}

void UI_Manager::On_Click_More_Games() {
    external_links::open(world(), external_links::More_Games);
}

void UI_Manager::Enable_Gizmos() {
    set_active(Panel_Gizmos, true);
}

// Does nothing when no camera turn is found on the aim pivot.
void UI_Manager::Enable_Camera_Rotation() {
    if (auto* turn = game_core::CameraTurn::on_aim_pivot(world())) turn->enable_turn();
}
