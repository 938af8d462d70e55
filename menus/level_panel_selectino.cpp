#include "menus/level_panel_selectino.h"

#include <string>

#include "gameplay/scene_refs.h"

void Level_Panel_Selectino::describe(eng::ClassBuilder<Level_Panel_Selectino>& c) {
    c.field("Panels", &Level_Panel_Selectino::Panels)
        .field("Current_Panel", &Level_Panel_Selectino::Current_Panel)
        .field("T_Page", &Level_Panel_Selectino::T_Page)
        .op("Next_Panel", &Level_Panel_Selectino::Next_Panel)
        .op("Previous_Panel", &Level_Panel_Selectino::Previous_Panel)
        .op("Set_Panel", &Level_Panel_Selectino::Set_Panel);
}

void Level_Panel_Selectino::on_first_frame() {
    Current_Panel = 0;
    Set_Panel();
}

void Level_Panel_Selectino::Next_Panel() {
    Current_Panel += 1;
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
    scene_refs::set_text(T_Page, "Page " + std::to_string(Current_Panel + 1) + " / " +
                                     std::to_string(kLastPanel + 1));
}
