#pragma once
// The editor's engine in this process: the game's systems, a scene file opened in edit mode and
// an edit session on it, with scripts run as minigolf-editor runs them.
#include <string>

#include "app/game_systems.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/editor/edit_session.h"
#include "engine/platform/engine.h"
#include "engine/scene/scene_writer.h"
#include "tests/kit/files.h"
#include "tests/kit/temp_dir.h"

class EditRig {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    // Opens `text` as the scene file scene.json.
    explicit EditRig(const std::string& text) {
        scene_file = temp.write("scene.json", text);
        add_game_systems(engine, true);
        engine.world().set_edit_mode(true);
        eng::EngineDef def;
        def.assets_dir = MG_ASSETS_DIR;
        def.data_dir = temp.path() / "data";
        started = engine.start_with_scene(def, scene_file);
        session.loaded(kit::read_text(scene_file));
    }

    // Runs an edit script; the editor's exit code (0 done, 1 failed, 2 malformed, 3 a tool
    // reported a content error).
    int run(const std::string& text) {
        const size_t errors = engine.world().content_error_count();
        eng::Script script;
        if (!eng::parse_script(text, "edit.txt", script, error, &eng::EditSession::verbs()))
            return 2;
        eng::ScriptHooks hooks;
        add_interface_hooks(hooks);
        session.add_hooks(hooks);
        eng::ScriptRunner runner(std::move(script), engine.world(), std::move(hooks), kDt);
        if (!runner.check_names(error)) return 2;
        while (runner.before_frame()) engine.step(kDt);
        if (runner.exit_code() == 0 && engine.world().content_error_count() > errors) return 3;
        return runner.exit_code();
    }
    // What the writer makes of the edited scene, and what the session would save.
    std::string written() { return eng::write_scene(engine.world(), 0); }
    std::string saved() { return session.scene_text(); }
    std::string last_log() const {
        const auto& lines = const_cast<EditRig*>(this)->engine.log().lines();
        return lines.empty() ? "" : lines.back();
    }

    kit::TempDir temp{"mg-edit-rig"};
    std::filesystem::path scene_file;
    eng::Engine engine;
    eng::EditSession session{engine.world(), temp.path() / "out.json", kDt};
    bool started = false;
    std::string error;
};
