#pragma once
#include "engine/scene/component.h"

// Spins its object about the local z axis; in Random mode the rate and direction are drawn on the
// first frame, at least 80 degrees per second either way.
class Rotor : public eng::Component {
public:
    enum class Speed_Type { Random = 0, Manual = 1 };

    Speed_Type OperationType = Speed_Type::Random;
    float Speed = 0.0f;  // degrees per second about local z; the sign gives the direction

    static void describe(eng::ClassBuilder<Rotor>& c);

protected:
    void on_first_frame() override;
    void on_update() override;
};
