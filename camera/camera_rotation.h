#pragma once
#include "engine/scene/component.h"

// A slow turn of its object about the world's vertical axis, while enabled. The aim pivot
// starts with it disabled; the level's interface switches it on.
class Camera_Rotation : public eng::Component {
public:
    float Speed = 0.0f;  // degrees per second

    static void describe(eng::ClassBuilder<Camera_Rotation>& c);

protected:
    void on_update() override;
};
