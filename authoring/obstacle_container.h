#pragma once
#include "engine/scene/registry.h"

// Holds the obstacle kinds; each member's name is also its template's resource name.
class Obstacle_Container : public eng::Component {
public:
    enum class Obstacle : int {
        Arc_1,
        Arc_2,
        AutoDoor,
        Box_1,
        Box_2,
        Box_3,
        Box_4,
        Box_5,
        Box_6,
        Box_7,
        Box_8,
        Hill,
        Jumper,
        Loop,
        Ramp_1,
        Roto_1,
        Roto_2,
        Roto_3,
    };
    static constexpr int kObstacleCount = 18;
    static const char* name_of(Obstacle o);

    static void describe(eng::ClassBuilder<Obstacle_Container>& c);
};
