#pragma once
#include "course/blocking_prevention.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Camera;
}

// The intro transition: when the walkthrough ends, the main camera is re-parented to the aim
// pivot keeping its world pose and glides for 2 s towards the resting pose (the "Cam_Target"
// marker's local pose under the pivot) while the field of view narrows to FOV_Min; then it snaps
// into place and the in-game interface appears.
class Camera_Animation : public eng::Component {
public:
    bool Start_Anim = false;                   // true while the glide runs
    eng::Handle<eng::Object> Target;           // the resting pose marker, found on creation
    float Speed_Rotation = 4.5f;               // angle interpolation factor per second
    float Speed_Movement = 4.5f;               // position interpolation factor per second
    eng::Handle<eng::Object> Cam_Parent_Play;  // the aim pivot, found on the first frame
    eng::Handle<eng::Object> Arrow;
    float FOV_Max = 60.0f;                        // degrees, during the walkthrough
    float FOV_Min = 48.0f;                        // degrees, during play
    eng::Handle<Blocking_Prevention> BPr;         // the occluder fading volume
    eng::Handle<eng::Object> Canvas_Instruction;  // may be empty
    eng::Handle<eng::Object> PowerBar;

    void Start_Animation();
    void Start_Path();
    void Disable_Animations();
    void Enable_Blockage_Prevention();

    static void describe(eng::ClassBuilder<Camera_Animation>& c);

protected:
    void on_create() override;
    void on_first_frame() override;
    void on_update() override;
};
