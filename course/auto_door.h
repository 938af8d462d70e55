#pragma once
#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

// A sliding door: `Door` rises towards `Pos_Up`, and every `Delay` seconds turns to head for the
// other marker, whether or not it got there. Only the height moves; the door keeps its own x and z.
class Auto_Door : public eng::Component {
public:
    enum class Speed_Type { Random = 0, Manual = 1 };

    Speed_Type OperationType =
        Speed_Type::Random;             // Random draws Speed and Delay on the first frame
    float Speed = 0.0f;                 // world units per second, vertical
    float Delay = 0.0f;                 // seconds between direction changes
    eng::Handle<eng::Object> Door;      // the moving part
    eng::Handle<eng::Object> Pos_Up;    // its local position is the upper end
    eng::Handle<eng::Object> Pos_Down;  // its local position is the lower end
    eng::Vec3 Target_Pos;               // the end the door is heading for
    eng::Vec3 New_Pos;                  // the door's local position as driven here

    // Delayed call "Change_Target": heads for the other marker and schedules the next change.
    void Change_Target();

    static void describe(eng::ClassBuilder<Auto_Door>& c);

protected:
    void on_first_frame() override;
    void on_update() override;
};
