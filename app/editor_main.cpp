// minigolf-editor: runs an edit script on a scene file, headless, and writes the scene back.
#include <cstdio>

#include "app/game_systems.h"
#include "engine/automation/exit_code.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/editor/edit_session.h"
#include "engine/editor/editor_options.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/engine.h"
#include "engine/platform/headless_driver.h"

int main(int argc, char** argv) {
    eng::EditorOptions opts;
    std::string error;
    if (!eng::parse_editor_options(argc, argv, opts, error)) {
        std::fprintf(stderr, "minigolf-editor: %s\n", error.c_str());
        return eng::kExitBadArguments;
    }
    if (opts.help) {
        std::fputs(eng::editor_help(), stdout);
        return eng::kExitDone;
    }
    std::string text;
    if (!eng::read_script_file(opts.script, text, error)) {
        std::fprintf(stderr, "minigolf-editor: %s\n", error.c_str());
        return eng::kExitBadArguments;
    }
    eng::Script script;
    if (!eng::parse_script(text, opts.script, script, error, &eng::EditSession::verbs())) {
        std::fprintf(stderr, "minigolf-editor: %s\n", error.c_str());
        return eng::kExitBadArguments;
    }

    eng::Engine engine;
    add_game_systems(engine, true);
    engine.world().set_edit_mode(true);  // before the scene is built: nothing of the game starts
    eng::EditSession session(engine.world(), opts.out.empty() ? opts.scene : opts.out, opts.dt);
    eng::ScriptHooks hooks;
    add_interface_hooks(hooks);
    hooks.verb = [&session](const eng::ScriptCommand& c) { return session.run(c); };
    eng::ScriptRunner runner(std::move(script), engine.world(), std::move(hooks), opts.dt);
    if (!runner.check_names(error)) {
        std::fprintf(stderr, "minigolf-editor: %s\n", error.c_str());
        return eng::kExitBadArguments;
    }
    eng::EngineDef def;
    def.assets_dir = opts.assets_dir.empty() ? MG_ASSETS_DIR : opts.assets_dir;
    def.data_dir =
        opts.data_dir.empty() ? eng::default_data_folder() : std::filesystem::path(opts.data_dir);
    def.seed = opts.seed;
    if (!engine.start_with_scene(def, opts.scene)) {
        engine.log().flush();
        return eng::kExitContentError;
    }
    int code = eng::HeadlessDriver().run(engine, &runner, opts.dt, std::nullopt);
    if (code == eng::kExitDone && !session.save(session.out(), error)) {
        engine.log().error("cannot save the scene: " + error);
        code = eng::kExitNotSaved;
    }
    code = engine.finish(code);
    engine.log().flush();
    return code;
}
