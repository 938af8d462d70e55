/*
 * Works as a queue shared by two routines: Destroy_Component appends colliders to Objs, and
 * on_update destroys the entry at L, then moves L on. Entries are not erased, so L must keep
 * counting from the front.
 */
#include "authoring/destroy_objects.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

MG_COMPONENT(Destroy_Objects) {
    c.field(MG_F(Obj_Name))
        .field(MG_F(Objs))
        .field(MG_F(Obj))
        .field(MG_F(L))
        .op(MG_F(Destroy_Component));
}

void Destroy_Objects::on_first_frame() {
    L = 0;
}

void Destroy_Objects::on_update() {
    // Also true while the cursor has merely caught up: with L at 2 and two entries it waits, and a
    // third entry sets it going again.
    if (L < 0 || size_t(L) >= Objs.size()) {
        world().log().info("All Components Destroyed");
        return;
    }
    // A collider removed meanwhile (by hand, or with its object) is skipped, not touched.
    if (eng::BoxCollider* c = Objs[size_t(L)].get()) world().destroy_immediate(*c);
    L += 1;
}

void Destroy_Objects::Destroy_Component() {
    eng::BoxCollider* found = world().find_first_component<eng::BoxCollider>();
    Obj = found;
    if (found) {
        world().log().info("Component is being added from : " + found->object().name());
        Objs.push_back(found);
        found->object().set_active(false);
        // Schedules its own next search, so the collecting goes on until no box collider is found.
        invoke("Destroy_Component", 0.02f);
    } else {
        cancel_invoke("Destroy_Component");
        world().log().info("Object not found");
        set_enabled(false);
    }
}
