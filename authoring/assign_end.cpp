/*
 * Links an existing "End" object to its piece, creating nothing.
 */
#include "authoring/assign_end.h"

#include "authoring/my_ends.h"
#include "authoring/tool_fault.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

MG_COMPONENT(Assign_End) {
    c.runs_in_editor();
}

void Assign_End::on_update() {
    My_Ends* ends = object().get_component<My_Ends>();
    eng::Object* end = world().find("End");
    if (!ends || ends->Ends.empty()) {
        report_tool_fault(*this, "needs My_Ends with an entry 0 to replace on its object");
        return;
    }
    if (!end) {
        report_tool_fault(*this, "no active object named \"End\" in the open scenes");
        return;
    }
    // Only entry 0 is replaced, and the list is never grown; that is why an empty list was turned
    // down above. Other entries stay.
    ends->Ends[0] = end;
    world().destroy_immediate(*this);
}
