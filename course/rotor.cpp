#include "course/rotor.h"

#include "course/spin.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"

void Rotor::describe(eng::ClassBuilder<Rotor>& c) {
    c.field("OperationType", &Rotor::OperationType).field("Speed", &Rotor::Speed);
}

void Rotor::on_first_frame() {
    if (OperationType == Speed_Type::Random) Speed = spin::draw_speed(world().random(), 80, 300);
}

void Rotor::on_update() {
    spin::turn_about_z(transform(), Speed * world().time().delta);
}
