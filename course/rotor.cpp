/*
 * Turns its object by rate times frame time; Random mode first draws 80 to 299 degrees per second,
 * Manual keeps the designer's value.
 */
#include "course/rotor.h"

#include "course/spin.h"
#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

MG_COMPONENT(Rotor) {
    c.field(MG_F(OperationType)).range(0, 1).field(MG_F(Speed)).unit("degrees/s");
}

void Rotor::on_first_frame() {
    if (OperationType == Speed_Type::Random) Speed = spin::draw_speed(world().random(), 80, 300);
}

void Rotor::on_update() {
    spin::turn_about_z(transform(), Speed * world().time().delta);
}
