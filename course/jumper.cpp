#include "course/jumper.h"

#include "course/force_pad.h"

void Jumper::describe(eng::ClassBuilder<Jumper>& c) {
    c.field("Force", &Jumper::Force)
        .field("IsEnabled", &Jumper::IsEnabled)
        .op("Make_Enabled", &Jumper::Make_Enabled);
}

void Jumper::on_create() {
    IsEnabled = true;
}

void Jumper::on_trigger_enter(eng::Component& other_collider) {
    force_pad::kick(*this, other_collider, IsEnabled, eng::Vec3(0.0f, Force, 0.0f), "Make_Enabled", 1.5f);
}

void Jumper::Make_Enabled() {
    IsEnabled = true;
}
