#pragma once

namespace eng {
class World;
}

namespace game_core {

// The replay of a level's closing flight, as replay/ implements it (Replay_System, on the course
// scene's main camera). The shot control starts the recording at the rest that follows the
// replay trigger; the level's interface stops it when a result panel opens.
class ReplayControl {
public:
    virtual ~ReplayControl() = default;

    // Starts recording, unless the level's replay is already recorded and under way.
    virtual void start_recording() = 0;
    // Ends a recording in progress and starts its playback; otherwise nothing.
    virtual void stop_recording() = 0;

    // The implementer on the scene's main camera, or nullptr (a scene without a replay).
    static ReplayControl* on_main_camera(const eng::World& world);
};

}  // namespace game_core
