/*
 * Allows replay storing when an object tagged "ball" enters, then deactivates its own object, even
 * if no Input_Control was found, so one pass is enough.
 */
#include "gameplay/start_replay_trigger.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "gameplay/cam_ui.h"
#include "gameplay/input_control.h"

void Start_Replay_Trigger::on_trigger_enter(eng::Component& other_collider) {
    if (other_collider.object().tag() != "ball") return;
    if (Input_Control* control = cam_ui::find_component<Input_Control>(world()))
        control->AllowStoringReplay = true;
    object().set_active(false);
}

MG_COMPONENT(Start_Replay_Trigger) {}
