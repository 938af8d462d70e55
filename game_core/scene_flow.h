#pragma once

namespace eng {
class World;
}

namespace game_core {

// The run's scene changes, as the menus implement them (Loading_Manager: loading screen, delay,
// asynchronous load, tap screen before a course). Every game folder that leaves a scene asks
// through request(), so the controller can change without its callers, and a run with no
// controller still changes scene.
class SceneFlow {
public:
    virtual ~SceneFlow() = default;

    // Changes to scene `scene` after `delay` seconds of scaled time; `show_black` is true exactly
    // when the target is the course scene.
    virtual void load_level(int scene, float delay, bool show_black) = 0;

    // load_level on the run's controller: the first live SceneFlow, active objects first. A run
    // started past the splash (--scene N) has none: the scene is then loaded directly at the next
    // frame, with a warning, so such runs can still change scene.
    static void request(eng::World& world, int scene, float delay, bool show_black);
};

}  // namespace game_core
