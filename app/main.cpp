// The game executable: a window by default, or the headless runner with --headless.
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/game_systems.h"
#include "engine/analytics/local_analytics.h"
#include "engine/automation/exit_code.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/engine.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/run_options.h"
#include "engine/platform/safe_insets_report.h"
#include "engine/platform/window_driver.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/gl/gl_ui_painter.h"
#include "engine/window/sdl_window.h"
#include "game_core/saved_keys.h"

// Runs the game from the command line to an exit code. Options and script are checked first, then
// the window is opened if one is wanted, the systems are added, the script's names are checked and
// only then does the engine start. A failure before the start returns the bad-arguments code,
// including a window or renderer that cannot start; a failed start returns the content-error code.
int main(int argc, char** argv) {
    eng::RunOptions opts;
    std::string error;
    if (!eng::parse_run_options(argc, argv, opts, error)) {
        std::fprintf(stderr, "minigolf: %s\n", error.c_str());
        return eng::kExitBadArguments;
    }
    if (opts.help) {
        std::fputs(eng::run_options_help(), stdout);
        return eng::kExitDone;
    }

    // The script is read and parsed before any window opens, so a mistake in it is reported
    // without one flashing up. With no script it stays empty and no runner is made.
    eng::Script script;
    if (!opts.script.empty()) {
        std::string text;
        if (!eng::read_script_file(opts.script, text, error)) {
            std::fprintf(stderr, "minigolf: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
        if (!eng::parse_script(text, opts.script, script, error)) {
            std::fprintf(stderr, "minigolf: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
    }

    // The window outlives the engine: the renderer frees its GL objects while the context lives.
    eng::SdlWindow window;
    eng::Engine engine;
    eng::EngineDef def;
    def.assets_dir = opts.assets_dir.empty() ? MG_ASSETS_DIR : opts.assets_dir;
    // An explicit folder wins over the platform's default; the engine and the analytics below use
    // the same one.
    def.data_dir =
        opts.data_dir.empty() ? eng::default_data_folder() : std::filesystem::path(opts.data_dir);
    // A player's game differs each time; a headless run is reproducible unless told otherwise.
    def.seed = opts.seed.value_or(
        opts.headless ? 1 : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    def.start_scene = opts.scene;

    // Stays null in a headless run, which is how the screenshot hook below knows whether there is
    // anything to draw with.
    eng::GlRenderer* renderer = nullptr;
    engine.input().set_screen_size(opts.width, opts.height);  // a window then reports its own
    // A cut-out from the command line. Without one the report is left alone: on Android the
    // activity may have reported the real insets already.
    engine.input().set_safe_insets(opts.safe_insets);
    if (opts.safe_insets != eng::SafeInsets{}) eng::report_safe_insets(opts.safe_insets);
    if (!opts.headless) {
        eng::WindowDef shape;
        shape.width = opts.width;
        shape.height = opts.height;
        shape.depth_buffer = false;  // the renderer draws the 3D scene into a target of its own
        if (!window.open(shape)) {
            std::fprintf(stderr, "minigolf: cannot open the window: %s\n", window.error().c_str());
            return eng::kExitBadArguments;
        }
        engine.log().info("Window: " + window.gl_description());
    }
    add_game_systems(engine, opts.headless, opts.ads);
    // Analytics is added after the game systems and before the renderer, which comes last.
    engine.add_system(std::make_unique<eng::LocalAnalytics>(engine.log(), def.data_dir));
    if (!opts.headless) {
        // The engine owns the renderer; this pointer only borrows it for the hook and the window
        // loop.
        renderer = &engine.add_system(std::make_unique<eng::GlRenderer>(
            eng::RendererDef::for_context(window.gl_description())));
        // The overlay is in place before init() runs, and takes its font path from the renderer's
        // own settings.
        renderer->set_overlay(std::make_unique<eng::GlUiPainter>(renderer->def().font_path));
        if (!renderer->init(error)) {
            std::fprintf(stderr, "minigolf: cannot start drawing: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
    }
    std::unique_ptr<eng::ScriptRunner> runner;
    if (!opts.script.empty()) {
        eng::ScriptHooks hooks;
        add_interface_hooks(hooks);
        // The hook renders the world just before capturing, so the picture shows its current state
        // and not the last frame presented. It holds references to the engine and window, both of
        // which outlive the runner. Headless runs leave it unset.
        if (renderer)
            hooks.screenshot = [&engine, &window, renderer](const std::string& path) {
                renderer->render(engine.world());
                return window.screenshot(path);
            };
        // `script` is moved from here, so later code tests opts.script or the runner instead.
        runner = std::make_unique<eng::ScriptRunner>(std::move(script), engine.world(),
                                                     std::move(hooks), opts.dt);
        // Checking the names before the start makes a misspelt one fail at once instead of partway
        // through a run.
        if (!runner->check_names(error)) {
            std::fprintf(stderr, "minigolf: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
    }
    if (!engine.start(def)) return eng::kExitContentError;
    // Only switches the display on: without the option, the saved setting is left as it is.
    if (opts.show_fps) saved_keys::write(engine.settings(), saved_keys::Show_Fps, 1);

    int code;
    if (opts.headless) {
        // The runner may be null, in which case the run has no script to follow; the same holds
        // for the window loop.
        code = eng::HeadlessDriver().run(engine, runner.get(), opts.dt, opts.seconds);
    } else {
        eng::WindowDriver::Def loop{opts.dt, opts.seconds, opts.screenshot, opts.stats};
        code = eng::WindowDriver().run(engine, window, *renderer, runner.get(), loop);
    }
    // finish() receives the loop's code and returns the one to exit with, so its result must
    // replace the old value. The log is flushed afterwards to include what finishing wrote.
    code = engine.finish(code);
    engine.log().flush();
    return code;
}
