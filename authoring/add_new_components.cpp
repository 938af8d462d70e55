/*
 * Puts a new pivot object above the tool's object in the hierarchy, then deletes its own helper
 * object and itself.
 */
#include "authoring/add_new_components.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

MG_COMPONENT(Add_New_Components) {
    c.runs_in_editor();
}

void Add_New_Components::on_update() {
    eng::Object& temporary = world().create_object("New Game Object");
    eng::Object& pivot = world().instantiate(temporary, {}, eng::Quat{});
    // Parented for a moment only, so that the position, angles and scale below count relative to
    // this object; detach then frees the pivot.
    pivot.transform().set_parent(&transform(), true);
    pivot.transform().set_local_position({-1.5f, 0, -3});
    pivot.transform().set_local_euler_angles({0, 0, 0});
    pivot.transform().set_local_scale({1, 1, 1});
    pivot.transform().detach(true);
    transform().set_parent(&pivot.transform(), true);
    pivot.set_name(object().name());
    world().destroy_immediate(temporary);
    world().destroy_immediate(*this);
}
