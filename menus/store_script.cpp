/*
 * Runs the store as small state changes, each followed by a redraw: paging moves Current_Ball and
 * calls Show_Ball, while swapping flips Current_Track and calls show_theme and Set_Track. The
 * first frame has to load the saved choices before those redraws, since they compare what is shown
 * with what is chosen. The credits label is rebuilt from Total_Credits on every frame, so code
 * that changes the balance need not touch it. Both ways back to the menu go through leave_to_menu.
 */
#include "menus/store_script.h"

#include <string>

#include "engine/core/log.h"
#include "engine/math/saturating.h"
#include "engine/render/material.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game_core/external_links.h"
#include "game_core/saved_keys.h"
#include "game_core/scene_flow.h"
#include "game_core/scene_refs.h"

using scene_refs::set_active;
using scene_refs::set_text;

MG_COMPONENT(Store_Script) {
    c.field(MG_F(Balls))
        .field(MG_F(T_You_Have))
        .field(MG_F(T_Ball_Label))
        .state(MG_F(Current_Ball))
        .state(MG_F(Selected_Ball))
        .state(MG_F(Total_Credits))
        .field(MG_F(Button_Select))
        .field(MG_F(Loading_Screen))
        .field(MG_F(Do_Rest))
        .field(MG_F(T_Track_Label))
        .field(MG_F(Button_Track_Select))
        .state(MG_F(Current_Track))
        .state(MG_F(Selected_Track))
        .field(MG_F(Track_Obj))
        .field(MG_F(T1_1))
        .field(MG_F(T1_2))
        .field(MG_F(T2_1))
        .field(MG_F(T2_2))
        .op(MG_F(On_Click_Next))
        .op(MG_F(On_Click_Previous))
        .op(MG_F(On_Click_Select))
        .op(MG_F(Swap_Track))
        .op(MG_F(Select_Track))
        .op(MG_F(On_Click_Play))
        .op(MG_F(On_Click_Main_Menu))
        .op(MG_F(On_More_Games_Clicked))
        .op(MG_F(Show_Ball))
        .op(MG_F(Set_Track));
}

void Store_Script::reset_progress(eng::SettingsStore& settings) {
    saved_keys::write(settings, saved_keys::Selected_Ball, saved_keys::Selected_Ball.default_value);
    saved_keys::write(settings, saved_keys::Credits, 0);
    saved_keys::write(settings, saved_keys::Levels_Played, 0);
}

void Store_Script::grant_credits(int count) {
    // Needs the balance read on the first frame: the whole sum replaces the saved value, so 50
    // granted on a saved 200 must start from 200 to store 250.
    Total_Credits = eng::saturating_add(Total_Credits, count);
    saved_keys::write(world().settings(), saved_keys::Credits, Total_Credits);
}

void Store_Script::on_first_frame() {
    eng::SettingsStore& settings = world().settings();
    // The reset comes ahead of the reads below, so they pick up the values it has just written.
    if (kDevelopmentEditor && Do_Rest)
        reset_progress(settings);
    else
        Do_Rest = false;
    set_active(Loading_Screen, false);
    Selected_Ball = saved_keys::read(settings, saved_keys::Selected_Ball);
    // Saved ball numbers count from 1 and Balls from 0: a saved 3 opens on index 2.
    Current_Ball = Selected_Ball - 1;
    // Any stored value other than 0 means the second theme; the store's pair is 0 or 1.
    Current_Track = Selected_Track =
        saved_keys::read(settings, saved_keys::Selected_Track) == 0 ? 0 : 1;
    // The preview opens on the theme it names as shown, not on whatever its materials carry.
    show_theme();
    Set_Track();
    Total_Credits = saved_keys::read(settings, saved_keys::Credits);
    Show_Ball(Current_Ball);
}

void Store_Script::on_update() {
    set_text(T_You_Have, "You have " + std::to_string(Total_Credits) + " Credits");
}

void Store_Script::Show_Ball(int Ball_Num) {
    for (size_t i = 0; i < Balls.size(); ++i) set_active(Balls[i], int(i) == Ball_Num);
    // Compares Current_Ball, not Ball_Num, so callers update Current_Ball first and pass the same
    // index.
    bool chosen = Selected_Ball == Current_Ball + 1;
    set_active(Button_Select, !chosen);
    set_text(T_Ball_Label, chosen ? "Selected" : "");
}

void Store_Script::On_Click_Next() {
    Current_Ball += 1;
    // With 5 balls, index 4 steps to 5 and wraps to 0.
    if (Current_Ball >= int(Balls.size())) Current_Ball = 0;
    Show_Ball(Current_Ball);
}

void Store_Script::On_Click_Previous() {
    Current_Ball -= 1;
    // The opposite wrap: with 5 balls, index 0 steps to -1 and becomes 4.
    if (Current_Ball < 0) Current_Ball = int(Balls.size()) - 1;
    Show_Ball(Current_Ball);
}

void Store_Script::On_Click_Select() {
    world().log().info("On Click Select");
    Selected_Ball = Current_Ball + 1;
    set_text(T_Ball_Label, "Selected");
    saved_keys::write(world().settings(), saved_keys::Selected_Ball, Selected_Ball);
    set_active(Button_Select, false);
}

void Store_Script::Swap_Track() {
    Current_Track = Current_Track != 0 ? 0 : 1;
    show_theme();
    Set_Track();
}

void Store_Script::show_theme() {
    eng::MeshRenderer* preview = Track_Obj.get();
    if (!preview) return;
    // The preview's own copies: the course materials it was made from stay as they are.
    const auto& materials = preview->materials();
    // Slots 0 and 2 are written below, so three slots must exist, though slot 1 is left alone and
    // may be empty. On this return the preview keeps its look, while Current_Track and the label
    // still follow the swap.
    if (materials.size() < 3 || !materials[0] || !materials[2]) {
        world().log().warning(
            "Store_Script: Track_Obj needs three material slots to show a theme, it has " +
            std::to_string(materials.size()));
        return;
    }
    materials[0]->main_texture = Current_Track == 0 ? T1_1 : T2_1;
    materials[2]->main_texture = Current_Track == 0 ? T1_2 : T2_2;
}

void Store_Script::Set_Track() {
    bool chosen = Current_Track == Selected_Track;
    set_active(Button_Track_Select, !chosen);
    set_text(T_Track_Label, chosen ? "Selected" : "");
}

void Store_Script::Select_Track() {
    Selected_Track = Current_Track;
    saved_keys::write(world().settings(), saved_keys::Selected_Track, Selected_Track);
    // Runs after Selected_Track has changed, because it compares the two values to hide the button
    // and show the label.
    Set_Track();
}

void Store_Script::leave_to_menu(bool level_selection) {
    // Assigned on both ways out, so leaving by the main menu button also clears a request that is
    // still set.
    Level_Request = level_selection;
    set_active(Loading_Screen, true);
    game_core::SceneFlow::request(world(), 1, 0.1f, false);
}

void Store_Script::On_Click_Play() {
    leave_to_menu(true);
}
void Store_Script::On_Click_Main_Menu() {
    leave_to_menu(false);
}

void Store_Script::On_More_Games_Clicked() {
    external_links::open(world(), external_links::More_Games);
}
