/*
 * Switches the menu between its two panels and turns clicks into scene requests, a page opening or
 * a quit. The first frame picks the starting panel from a static flag that the store leaves
 * behind. A level click goes through the settings store, because a scene request carries only a
 * scene index, a delay and the show_black flag.
 */
#include "menus/main_menu_ui.h"

#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/system/system_services.h"
#include "game_core/external_links.h"
#include "game_core/saved_keys.h"
#include "game_core/scene_flow.h"
#include "game_core/scene_refs.h"
#include "menus/store_script.h"

MG_COMPONENT(Main_Menu_UI) {
    c.field(MG_F(Panel_Main_Menu))
        .field(MG_F(Panel_Level_Selection))
        .field(MG_F(Level_Buttons))
        .field(MG_F(Panel_Quit_Confirm))
        .state(MG_F(Quit_Asked))
        .op(MG_F(On_Play_Clicked))
        .op(MG_F(On_Main_Menu_Clicked))
        .op(MG_F(On_Store_Clicked))
        .op(MG_F(On_More_Games_Clicked))
        .op(MG_F(On_Exit_Clicked))
        .op(MG_F(On_Level_Number_Clicked))
        .op(MG_F(Ask_Quit))
        .op(MG_F(Cancel_Quit));
}

void Main_Menu_UI::on_first_frame() {
    if (Store_Script::Level_Request) {
        show_level_selection(true);
        // Cleared once used: the flag is static and outlives the scene, so left set it would
        // reopen the level selection on a later return from the course.
        Store_Script::Level_Request = false;
    } else {
        show_level_selection(false);
    }
    // Every level stays playable, whatever has been completed.
    for (const auto& button : Level_Buttons)
        if (eng::Button* b = button.get()) b->interactable = true;
}

void Main_Menu_UI::show_level_selection(bool show) {
    scene_refs::set_active(Panel_Level_Selection, show);
    scene_refs::set_active(Panel_Main_Menu, !show);
}

void Main_Menu_UI::On_Play_Clicked() {
    show_level_selection(true);
}
void Main_Menu_UI::On_Main_Menu_Clicked() {
    show_level_selection(false);
}

void Main_Menu_UI::On_Store_Clicked() {
    game_core::SceneFlow::request(world(), 2, 0.1f, false);
}

void Main_Menu_UI::On_More_Games_Clicked() {
    external_links::open(world(), external_links::More_Games);
}

void Main_Menu_UI::On_Exit_Clicked() {
    if (auto* services = world().find_system<eng::SystemServices>()) services->request_quit();
}

void Main_Menu_UI::Ask_Quit() {
    eng::Object* panel = Panel_Quit_Confirm.get();
    // With no panel to confirm in, the click quits at once and Quit_Asked stays false.
    if (!panel) return On_Exit_Clicked();
    panel->set_active(true);
    Quit_Asked = true;
}

void Main_Menu_UI::Cancel_Quit() {
    if (eng::Object* panel = Panel_Quit_Confirm.get()) panel->set_active(false);
    Quit_Asked = false;
}

void Main_Menu_UI::On_Level_Number_Clicked(int Level_Number) {
    // Written before the request, so the number is stored before the scene change begins: level 7
    // saves 7, then asks for scene 3.
    saved_keys::write(world().settings(), saved_keys::Selected_Level, Level_Number);
    game_core::SceneFlow::request(world(), 3, 0.1f, true);
}
