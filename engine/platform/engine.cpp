#include "engine/platform/engine.h"

#include "engine/automation/exit_code.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"

namespace eng {

namespace {
// Lines of log a run keeps in memory: enough for any reader of recent history (a script reads
// what start-up logged before it ran, and matches the rest as it arrives), while a player's
// session of hours (every line is also printed) stays the same size. Few, too: each kept line
// is a small block made mid-level that outlives many scenes, and thousands of them pin pages
// of the freed scenes' heap, which then cannot go back to the system.
constexpr size_t kRunLogHistory = 200;
}  // namespace

Engine::Engine() : settings_(log_) {
    log_.set_history_limit(kRunLogHistory);
    world_ = std::make_unique<World>(WorldServices{log_, random_, settings_, input_});
}

Engine::~Engine() {
    // Components may still reach systems while they are torn down, so the world goes first.
    world_.reset();
}

bool Engine::start(const EngineDef& def) {
    random_.seed(def.seed);
    settings_.open(def.data_dir / SettingsStore::kFileName);
    world_->resources().add_root(def.assets_dir);
    if (!world_->scenes().load_build_list(def.assets_dir / "scenes" / "build.json")) return false;
    if (def.start_scene < 0 || size_t(def.start_scene) >= world_->scenes().scene_count()) {
        world_->report_content_error("start scene " + std::to_string(def.start_scene) +
                                     " is not in the build list (" +
                                     std::to_string(world_->scenes().scene_count()) + " scenes)");
        return false;
    }
    return world_->scenes().load_now(def.start_scene);
}

bool Engine::start_with_scene(const EngineDef& def, const std::filesystem::path& scene) {
    random_.seed(def.seed);
    settings_.open(def.data_dir / SettingsStore::kFileName);
    world_->resources().add_root(def.assets_dir);
    world_->scenes().set_build_list({scene});
    return world_->scenes().load_now(0);
}

int Engine::finish(int code) {
    const bool saved = settings_.save();
    return !saved && code == kExitDone ? kExitNotSaved : code;
}

void Engine::step(float dt) {
    world_->step_frame(dt);
    input_.end_frame();
}

}  // namespace eng
