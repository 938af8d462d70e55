/*
 * Steps the engine by a fixed dt until the frame limit, the script, a new content error or a quit
 * request ends the run.
 */
#include "engine/platform/headless_driver.h"

#include <cmath>
#include <cstdint>

#include "engine/automation/exit_code.h"
#include "engine/automation/script_runner.h"
#include "engine/platform/engine.h"
#include "engine/system/system_services.h"

namespace eng {

int HeadlessDriver::run(Engine& engine, ScriptRunner* script, float dt,
                        std::optional<double> seconds) {
    // Counted in frames, not summed seconds, so float drift cannot add or drop a frame.
    std::optional<uint64_t> frame_limit;
    // Rounded because a float dt is inexact: 1 s at 0.1f divides to just under 10, which
    // truncation would make 9.
    if (seconds) frame_limit = uint64_t(std::llround(*seconds / dt));
    World& world = engine.world();
    // Errors reported before the run are the baseline; only later ones end it.
    size_t content_errors = world.content_error_count();
    for (uint64_t frame = 0;; ++frame) {
        if (frame_limit && frame >= *frame_limit) break;
        if (script && !script->before_frame()) return script->exit_code();
        engine.step(dt);
        if (world.content_error_count() > content_errors) return kExitContentError;
        if (auto* system = world.find_system<SystemServices>(); system && system->quit_requested())
            break;
    }
    return kExitDone;
}

}  // namespace eng
