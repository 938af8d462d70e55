#pragma once
#include "engine/scene/component.h"

// A trigger pad that kicks any rigid body entering it along the pad's forward direction, then
// rests for 3 s before it fires again.
class Booster : public eng::Component {
public:
    float Force = 9.0f;     // impulse magnitude (velocity change = Force / mass)
    bool IsActive = false;  // armed; set on the first frame

    // Delayed call "Enable_Trigger": re-arms the pad.
    void Enable_Trigger();

    static void describe(eng::ClassBuilder<Booster>& c);

protected:
    void on_first_frame() override;
    void on_trigger_enter(eng::Component& other_collider) override;
};
