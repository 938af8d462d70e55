/*
 * Runs the windowed game until the time limit, the window's events, the script, a new content
 * error or a quit request ends it, and returns an exit code. Each pass pumps events, hands on the
 * reported insets and app events, then steps the engine once and presents. In the background a
 * pass stops after the events, so neither the script nor game time moves. A screenshot, if asked
 * for, is taken after the loop whatever ended it.
 */
#include "engine/platform/window_driver.h"

#include <chrono>
#include <cstdio>

#include "engine/automation/exit_code.h"
#include "engine/automation/script_runner.h"
#include "engine/core/log.h"
#include "engine/platform/app_life_cycle.h"
#include "engine/platform/engine.h"
#include "engine/platform/frame_stats_report.h"
#include "engine/platform/process_clock.h"
#include "engine/platform/safe_insets_report.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/system/system_services.h"
#include "engine/window/sdl_window.h"

namespace eng {

int WindowDriver::run(Engine& engine, SdlWindow& window, GlRenderer& renderer, ScriptRunner* script,
                      const Def& def) {
    using Clock = std::chrono::steady_clock;
    World& world = engine.world();
    // Errors already counted before the loop are the baseline, so only a new one ends the run.
    size_t content_errors = world.content_error_count();
    auto last = Clock::now();
    double game_time = 0.0;
    int code = kExitDone;
    bool last_sleep_setting = true;
    window.set_screen_sleep(true);
    AppLifeCycle life(engine);
    FrameStatsReport stats;
    bool first_frame_reported = false;
    while (true) {
        // Tested before a frame, so a limit of 0 steps none and the frame that crosses the limit
        // still runs whole; the small margin absorbs rounding in the summed time.
        if (def.seconds && game_time >= *def.seconds - 1e-9) break;
        const bool keep_running = window.pump_events(engine.input());
        engine.input().set_safe_insets(reported_safe_insets());
        for (AppEvent event : window.take_app_events()) life.handle(event);
        if (!keep_running) break;
        if (life.in_background()) {
            // No surface to draw on and nothing to step: wait for the system to bring us back.
            window.wait_for_event(100);
            continue;
        }
        if (life.take_came_back()) {
            // Restarting the frame clock keeps the time spent away out of the next measured step,
            // which would otherwise cover all of it.
            last = Clock::now();
            // The system may have reset the screen's keep-on flag while we were away.
            window.set_screen_sleep(last_sleep_setting);
        }
        if (script && !script->before_frame()) {
            code = script->exit_code();
            break;
        }
        auto now = Clock::now();
        float dt = script ? def.script_dt : std::chrono::duration<float>(now - last).count();
        last = now;
        engine.step(dt);
        game_time += dt;
        if (world.content_error_count() > content_errors) {
            code = kExitContentError;
            break;
        }
        auto* system = world.find_system<SystemServices>();
        if (system) {
            bool sleep = !system->screen_never_sleeps();
            if (sleep != last_sleep_setting) window.set_screen_sleep(sleep);
            last_sleep_setting = sleep;
        }
        window.present();
        if (def.stats && !first_frame_reported) {
            first_frame_reported = true;
            // How long a player waits for a picture: from exec, libraries and context included.
            if (auto since = seconds_since_process_start()) {
                std::printf("stats: first frame drawn %.2f s after the process started\n", *since);
                std::fflush(stdout);
            }
        }
        if (def.stats) {
            const auto& f = renderer.last_frame();
            const double at =
                std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
            if (auto line = stats.add(at, {f.draw_calls, f.triangles, f.state_changes})) {
                std::fputs((*line + "\n").c_str(), stdout);
                std::fflush(stdout);
            }
        }
        // Checked after the present, so the frame in which the game asks to quit still reaches the
        // screen.
        if (system && system->quit_requested()) break;
    }
    // The back buffer is undefined after present, so the last state is drawn once more.
    if (!def.screenshot.empty() && !(renderer.render(world), window.screenshot(def.screenshot))) {
        engine.log().error("screenshot " + def.screenshot + ": " + window.error());
        // A failed screenshot replaces only the success code; any other code already set is kept.
        if (code == kExitDone) code = kExitFailed;
    }
    return code;
}

}  // namespace eng
