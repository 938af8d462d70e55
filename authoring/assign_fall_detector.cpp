/*
 * Finds the lowest piece of a track, places a copy of the catch template beneath it, and hangs
 * that copy under the track root.
 */
#include "authoring/assign_fall_detector.h"

#include "authoring/my_track_objs.h"
#include "authoring/tool_fault.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

MG_COMPONENT(Assign_Fall_Detector) {
    c.runs_in_editor().field(MG_F(Prefab_FD));
}

void Assign_Fall_Detector::on_update() {
    My_Track_Objs* list = object().get_component<My_Track_Objs>();
    if (!list) return report_tool_fault(*this, "needs My_Track_Objs on its object (a track root)");
    if (Prefab_FD.empty() || !world().resources().exists(Prefab_FD.name))
        return report_tool_fault(*this,
                                 "no catch object template \"" + Prefab_FD.name + "\" (Prefab_FD)");
    // Starting at 0 caps the result: piece heights 2, -3 and 1 give -3 and a catch object at -4,
    // while pieces all above 0 give -1.
    float lowest = 0.0f;
    for (const auto& piece : list->My_Objs) {
        if (!piece.get())
            return report_tool_fault(*this, "the piece list holds a piece that is gone");
        lowest = std::min(lowest, piece->transform().position().y);
    }
    eng::Object* copy =
        world().resources().instantiate(world(), Prefab_FD.name, {0, lowest - 1, 0}, eng::Quat{});
    // With no copy made, the tool stays on its object instead of removing itself.
    if (!copy) return;
    copy->transform().set_parent(&transform(), true);
    copy->set_name(template_name(Prefab_FD.name));
    world().destroy_immediate(*this);
}
