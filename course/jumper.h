#pragma once
#include "engine/scene/component.h"

// A trigger pad that throws any rigid body entering it straight up, however the pad is turned,
// then rests for 1.5 s before it fires again.
class Jumper : public eng::Component {
public:
    float Force = 5.0f;      // impulse magnitude, world up
    bool IsEnabled = false;  // armed; set on creation

    // Delayed call "Make_Enabled": re-arms the pad.
    void Make_Enabled();

    static void describe(eng::ClassBuilder<Jumper>& c);

protected:
    void on_create() override;
    void on_trigger_enter(eng::Component& other_collider) override;
};
