#pragma once

namespace eng {
class World;
}

namespace game_core {

// The slow turn of the aim pivot around the ball, as camera/ implements it (Camera_Rotation).
// The pivot starts with it off; the level's interface switches it on.
class CameraTurn {
public:
    virtual ~CameraTurn() = default;

    virtual void enable_turn() = 0;

    // The implementer on the aim pivot (the first active object tagged "Ball_Follow"), or nullptr.
    static CameraTurn* on_aim_pivot(const eng::World& world);
};

}  // namespace game_core
