/*
 * Runs the shot loop from touch to rest. Dragging sets `Input_Difference`, which on_update turns
 * into a yaw of the aim pivot; the shot later goes along that pivot's forward direction.
 * `Shoot_Count` steps from aiming to charging on the first press, and the second press reads the
 * moving power bar and either cancels or calls Shoot_Ball. A shot sets `Do_Check`, and once the
 * ball's body sleeps on_update runs rest_check, which clears the flag and shows the aim again.
 * Shots left are kept by the UI_Manager, while this class counts the shots played in
 * `Required_hits`.
 */
#include "gameplay/input_control.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/math/mathf.h"
#include "engine/math/saturating.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/system/system_services.h"
#include "game_core/replay_control.h"
#include "game_core/scene_refs.h"
#include "game_core/template_copy.h"
#include "gameplay/ui_manager.h"

using scene_refs::set_active;

// The ops can be called by name, as on_first_frame does with "Get_Last_Position", so such a string
// has to change together with its method.
MG_COMPONENT(Input_Control) {
    c.field(MG_F(Button_Direction))
        .state(MG_F(UI_Cam))
        .state(MG_F(Default_Pos))
        .field(MG_F(RT_Left_Top))
        .field(MG_F(RT_Right_Bottom))
        .state(MG_F(Max_X))
        .state(MG_F(Min_X))
        .state(MG_F(Max_Y))
        .state(MG_F(Min_Y))
        .field(MG_F(Ball))
        .field(MG_F(Ball_Follower))
        .field(MG_F(Rotation_Sensitivity))
        .field(MG_F(Max_Turn_Rate))
        .unit("degrees/s")
        .field(MG_F(Turn_Curve))
        .field(MG_F(Min_Power))
        .state(MG_F(Is_Dragging))
        .state(MG_F(New_Pos))
        .state(MG_F(Do_Check))
        .state(MG_F(Shoot_Count))
        .field(MG_F(Power_Parent))
        .field(MG_F(Image_Power))
        .field(MG_F(Arrow_Gizmos))
        .state(MG_F(Ball_Force))
        .field(MG_F(Force_Multiplier))
        .state(MG_F(IsCompleted))
        .state(MG_F(Go_Forward))
        .field(MG_F(Audio_Hit))
        .state(MG_F(Last_Position))
        .state(MG_F(Input_Difference))
        .state(MG_F(Hit_Sound))
        .state(MG_F(AT))
        .field(MG_F(UM))
        .state(MG_F(has_Shooted))
        .state(MG_F(AllowStoringReplay))
        .state(MG_F(Required_hits))
        .state(MG_F(AdShown))
        .op(MG_F(On_Drag))
        .op(MG_F(Set_Default_Pos))
        .op(MG_F(On_Shoot_Click))
        .op(MG_F(Shoot_Ball))
        .op(MG_F(Get_Last_Position))
        .op(MG_F(Show_Aim));
}

namespace {

// A missing object gives the origin. If both track corners are missing, the limits are all 0 and
// the handle cannot be moved.
eng::Vec3 world_position(const eng::Handle<eng::Object>& h) {
    eng::Object* o = h.get();
    return o ? o->transform().position() : eng::Vec3{};
}

}  // namespace

void Input_Control::on_first_frame() {
    eng::World& w = world();
    Required_hits = 0;
    if (eng::Object* cam_ui = w.find_with_tag("Cam_UI")) UM = cam_ui->get_component<UI_Manager>();
    Hit_Sound = template_copy::audio_source(w, Audio_Hit);
    if (auto* system = w.find_system<eng::SystemServices>())
        system->set_screen_sleep_timeout(eng::SystemServices::kNeverSleep);
    Ball = w.find_with_tag("ball");
    UI_Cam = object().get_component<eng::Camera>();
    // The handle's resting place and the limits are read once, in world units. They hold as long
    // as the interface does not move in the world.
    Default_Pos = world_position(Button_Direction);
    Max_X = world_position(RT_Right_Bottom).x;
    Min_X = world_position(RT_Left_Top).x;
    Max_Y = world_position(RT_Left_Top).y;
    Min_Y = world_position(RT_Right_Bottom).y;
    Ball_Follower = w.find_with_tag("Ball_Follow");
    if (eng::Object* offer = w.find_with_tag("Video_Ad_Object"))
        AT = offer->get_component<Video_Offer>();
    set_active(Power_Parent, false);
    // Delayed by a second, since the ball is put on the start marker at level start and its
    // position may not be final in this frame.
    invoke("Get_Last_Position", 1.0f);
}

