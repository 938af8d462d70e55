/*
 * Creates the marker whose position and rotation Add_Obstacle gives to its obstacles. The slot
 * component is looked up first, so a tool on the wrong object creates nothing.
 */
#include "authoring/add_obstacle_pos.h"

#include "authoring/add_obstacle.h"
#include "authoring/tool_fault.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

MG_COMPONENT(Add_Obstacle_Pos) {
    c.runs_in_editor();
}

void Add_Obstacle_Pos::on_update() {
    Add_Obstacle* slot = object().get_component<Add_Obstacle>();
    if (!slot) return report_tool_fault(*this, "needs Add_Obstacle on its object");
    eng::Object& spot = world().create_object("Obatacle_Pos");
    // Parented first, because the local values below are relative to the slot.
    spot.transform().set_parent(&transform(), true);
    spot.transform().set_local_euler_angles({0, 0, 0});
    spot.transform().set_local_scale({1, 1, 1});
    spot.transform().set_local_position({0, 0, -1.5f});
    slot->Pos = &spot;
    world().destroy_immediate(*this);
}
