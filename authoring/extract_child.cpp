#include "authoring/extract_child.h"

#include "authoring/tool_fault.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

MG_COMPONENT(Extract_Child) {
    c.runs_in_editor();
}

void Extract_Child::on_update() {
    // The model is looked for on this object and below it only: the first renderer anywhere in
    // the scenes belonged to some unrelated object, which was taken away while this object's own
    // model was destroyed with it.
    eng::MeshRenderer* renderer = object().get_component_in_children<eng::MeshRenderer>();
    if (!renderer) return report_tool_fault(*this, "no active mesh renderer on it or below it");
    eng::Object& model = renderer->object();
    // The model is its own object: destroying that would take the model with it.
    if (&model == &object())
        return report_tool_fault(*this, "the first mesh renderer is on its own object");
    model.transform().detach(true);
    model.set_active(false);
    world().destroy_immediate(object());
}
