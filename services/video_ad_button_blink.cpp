/*
 * Each frame decides from Should_Show and the offer's IsVideoReady whether the button is active,
 * and eases its scale towards Target_Scale, which a repeating delayed call flips every Interval
 * seconds, even while the button is hidden.
 */
#include "services/video_ad_button_blink.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game_core/scene_refs.h"
#include "services/ad_test.h"

MG_COMPONENT(Video_Ad_Button_Blink) {
    c.field(MG_F(AT))
        .state(MG_F(Should_Show))
        .field(MG_F(Button_Ad))
        .field(MG_F(Max_Scale))
        .field(MG_F(Interval))
        .unit("s")
        .field(MG_F(Speed))
        .unit("1/s")
        .state(MG_F(Target_Scale))
        .op(MG_F(Change_Target))
        .op(MG_F(Disable_Me))
        .op(MG_F(Enable_Me));
}

namespace {
const eng::Vec3 kOne{1, 1, 1};
}

void Video_Ad_Button_Blink::on_first_frame() {
    scene_refs::set_active(Button_Ad, false);
    invoke("Change_Target", Interval);
    Should_Show = true;
    Target_Scale = kOne;
}

void Video_Ad_Button_Blink::Change_Target() {
    // The exact comparison works because the code here assigns only these two values, never an
    // eased one: with Max_Scale 1.2 the target goes 1, 1.2, 1.
    Target_Scale = Target_Scale == kOne ? kOne * Max_Scale : kOne;
    invoke("Change_Target", Interval);
}

void Video_Ad_Button_Blink::Disable_Me() {
    Should_Show = false;
}

void Video_Ad_Button_Blink::Enable_Me() {
    Should_Show = true;
}

void Video_Ad_Button_Blink::on_update() {
    eng::Object* button = Button_Ad.get();
    if (!button) return;
    Ad_Test* offer = AT.get();
    if (!Should_Show || !offer || !offer->IsVideoReady) {
        button->set_active(false);
        return;
    }
    button->set_active(true);
    eng::Transform& t = button->transform();
    // Covers a share of the remaining gap: Speed 3 at 1/60 s moves 5%, so 1 towards 1.2 gives
    // 1.01.
    t.set_local_scale(eng::lerp(t.local_scale(), Target_Scale, Speed * world().time().delta));
}
