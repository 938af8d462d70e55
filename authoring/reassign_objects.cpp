/*
 * Shifts an object's pivot relative to its model by swapping their parent links for a moment: the
 * object goes below the renderer, takes its offset there, and then becomes the parent again.
 */
#include "authoring/reassign_objects.h"

#include "authoring/tool_fault.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

MG_COMPONENT(ReAssign_Objects) {
    c.runs_in_editor();
}

void ReAssign_Objects::on_update() {
    eng::MeshRenderer* renderer = object().get_component_in_children<eng::MeshRenderer>(true);
    if (!renderer) return report_tool_fault(*this, "no renderer on its object or below it");
    eng::Transform& r = renderer->transform();
    // A renderer on the object itself cannot become its own parent: nothing to move.
    if (&r == &transform())
        return report_tool_fault(*this, "the renderer is on its own object, not below it");
    // The renderer has to leave first, since an object cannot be parented to its own descendant.
    r.detach(true);
    transform().set_parent(&r, true);
    // Measured in the renderer's space: with an unrotated, unscaled renderer at x = 10 the pivot
    // lands at x = 8.5.
    transform().set_local_position({-1.5f, 0, 0});
    transform().detach(true);
    r.set_parent(&transform(), true);
    world().destroy_immediate(*this);
}
