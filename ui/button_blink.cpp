#include "ui/button_blink.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"

void Button_Blink::describe(eng::ClassBuilder<Button_Blink>& c) {
    c.field("Max_Scale", &Button_Blink::Max_Scale)
        .field("Interval", &Button_Blink::Interval)
        .field("Speed", &Button_Blink::Speed)
        .field("Target_Scale", &Button_Blink::Target_Scale)
        .op("Change_Target", &Button_Blink::Change_Target);
}

void Button_Blink::on_first_frame() {
    invoke("Change_Target", Interval);
    Target_Scale = eng::Vec3::one() * Max_Scale;
}

void Button_Blink::Change_Target() {
    Target_Scale = Target_Scale == eng::Vec3::one() ? eng::Vec3::one() * Max_Scale : eng::Vec3::one();
    invoke("Change_Target", Interval);
}

void Button_Blink::on_update() {
    float t = std::clamp(Speed * world().time().delta, 0.0f, 1.0f);
    transform().set_local_scale(eng::lerp(transform().local_scale(), Target_Scale, t));
}
