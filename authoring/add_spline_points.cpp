/*
 * Creates a path node under its piece and records it in the My_Spline_Node on the same object.
 * That component is required and checked first, so no node is left behind without an owner.
 */
#include "authoring/add_spline_points.h"

#include "authoring/my_spline_node.h"
#include "authoring/tool_fault.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

MG_COMPONENT(Add_Spline_Points) {
    c.runs_in_editor();
}

void Add_Spline_Points::on_update() {
    My_Spline_Node* holder = object().get_component<My_Spline_Node>();
    if (!holder) {
        report_tool_fault(*this, "needs My_Spline_Node on its object");
        return;
    }
    eng::Object& node = world().create_object("Spline_Node");
    node.transform().set_parent(&transform(), true);
    node.transform().set_local_position({0, 2, 0});
    node.transform().set_local_euler_angles({0, 0, 0});
    node.transform().set_local_scale({1, 1, 1});
    holder->Node = &node;
    // Has to come last, as the component no longer exists afterwards.
    world().destroy_immediate(*this);
}
