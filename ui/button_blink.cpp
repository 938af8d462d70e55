/*
 * Pulses the object's scale: a timed call that re-arms itself flips the target, while the
 * per-frame update eases the local scale towards it, starting with the enlarged size.
 */
#include "ui/button_blink.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

MG_COMPONENT(Button_Blink) {
    c.field(MG_F(Max_Scale))
        .field(MG_F(Interval))
        .unit("s")
        .field(MG_F(Speed))
        .unit("1/s")
        .state(MG_F(Target_Scale))
        .op(MG_F(Change_Target));
}

void Button_Blink::on_first_frame() {
    invoke("Change_Target", Interval);
    Target_Scale = eng::Vec3::one() * Max_Scale;
}

void Button_Blink::Change_Target() {
    // Equality works as the state test because the target is assigned from one() itself, not from
    // the eased scale; with Max_Scale 1.2 it runs 1.2, 1, 1.2.
    Target_Scale =
        Target_Scale == eng::Vec3::one() ? eng::Vec3::one() * Max_Scale : eng::Vec3::one();
    invoke("Change_Target", Interval);
}

void Button_Blink::on_update() {
    float t = std::clamp(Speed * world().time().delta, 0.0f, 1.0f);
    transform().set_local_scale(eng::lerp(transform().local_scale(), Target_Scale, t));
}
