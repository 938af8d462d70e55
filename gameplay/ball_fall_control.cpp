/*
 * Brings a fallen ball back in timed steps. Contact schedules Send_Back after 0.01 s, which holds
 * the body and moves it to Input_Control's Last_Position; Enable_Physics releases it 0.1 s later.
 */
#include "gameplay/ball_fall_control.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/cam_ui.h"
#include "gameplay/input_control.h"

MG_COMPONENT(Ball_Fall_Control) {
    // invoke() starts both by name, so a rename must change those strings too.
    c.op(MG_F(Send_Back)).op(MG_F(Enable_Physics));
}

void Ball_Fall_Control::on_collision_begin(const eng::Collision& collision) {
    if (!collision.object || collision.object->tag() != "Fall_Detector") return;
    invoke("Send_Back", 0.01f);
    if (auto* fall = object().get_component<eng::AudioSource>()) fall->play();
    world().log().info("Fall Detector");
}

void Ball_Fall_Control::Send_Back() {
    auto* body = object().get_component<eng::RigidBody>();
    // Made kinematic before the move, so that gravity cannot pull the ball on until Enable_Physics
    // runs.
    if (body) body->set_is_kinematic(true);
    if (Input_Control* control = cam_ui::find_component<Input_Control>(world()))
        transform().set_position(control->Last_Position);
    if (body) body->set_velocity(eng::Vec3{});
    invoke("Enable_Physics", 0.1f);
}

void Ball_Fall_Control::Enable_Physics() {
    if (auto* body = object().get_component<eng::RigidBody>()) body->set_is_kinematic(false);
}
