#pragma once
#include "engine/scene/registry.h"

// Makes the obstacle spot "Obatacle_Pos" 1.5 units behind its slot and hands it to the slot's
// Add_Obstacle, on its first per-frame call (editor-time), then removes itself.
class Add_Obstacle_Pos : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Add_Obstacle_Pos>& c);

protected:
    void on_update() override;
};
