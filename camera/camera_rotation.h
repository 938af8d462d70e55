#pragma once
#include "engine/scene/component.h"
#include "game_core/camera_turn.h"

// A slow turn of its object about the world's vertical axis, while enabled. The aim pivot
// starts with it disabled; the level's interface switches it on.
class Camera_Rotation : public eng::Component, public game_core::CameraTurn {
public:
    float Speed = 0.0f;  // degrees per second

    void enable_turn() override { set_enabled(true); }

    static void describe(eng::ClassBuilder<Camera_Rotation>& c);

protected:
    void on_update() override;
};
