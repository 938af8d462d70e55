/*
 * Derives a base speed from the selected level and gives it to the follower on the same object at
 * creation. Half a second after the first frame Get_Speed takes the base from the follower and
 * enters the cycle at normal. Later calls to Apply_Next_Speed step through the cycle, and each
 * step sets the follower's speed and the button's sprite together.
 */
#include "camera/walkthrough_speed_controller.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/spline/spline_follower.h"
#include "game_core/saved_keys.h"

namespace {
// Normal speed for level n: 0.15 - 0.0016 n curve parameter per second, so level 1 flies for
// about 6.7 s and level 50 for about 14.3 s.
constexpr float kSpeedAtLevelZero = 0.15f;
constexpr float kSlowerPerLevel = -0.0016f;
}  // namespace

MG_COMPONENT(Walkthrough_Speed_Controller) {
    c.field(MG_F(Button_Speed))
        .field(MG_F(Speed_Normal))
        .field(MG_F(Speed_Double))
        .field(MG_F(Speed_Half))
        .state(MG_F(Speed_Type))
        .state(MG_F(Current_Speed))
        .state(MG_F(New_Speed))
        .op(MG_F(Apply_Next_Speed))
        .op(MG_F(Get_Speed))
        .op(MG_F(Apply_Speed_Normal))
        .op(MG_F(Apply_Speed_Double))
        .op(MG_F(Apply_Speed_Half));
}

eng::SplineFollower* Walkthrough_Speed_Controller::follower() const {
    return object().get_component<eng::SplineFollower>();
}

void Walkthrough_Speed_Controller::on_create() {
    const int level = saved_keys::read(world().settings(), saved_keys::Selected_Level);
    // Level 10 gives 0.15 - 0.016 = 0.134.
    const float s = float(level) * kSlowerPerLevel + kSpeedAtLevelZero;
    if (eng::SplineFollower* f = follower()) f->speed = s;
    Current_Speed = s;
}

void Walkthrough_Speed_Controller::on_first_frame() {
    Speed_Type = 0;
    invoke("Get_Speed", 0.5f);
}

void Walkthrough_Speed_Controller::Get_Speed() {
    if (eng::SplineFollower* f = follower()) Current_Speed = f->speed;
    Apply_Next_Speed();
}

void Walkthrough_Speed_Controller::Apply_Next_Speed() {
    if (Speed_Type == 2) {
        Speed_Type = 0;
        Apply_Speed_Half();
    } else if (Speed_Type == 1) {
        Speed_Type = 2;
        Apply_Speed_Double();
    } else {
        Speed_Type = 1;
        Apply_Speed_Normal();
    }
}

// Called directly, these three leave Speed_Type alone, so the next Apply_Next_Speed continues from
// the earlier step.
void Walkthrough_Speed_Controller::Apply_Speed_Normal() {
    apply(1.0f, Speed_Normal);
}
void Walkthrough_Speed_Controller::Apply_Speed_Double() {
    apply(2.0f, Speed_Double);
}
void Walkthrough_Speed_Controller::Apply_Speed_Half() {
    apply(0.5f, Speed_Half);
}

void Walkthrough_Speed_Controller::apply(float factor, const eng::ResourceRef& sprite) {
    // Multiplies the base and leaves Current_Speed unchanged; New_Speed is updated even when there
    // is no follower to receive it.
    New_Speed = Current_Speed * factor;
    if (eng::Image* button = Button_Speed.get()) button->sprite = sprite;
    if (eng::SplineFollower* f = follower()) f->speed = New_Speed;
}