void Input_Control::On_Drag() {
    eng::InputState& input = world().input();
    // A second finger cancels the drag and centres the handle, which also stops the turning.
    if (input.touch_count() > 1) {
        Set_Default_Pos();
        return;
    }
    Is_Dragging = true;
    eng::Object* handle = Button_Direction.get();
    eng::Camera* cam = UI_Cam.get();
    if (!handle || !cam) return;
    eng::Vec3 screen = input.pointer_position();
    eng::Vec3 p = cam->screen_to_world_point({screen.x, screen.y, 0.0f});
    New_Pos = handle->transform().position();
    // The axes are tested separately: a finger outside the track in y still moves the handle in x.
    // An axis that is out of range keeps the handle's present coordinate, so the handle stays
    // inside the limits.
    if (Min_X < p.x && p.x < Max_X) New_Pos.x = p.x;
    if (Min_Y < p.y && p.y < Max_Y) New_Pos.y = p.y;
    handle->transform().set_position(New_Pos);
    // Only the sideways offset steers; the height of the handle has no effect on the aim.
    Input_Difference = New_Pos.x - Default_Pos.x;
}

void Input_Control::Set_Default_Pos() {
    Is_Dragging = false;
    if (eng::Object* handle = Button_Direction.get()) handle->transform().set_position(Default_Pos);
    Input_Difference = 0.0f;
}

eng::RigidBody* Input_Control::ball_body() const {
    eng::Object* ball = Ball.get();
    return ball ? ball->get_component<eng::RigidBody>() : nullptr;
}

// Without a ball or a body this is false, so On_Shoot_Click then ignores the press.
bool Input_Control::ball_at_rest() const {
    eng::RigidBody* body = ball_body();
    return body && body->is_sleeping();
}

void Input_Control::on_update() {
    float dt = world().time().delta;
    if (Is_Dragging)
        if (eng::Object* pivot = Ball_Follower.get()) {
            // Keeps the yaw and sets the other two angles to 0, so the pivot's forward direction,
            // and with it the shot, stays level.
            float yaw = pivot->transform().euler_angles().y;
            pivot->transform().set_euler_angles({0.0f, yaw + turn_rate() * dt, 0.0f});
        }

    if (ball_body()) {
        if (!ball_at_rest()) {
            // Before the first shot the ball may still be settling on the start; `has_Shooted`
            // keeps that movement from causing a rest check, which could fail the level or start a
            // recording.
            if (has_Shooted) Do_Check = true;
            set_active(Arrow_Gizmos, false);
        } else if (Do_Check) {
            rest_check();
        }
    }

    if (Shoot_Count == 1)
        if (eng::Image* bar = Image_Power.get()) {
            // The bar swings between 0.01 and 0.99 at 0.6 per second, about 1.6 s each way. The
            // turn relies on move_towards landing exactly on the target, which is why the values
            // can be compared with ==.
            float target = Go_Forward ? 0.99f : 0.01f;
            bar->set_fill_amount(
                eng::mathf::move_towards(bar->get_fill_amount(), target, 0.6f * dt));
            if (bar->get_fill_amount() == target) Go_Forward = !Go_Forward;
        }
}

