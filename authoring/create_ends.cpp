/*
 * Overwrites the local position of the first My_Ends marker once, and skips both the move and the
 * self-removal when that marker is missing.
 */
#include "authoring/create_ends.h"

#include "authoring/my_ends.h"
#include "authoring/tool_fault.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

MG_COMPONENT(Create_Ends) {
    c.runs_in_editor();
}

void Create_Ends::on_update() {
    My_Ends* ends = object().get_component<My_Ends>();
    if (!ends || ends->Ends.empty() || !ends->Ends[0].get()) {
        report_tool_fault(*this, "needs My_Ends with an exit marker (entry 0) on its object");
        return;
    }
    ends->Ends[0]->transform().set_local_position({0, 0, 3});
    world().destroy_immediate(*this);
}
