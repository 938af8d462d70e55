/*
 * Keeps one page index and draws everything from it: the arrows step and wrap the index, then
 * Set_Panel switches the pages and rewrites the label.
 */
#include "menus/level_panel_selectino.h"

#include <string>

#include "engine/scene/registry.h"
#include "game_core/scene_refs.h"

MG_COMPONENT(Level_Panel_Selectino) {
    c.field(MG_F(Panels))
        .state(MG_F(Current_Panel))
        .field(MG_F(T_Page))
        .op(MG_F(Next_Panel))
        .op(MG_F(Previous_Panel))
        .op(MG_F(Set_Panel));
}

void Level_Panel_Selectino::on_first_frame() {
    Current_Panel = 0;
    Set_Panel();
}

void Level_Panel_Selectino::Next_Panel() {
    Current_Panel += 1;
    // The wrap goes by kLastPanel, not by Panels.size(): index 4 steps to 0. Panels therefore
    // needs five entries for each index to have a page to show.
    if (Current_Panel > kLastPanel) Current_Panel = 0;
    Set_Panel();
}

void Level_Panel_Selectino::Previous_Panel() {
    Current_Panel -= 1;
    if (Current_Panel < 0) Current_Panel = kLastPanel;
    Set_Panel();
}

void Level_Panel_Selectino::Set_Panel() {
    for (size_t i = 0; i < Panels.size(); ++i)
        scene_refs::set_active(Panels[i], int(i) == Current_Panel);
    // The index counts from 0 and the label from 1, so index 2 reads "Page 3 / 5".
    scene_refs::set_text(T_Page, "Page " + std::to_string(Current_Panel + 1) + " / " +
                                     std::to_string(kLastPanel + 1));
}
