#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"

namespace eng {

struct EngineDef {
    std::filesystem::path assets_dir;  // resources root; scenes/build.json lists the scenes
    std::filesystem::path data_dir;    // holds the settings file
    uint64_t seed = 1;
    int start_scene = 0;
};

// The engine's services and world for one run of the game, whatever drives the frames (the
// headless runner, the window loop, a test).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens the settings, indexes the assets, reads the build list and loads the start scene.
    // False after a content error (a broken build list or start scene), already logged.
    bool start(const EngineDef& def);
    // The same for one scene file outside the build list (the editor's): it becomes scene 0.
    bool start_with_scene(const EngineDef& def, const std::filesystem::path& scene);

    // Systems are stepped in the order they are added and live as long as the engine.
    template <class S>
    S& add_system(std::unique_ptr<S> system) {
        S& ref = *system;
        world_->add_system(system.get());
        systems_.push_back(std::move(system));
        return ref;
    }

    // One frame of `dt` seconds, then the input edges of that frame are cleared.
    void step(float dt);

    // Ends a run that would exit with `code`: saves the settings, and returns kExitNotSaved
    // instead of kExitDone when they could not be saved (the error is in the log already), so a
    // run that lost progress does not report success. Other codes are returned as they are.
    int finish(int code);

    Log& log() { return log_; }
    Random& random() { return random_; }
    SettingsStore& settings() { return settings_; }
    InputState& input() { return input_; }
    World& world() { return *world_; }

private:
    Log log_;
    Random random_;
    SettingsStore settings_;
    InputState input_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unique_ptr<World> world_;  // destroyed before the systems' owners and services
};

}  // namespace eng
