/*
 * Passes each entering collider to the shared pad kick with an impulse along world y, so the pad's
 * own rotation plays no part.
 */
#include "course/jumper.h"

#include "course/force_pad.h"
#include "engine/scene/registry.h"

MG_COMPONENT(Jumper) {
    c.field(MG_F(Force)).unit("N s").state(MG_F(IsEnabled)).op(MG_F(Make_Enabled));
}

void Jumper::on_create() {
    IsEnabled = true;
}

void Jumper::on_trigger_enter(eng::Component& other_collider) {
    force_pad::kick(*this, other_collider, IsEnabled, eng::Vec3(0.0f, Force, 0.0f), "Make_Enabled",
                    1.5f);
}

void Jumper::Make_Enabled() {
    IsEnabled = true;
}
