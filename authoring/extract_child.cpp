/*
 * Rescues one model before destroying the object this component sits on. The search covers the
 * open scenes, so the model found need not lie below that object.
 */
#include "authoring/extract_child.h"

#include "authoring/tool_fault.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

MG_COMPONENT(Extract_Child) {
    c.runs_in_editor();
}

void Extract_Child::on_update() {
    eng::MeshRenderer* renderer = world().find_first_component<eng::MeshRenderer>();
    if (!renderer) return report_tool_fault(*this, "no active mesh renderer in the open scenes");
    eng::Object& model = renderer->object();
    // The model is its own object: destroying that would take the model with it.
    if (&model == &object())
        return report_tool_fault(*this, "the first mesh renderer is on its own object");
    // Must come before the destroy below, which would otherwise take a model lying under this
    // object with it.
    model.transform().detach(true);
    model.set_active(false);
    world().destroy_immediate(object());
}
