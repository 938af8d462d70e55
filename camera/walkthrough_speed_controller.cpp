#include "camera/walkthrough_speed_controller.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/spline/spline_follower.h"
#include "gameplay/saved_keys.h"

namespace {
// Normal speed for level n: 0.15 - 0.0016 n curve parameter per second, so level 1 flies for
// about 6.7 s and level 50 for about 14.3 s.
constexpr float kSpeedAtLevelZero = 0.15f;
constexpr float kSlowerPerLevel = -0.0016f;
}  // namespace

void Walkthrough_Speed_Controller::describe(eng::ClassBuilder<Walkthrough_Speed_Controller>& c) {
    c.field("Button_Speed", &Walkthrough_Speed_Controller::Button_Speed)
        .field("Speed_Normal", &Walkthrough_Speed_Controller::Speed_Normal)
        .field("Speed_Double", &Walkthrough_Speed_Controller::Speed_Double)
        .field("Speed_Half", &Walkthrough_Speed_Controller::Speed_Half)
        .field("Speed_Type", &Walkthrough_Speed_Controller::Speed_Type)
        .field("Current_Speed", &Walkthrough_Speed_Controller::Current_Speed)
        .field("New_Speed", &Walkthrough_Speed_Controller::New_Speed)
        .op("Apply_Next_Speed", &Walkthrough_Speed_Controller::Apply_Next_Speed)
        .op("Get_Speed", &Walkthrough_Speed_Controller::Get_Speed)
        .op("Apply_Speed_Normal", &Walkthrough_Speed_Controller::Apply_Speed_Normal)
        .op("Apply_Speed_Double", &Walkthrough_Speed_Controller::Apply_Speed_Double)
        .op("Apply_Speed_Half", &Walkthrough_Speed_Controller::Apply_Speed_Half);
}

eng::SplineFollower* Walkthrough_Speed_Controller::follower() const {
    return object().get_component<eng::SplineFollower>();
}

void Walkthrough_Speed_Controller::on_create() {
    const int level = saved_keys::read(world().settings(), saved_keys::Selected_Level);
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
    New_Speed = Current_Speed * factor;
    if (eng::Image* button = Button_Speed.get()) button->sprite = sprite;
    if (eng::SplineFollower* f = follower()) f->speed = New_Speed;
}
