/*
 * Places a copy of the Prefab_Replay template on one entry of the My_Track_Objs list found on the
 * same object. The checks run in the order the data is needed (list, length, piece, template), and
 * the scene is changed only once they have passed.
 */
#include "authoring/assign_replay_trigger.h"

#include "authoring/my_track_objs.h"
#include "authoring/tool_fault.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

MG_COMPONENT(Assign_Replay_Trigger) {
    c.runs_in_editor().field(MG_F(Prefab_Replay));
}

void Assign_Replay_Trigger::on_update() {
    My_Track_Objs* list = object().get_component<My_Track_Objs>();
    if (!list) return report_tool_fault(*this, "needs My_Track_Objs on its object (a track root)");
    if (list->My_Objs.size() < 4)
        return report_tool_fault(
            *this, "the piece list holds " + std::to_string(list->My_Objs.size()) +
                       " pieces; the replay trigger goes on the fourth-last of at least 4");
    // The length check above keeps this unsigned subtraction from wrapping. Ten pieces give index
    // 6, and the minimum of four gives index 0, the start piece.
    eng::Object* piece = list->My_Objs[list->My_Objs.size() - 4].get();
    if (!piece) return report_tool_fault(*this, "the fourth-last piece is gone");
    if (Prefab_Replay.empty() || !world().resources().exists(Prefab_Replay.name))
        return report_tool_fault(
            *this, "no replay trigger template \"" + Prefab_Replay.name + "\" (Prefab_Replay)");
    eng::Object* copy = world().resources().instantiate_at_own_pose(world(), Prefab_Replay.name);
    if (!copy) return;
    // The piece's pose replaces the one the template came with, before the copy goes under the
    // track root.
    copy->transform().set_position(piece->transform().position());
    copy->transform().set_euler_angles(piece->transform().euler_angles());
    copy->transform().set_parent(&transform(), true);
    copy->set_name(template_name(Prefab_Replay.name));
    // This must stay the last step, since no member may be touched once the component is
    // destroyed.
    world().destroy_immediate(*this);
}
