// minigolf-editor: runs an edit script on a scene file, headless, and writes the scene back; or,
// with no script, opens the scene in the editor's window.
#include <cstdio>
#include <cstdlib>

#include "app/editor_window/editor_app.h"
#include "app/editor_window/piece_attach.h"
#include "app/game_systems.h"
#include "engine/automation/exit_code.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/core/regular_file.h"
#include "engine/editor/edit_session.h"
#include "engine/editor/editor_options.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/engine.h"
#include "engine/platform/headless_driver.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/window/sdl_window.h"

namespace {

// Through the regular-file reader, as the loader read it: a pipe swapped in since cannot hold
// the editor.
std::string read_file(const std::string& path, bool& ok) {
    std::string text, why;
    ok = eng::read_regular_file(path, eng::file_caps::kScene, text, why) == eng::FileRead::Done;
    return text;
}

// The edit verbs and the one the window's template browser shares with scripts.
const eng::ScriptVerbs& editor_verbs() {
    static const eng::ScriptVerbs table = [] {
        eng::ScriptVerbs t = eng::EditSession::verbs();
        t["attach"] = {2, 3, {}};
        return t;
    }();
    return table;
}

}  // namespace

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
    const bool windowed = opts.script.empty();
    eng::Script script;
    if (!windowed) {
        std::string text;
        if (!eng::read_script_file(opts.script, text, error)) {
            std::fprintf(stderr, "minigolf-editor: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
        if (!eng::parse_script(text, opts.script, script, error, &editor_verbs())) {
            std::fprintf(stderr, "minigolf-editor: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
    }

    std::error_code ec;
    if (windowed && !std::filesystem::is_regular_file(opts.scene, ec)) {
        std::fprintf(stderr, "minigolf-editor: '%s' is not a scene file\n", opts.scene.c_str());
        return eng::kExitBadArguments;
    }

    // The window outlives the engine: the renderer frees its GL objects while the context lives.
    eng::SdlWindow window;
    if (windowed) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // the editor plays no sound of its own
        eng::WindowDef shape;
        shape.title = "Mini golf editor: " + opts.scene;
        if (!window.open(shape)) {
            std::fprintf(stderr, "minigolf-editor: cannot open the window: %s\n",
                         window.error().c_str());
            return eng::kExitBadArguments;
        }
    }
    eng::Engine engine;
    add_game_systems(engine, true);
    std::unique_ptr<eng::GlRenderer> renderer;
    if (windowed) {
        renderer = std::make_unique<eng::GlRenderer>(
            eng::RendererDef::for_context(window.gl_description()));
        if (!renderer->init(error)) {
            std::fprintf(stderr, "minigolf-editor: cannot start drawing: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
    }
    engine.world().set_edit_mode(true);  // before the scene is built: nothing of the game starts
    eng::EditSession session(engine.world(), opts.out.empty() ? opts.scene : opts.out, opts.dt);
    eng::ScriptHooks hooks;
    add_interface_hooks(hooks);
    session.add_hooks(hooks);
    hooks.verb = [&session](const eng::ScriptCommand& c) {
        if (c.verb != "attach") return session.run(c);
        eng::ScriptHooks::VerbResult r;
        eng::Object* piece = session.find(c.args[1]);
        if (!piece) {
            r.error = "attach: no object at '" + c.args[1] + "'";
            return r;
        }
        const eng::ObjectLocator at = eng::ObjectLocator::of(*piece);
        const std::string tmpl = c.args[0];
        const std::string name = c.args.size() == 3 ? c.args[2] : "";
        r.error = session.edit_with("attach " + c.rest, [at, tmpl, name](eng::World& w) {
            eng::Object* p = at.find(w);
            return p ? attach_piece(w, tmpl, *p, name) : std::string("the piece is gone");
        });
        if (!r.error.empty()) r.error = "attach: " + r.error;
        return r;
    };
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
    // The loader has read it as a regular scene file: its text is what saving keeps.
    bool readable = false;
    session.loaded(read_file(opts.scene, readable));

    int code = eng::kExitDone;
    if (windowed) {
        code = EditorApp(engine, session, window, *renderer).run();
    } else {
        code = eng::HeadlessDriver().run(engine, &runner, opts.dt, std::nullopt);
        if (code == eng::kExitDone && !session.save(session.out(), error)) {
            engine.log().error("cannot save the scene: " + error);
            code = eng::kExitNotSaved;
        }
    }
    code = engine.finish(code);
    engine.log().flush();
    renderer.reset();
    return code;
}