// With the curve in use, a `Max_Turn_Rate` of 90 and a `Turn_Curve` of 2, the handle at half its
// track gives 90 * 0.5^2 = 22.5 degrees per second, with the sign of the offset.
float Input_Control::turn_rate() const {
    if (Max_Turn_Rate <= 0.0f) return Rotation_Sensitivity * Input_Difference;
    // Needed when `Turn_Curve` is 0: pow(0, 0) is 1, so a centred handle would otherwise turn at
    // the full rate.
    if (Input_Difference == 0.0f) return 0.0f;
    // The longer side counts as the whole track, so equal offsets left and right turn equally fast
    // even if the handle rests off centre.
    const float track = std::max(Max_X - Default_Pos.x, Default_Pos.x - Min_X);
    if (track <= 0.0f) return 0.0f;
    const float share = std::min(std::fabs(Input_Difference) / track, 1.0f);
    return std::copysign(Max_Turn_Rate * std::pow(share, std::max(Turn_Curve, 0.0f)),
                         Input_Difference);
}

// Runs once for a rest, because it clears `Do_Check`. The failure test comes here and not when the
// last shot is spent, so that shot can still reach the hole; `IsCompleted` keeps a holed last shot
// from failing the level.
void Input_Control::rest_check() {
    UI_Manager* level = UM.get();
    if (level && level->shots_left() == 0 && !IsCompleted) level->Open_Panel_Level_Failed();
    Get_Last_Position();
    Show_Aim();
    Do_Check = false;
    if (AllowStoringReplay) {
        // Exactly the replay's own start: recorded flag, recording status, first sample.
        if (auto* replay = game_core::ReplayControl::on_main_camera(world()))
            replay->start_recording();
        AllowStoringReplay = false;
    }
    Video_Offer* offer = AT.get();
    // Asked at a rest with exactly two shots left, and `AdShown` limits the prompt to once. If the
    // video is not ready, a later rest with two shots left can still show it.
    if (level && level->shots_left() == 2 && !AdShown && offer && offer->IsVideoReady) {
        AdShown = true;
        offer->Show_Ad_Prompt();
    }
}

void Input_Control::On_Shoot_Click() {
    if (!ball_at_rest()) return;
    // `before` is 0 on the press that starts charging; the press after it brings the count to 2
    // and decides the shot.
    int before = Shoot_Count++;
    if (before == 0) {
        Go_Forward = true;
        set_active(Power_Parent, true);
        if (eng::Image* bar = Image_Power.get()) bar->set_fill_amount(0.1f);
    }
    if (Shoot_Count != 2) return;
    const eng::Image* bar = Image_Power.get();
    // Without a bar this test is skipped and the shot is played with a fill of 0.
    if (bar && bar->get_fill_amount() < Min_Power) {
        Shoot_Count = 0;
        set_active(Power_Parent, false);
        return;
    }
    Shoot_Ball();
}

void Input_Control::Shoot_Ball() {
    Required_hits = eng::saturating_add(Required_hits, 1);
    has_Shooted = true;
    if (eng::AudioSource* hit = Hit_Sound.get()) hit->play();
    set_active(Arrow_Gizmos, false);
    set_active(Power_Parent, false);
    Shoot_Count = 0;
    // Set here as well as in on_update, so a shot too weak to move the ball still gets its rest
    // check.
    Do_Check = true;
    if (UI_Manager* level = UM.get()) level->spend_shot();
    eng::RigidBody* body = ball_body();
    eng::Object* pivot = Ball_Follower.get();
    if (!body || !pivot) return;
    eng::Image* bar = Image_Power.get();
    float fill = bar ? bar->get_fill_amount() : 0.0f;
    // More power also makes the ball lighter, so speed rises faster than the fill. The impulse
    // over the mass is 0.5 / 1.75 = 0.29 of `Force_Multiplier` at half a bar and 0.99 / 0.525 =
    // 1.89 at the top. The mass is set first so that the impulse acts on the new one.
    body->set_mass(3.0f - 2.5f * fill);
    body->add_force(pivot->transform().forward() * Force_Multiplier * fill,
                    eng::ForceMode::Impulse);
}

void Input_Control::Get_Last_Position() {
    if (eng::Object* ball = Ball.get()) Last_Position = ball->transform().position();
}

void Input_Control::Show_Aim() {
    set_active(Arrow_Gizmos, true);
}
