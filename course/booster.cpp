/*
 * Passes each entering collider to the shared pad kick with an impulse along the pad's forward
 * axis; IsActive goes by reference, so the kick can disarm the pad itself.
 */
#include "course/booster.h"

#include "course/force_pad.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

MG_COMPONENT(Booster) {
    c.field(MG_F(Force)).unit("N s").field(MG_F(IsActive)).op(MG_F(Enable_Trigger));
}

void Booster::on_first_frame() {
    IsActive = true;
}

void Booster::on_trigger_enter(eng::Component& other_collider) {
    force_pad::kick(*this, other_collider, IsActive, transform().forward() * Force,
                    "Enable_Trigger", 3.0f);
}

void Booster::Enable_Trigger() {
    IsActive = true;
}
