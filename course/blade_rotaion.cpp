/*
 * Draws a signed whole-number spin rate once, on the first frame, then turns the blade by rate
 * times frame time each update.
 */
#include "course/blade_rotaion.h"

#include "course/spin.h"
#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

MG_COMPONENT(Blade_Rotaion) {
    c.field(MG_F(Speed)).unit("degrees/s");
}

void Blade_Rotaion::on_first_frame() {
    Speed = spin::draw_speed(world().random(), 30, 80);
}

void Blade_Rotaion::on_update() {
    spin::turn_about_z(transform(), Speed * world().time().delta);
}
