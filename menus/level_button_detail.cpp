/*
 * Turns the name of the button's object into a level number on the first frame, then uses it to
 * decide on the completed mark and to tell the menu which level was clicked. A bad name leaves the
 * number at 0, which also disarms the click.
 */
#include "menus/level_button_detail.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game_core/main_camera.h"
#include "game_core/saved_keys.h"
#include "game_core/scene_refs.h"
#include "menus/main_menu_ui.h"

MG_COMPONENT(Level_Button_Detail) {
    c.state(MG_F(Scene_Number))
        .field(MG_F(Completed_Mark))
        .op(MG_F(OnPointerClick));
}

int Level_Button_Detail::level_number(const std::string& name) {
    int number = 0;
    const char* end = name.data() + name.size();
    // from_chars stops at the first character it can't use, so "12" gives 12, but "12a" fails the
    // ptr == end test. "0" and "51" parse and then fail the range test; all three give 0.
    auto [ptr, ec] = std::from_chars(name.data(), end, number);
    bool whole = ec == std::errc() && ptr == end && !name.empty();
    return whole && number >= saved_keys::Selected_Level.min &&
                   number <= saved_keys::Selected_Level.max
               ? number
               : 0;
}

void Level_Button_Detail::on_first_frame() {
    Scene_Number = level_number(object().name());
    if (Scene_Number == 0) {
        world().log().error("Level_Button_Detail on '" + object().name() +
                            "': the object's name must be a level number from 1 to 50");
        return;
    }
    int completed = saved_keys::read(world().settings(), saved_keys::Levels_Played);
    // With 12 stored, buttons 1 to 12 show the mark and 13 hides it.
    scene_refs::set_active(Completed_Mark, Scene_Number <= completed);
}

void Level_Button_Detail::OnPointerClick() {
    eng::Button* button = object().get_component<eng::Button>();
    // Scene_Number is also 0 until the first frame has run, so a click before then is ignored too.
    if (!button || !button->interactable || Scene_Number == 0) return;
    if (auto* menu = main_camera::find_component<Main_Menu_UI>(world()))
        menu->On_Level_Number_Clicked(Scene_Number);
}
