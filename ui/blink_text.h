#pragma once
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

// Fades a text label back and forth between two colours while on; a resting colour while off.
class Blink_Text : public eng::Component {
public:
    eng::Color Max_Col;
    eng::Color Min_Col;    // the other end, and where a blink starts
    eng::Color Col_Blank;  // shown while not blinking
    bool Start_On_Start = false;
    float Speed = 0.0f;  // interpolation factor per second of scaled time
    eng::Handle<eng::Text> Im;
    bool Activate = false;
    int Dir = 0;  // 0 towards Max_Col, 1 towards Min_Col

    void Start_Blink();
    void Stop_Blink();

    static void describe(eng::ClassBuilder<Blink_Text>& c);

protected:
    void on_first_frame() override;
    void on_update() override;

private:
    void show(eng::Color c);
};
