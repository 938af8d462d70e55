#pragma once
#include "engine/math/vec3.h"
#include "engine/scene/component.h"

// Makes a widget pulse: the target scale flips between normal and enlarged every `Interval`
// seconds and the widget eases towards it every frame.
class Button_Blink : public eng::Component {
public:
    float Max_Scale = 1.0f;
    float Interval = 1.0f;  // seconds between flips
    float Speed = 0.0f;     // interpolation factor per second of scaled time
    eng::Vec3 Target_Scale;

    void Change_Target();

    static void describe(eng::ClassBuilder<Button_Blink>& c);

protected:
    void on_first_frame() override;
    void on_update() override;
};
