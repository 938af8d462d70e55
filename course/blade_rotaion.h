#pragma once
#include "engine/scene/component.h"

// Spins a blade about its local z axis at a rate drawn on every first frame (30 to 80 degrees per
// second either way); the designer's Speed is always replaced.
class Blade_Rotaion : public eng::Component {
public:
    float Speed = 0.0f;  // degrees per second about local z

    static void describe(eng::ClassBuilder<Blade_Rotaion>& c);

protected:
    void on_first_frame() override;
    void on_update() override;
};
