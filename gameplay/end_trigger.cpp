#include "gameplay/end_trigger.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game_core/template_copy.h"
#include "gameplay/cam_ui.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"

MG_COMPONENT(End_Trigger) {
    c.field(MG_F(Audio_Applause))
        .state(MG_F(Sound_App))
        .op(MG_F(Play_Applause));
}

void End_Trigger::on_first_frame() {
    // A copy of its own, so the applause plays on after the hole is deactivated.
    Sound_App = template_copy::audio_source(world(), Audio_Applause);
}

void End_Trigger::on_trigger_enter(eng::Component& other_collider) {
    if (other_collider.object().tag() != "ball") return;
    Input_Control* control = cam_ui::find_component<Input_Control>(world());
    if (control) control->IsCompleted = true;
    if (UI_Manager* level = cam_ui::find_component<UI_Manager>(world())) level->Open_Panel_Level_Completed();
    if (control) control->set_enabled(false);
    // The drop sound sits on the hole itself (the trigger's parent) where the scene has it so:
    // the trigger object is switched off just below, which would cut a sound of its own short.
    eng::AudioSource* drop = object().get_component<eng::AudioSource>();
    if (!drop && transform().parent()) drop = transform().parent()->object().get_component<eng::AudioSource>();
    if (drop) drop->play();
    invoke("Play_Applause", 1.0f);
    object().set_active(false);
}

void End_Trigger::Play_Applause() {
    if (eng::AudioSource* s = Sound_App.get()) s->play();
}
