/*
 * Adds the scene flow, menu and store components to the one global registry, each under its class
 * name as a string. The compiler doesn't compare the string with the type, so renaming a class
 * means changing both by hand.
 */
#include "menus/register_menus_types.h"

#include "engine/scene/registry.h"
#include "menus/go_to_main_menu.h"
#include "menus/level_button_detail.h"
#include "menus/level_panel_selectino.h"
#include "menus/loading_manager.h"
#include "menus/main_menu_ui.h"
#include "menus/never_sleep_script.h"
#include "menus/on_facebook_click.h"
#include "menus/on_twitter_click.h"
#include "menus/on_youtube_click.h"
#include "menus/show_ad.h"
#include "menus/store_script.h"
#include "menus/tap_level_label.h"

void register_menus_types() {
    auto& r = eng::Registry::global();
    r.add<Loading_Manager>("Loading_Manager");
    r.add<GoToMainMenu>("GoToMainMenu");
    r.add<NeverSleepScript>("NeverSleepScript");
    r.add<Show_Ad>("Show_Ad");
    r.add<Main_Menu_UI>("Main_Menu_UI");
    // The string repeats the class's own spelling, odd as it is; correcting only one of the two
    // would make them differ.
    r.add<Level_Panel_Selectino>("Level_Panel_Selectino");
    r.add<Level_Button_Detail>("Level_Button_Detail");
    r.add<On_Facebook_Click>("On_Facebook_Click");
    r.add<On_Twitter_Click>("On_Twitter_Click");
    r.add<On_Youtube_Click>("On_Youtube_Click");
    r.add<Store_Script>("Store_Script");
    r.add<Tap_Level_Label>("Tap_Level_Label");
}
