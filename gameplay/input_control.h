#pragma once
#include "engine/audio/audio_source.h"
#include "engine/math/vec3.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"
#include "game_core/video_offer.h"

class UI_Manager;

namespace eng {
class RigidBody;
}

// Turns the player's touches into shots: the direction handle turns the aim pivot, the shoot
// button charges the sweeping power bar and plays the shot, and each rest of the ball after a
// shot runs the rest check (last position, failure, replay start, video offer).
class Input_Control : public eng::Component {
public:
    eng::Handle<eng::Object> Button_Direction;
    eng::Handle<eng::Camera> UI_Cam;
    eng::Vec3 Default_Pos;
    eng::Handle<eng::Object> RT_Left_Top;
    eng::Handle<eng::Object> RT_Right_Bottom;
    float Max_X = 0.0f;
    float Min_X = 0.0f;
    float Max_Y = 0.0f;
    float Min_Y = 0.0f;
    eng::Handle<eng::Object> Ball;
    eng::Handle<eng::Object> Ball_Follower;
    float Rotation_Sensitivity = 0.0f;  // degrees per second per world unit of handle offset
    // The turn-rate curve, when Max_Turn_Rate > 0 (else the rate is Rotation_Sensitivity x
    // offset): Max_Turn_Rate degrees per second at the end of the handle's track, and
    // (offset / track) ^ Turn_Curve of it before, so the middle of the track aims finely.
    float Max_Turn_Rate = 0.0f;
    float Turn_Curve = 1.0f;
    // A second press with the bar below this fill plays no shot and spends none: the bar goes
    // away and aiming goes on (a double tap by mistake, or a bar left at the bottom).
    float Min_Power = 0.0f;
    bool Is_Dragging = false;
    eng::Vec3 New_Pos;
    bool Do_Check = false;
    int Shoot_Count = 0;  // 0 aiming, 1 charging
    eng::Handle<eng::Object> Power_Parent;
    eng::Handle<eng::Image> Image_Power;
    eng::Handle<eng::Object> Arrow_Gizmos;
    float Ball_Force = 0.0f;        // reserved: nothing reads it
    float Force_Multiplier = 0.0f;  // impulse per unit of power
    bool IsCompleted = false;
    bool Go_Forward = false;
    eng::ResourceRef Audio_Hit;
    eng::Vec3 Last_Position;
    float Input_Difference = 0.0f;
    eng::Handle<eng::AudioSource> Hit_Sound;
    eng::Handle<Video_Offer> AT;  // the offer on the object tagged "Video_Ad_Object"
    eng::Handle<UI_Manager> UM;
    bool has_Shooted = false;
    bool AllowStoringReplay = false;
    int Required_hits = 0;
    bool AdShown = false;

    void On_Drag();
    void Set_Default_Pos();
    void On_Shoot_Click();
    void Shoot_Ball();
    void Get_Last_Position();
    void Show_Aim();
    // Degrees per second the aim turns at the handle's present offset.
    float turn_rate() const;

    static void describe(eng::ClassBuilder<Input_Control>& c);

protected:
    void on_first_frame() override;
    void on_update() override;

private:
    eng::RigidBody* ball_body() const;
    bool ball_at_rest() const;
    void rest_check();
};
