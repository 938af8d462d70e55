#pragma once
#include "engine/scene/component.h"

// Stops a falling water body where it lands: the object named exactly "Water" that collides with
// this one turns kinematic and loses gravity.
class Water_Stable_Detector : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Water_Stable_Detector>& c);

protected:
    void on_collision_begin(const eng::Collision& collision) override;
};
