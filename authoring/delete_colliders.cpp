/*
 * Removes a single collider per call, so five colliders take five calls, and leaves the component
 * in place afterwards.
 */
#include "authoring/delete_colliders.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

MG_COMPONENT(Delete_Colliders) {
    c.runs_in_editor().field(MG_F(BC));
}

void Delete_Colliders::on_update() {
    eng::Collider* found = world().find_first_component<eng::Collider>();
    BC = found;
    if (!found) return;
    world().destroy_immediate(*found);
    world().log().info("Destroyed..");
}
