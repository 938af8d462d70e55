/*
 * Turns an obstacle kind into its name by using the enum value as a table index.
 */
#include "authoring/obstacle_container.h"

const char* Obstacle_Container::name_of(Obstacle o) {
    // Must keep the enum's order: AutoDoor has value 2 and so reads the third entry.
    static const char* const names[kObstacleCount] = {
        "Arc_1", "Arc_2", "AutoDoor", "Box_1",  "Box_2", "Box_3",  "Box_4",  "Box_5",  "Box_6",
        "Box_7", "Box_8", "Hill",     "Jumper", "Loop",  "Ramp_1", "Roto_1", "Roto_2", "Roto_3",
    };
    const int i = static_cast<int>(o);
    return i >= 0 && i < kObstacleCount ? names[i] : "";
}

MG_COMPONENT(Obstacle_Container) {}
