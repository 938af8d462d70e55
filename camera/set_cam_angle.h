#pragma once
#include "engine/math/vec3.h"
#include "engine/scene/component.h"

// Reacts to camera angle markers: trigger volumes on objects tagged "Points". The marker named
// "0000" snaps this object's rotation to its own; every marker's yaw is recorded in Target_Euler.
// Nothing reads Target_Euler or Speed yet. There is no per-frame step: reading the world rotation
// as Euler angles and writing it back would give the same rotation.
class Set_Cam_Angle : public eng::Component {
public:
    float Speed = 100.0f;     // no step reads it
    eng::Vec3 Target_Euler;   // x: pitch recorded by Set_Default_Angle, y: yaw of the last marker
    float Default_X = 25.0f;  // degrees

    void Set_Default_Angle();

    static void describe(eng::ClassBuilder<Set_Cam_Angle>& c);

protected:
    void on_trigger_enter(eng::Component& other_collider) override;
};
