#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/editor/command_history.h"
#include "engine/editor/object_locator.h"

namespace eng {

class Object;
class World;

// One scene file open for editing in an engine whose world is in edit mode: the edits of the
// editor's window and of its script verbs, on top of the automation verbs the runner knows.
// Every edit goes through the command history, so each can be undone and redone.
//
//   new PATH [TEMPLATE]        an empty object (or a copy of the template) at PATH
//   add PATH TYPE              a component; an editor-time one starts on the next frame
//   field PATH TYPE.FIELD V    a designer field, V in the scene file's value syntax, references
//                              by object path ({"object": "A/B"} or "A/B"), null for none
//   remove PATH [TYPE]         the component, or the object with everything below it, at once
//   move|rotate|scale PATH X Y Z   the local position (m), Euler angles (degrees) or scale
//   rename PATH NAME, activate PATH, deactivate PATH
//   enable|disable PATH COMP   COMP: TYPE, TYPE#K (the K-th of the type, from 0) or #I
//   duplicate PATH [NAME]      a copy beside the original ("NAME (1)" by default)
//   reparent PATH PARENT       under PARENT ("/": the top level), keeping the world pose
//   select [PATH]              the selection, which "@" stands for in any PATH
//   undo [N], redo [N]         N steps (default 1) back or forward in the history
//   history                    logs the history, the current step marked
//   play S                     S seconds of play mode from a copy of the edited scene, then the
//                              edited scene again (the settings store keeps what play wrote)
//   save [FILE]                writes the scene (default: the output file)
//
// Frames that change the scene (tools at work after `add`) count as one edit, undone as one,
// and so does a `call`. Every verb fails with what is wrong and leaves the scene as it was. The
// world's scene 0 is the edited one.
class EditSession {
public:
    EditSession(World& world, std::filesystem::path out, float frame_dt);

    // The edit verbs, for parse_script; their names are checked against the registry there.
    static const ScriptVerbs& verbs();
    // Sets the hooks the runner needs for paths, calls and frames, and the edit verbs.
    void add_hooks(ScriptHooks& hooks);
    // For ScriptHooks::verb.
    ScriptHooks::VerbResult run(const ScriptCommand& c);
    // Once the scene is loaded: the file's text, so saving keeps its lines (stable_scene_text.h).
    void loaded(std::string file_text);
    // Atomic: a temporary file, synced, renamed over the target.
    bool save(const std::filesystem::path& file, std::string& error);
    // What save writes.
    std::string scene_text();
    const std::filesystem::path& out() const { return out_; }

    // The window's way in: one edit through the history ("" or what is wrong).
    std::string edit(std::unique_ptr<EditCommand> command);
    // A designer field of the object's component number `component`, `value` in the scene
    // file's syntax (references by object path), as one edit.
    std::string edit_field(Object& object, size_t component, const std::string& field,
                           const std::string& value);
    // Any other change of the scene as one edit, undone through the scene's text.
    std::string edit_with(const std::string& label, std::function<std::string(World&)> action);
    // An operation of a component as one edit: it runs to completion in edit mode or changes
    // nothing (an operation that leaves delayed calls behind is undone).
    std::string call(Component& comp, const OperationInfo& op, const std::vector<Arg>& args) {
        return do_call(comp, op, args);
    }
    bool undo();
    bool redo();
    const CommandHistory& history() { return settle(), history_; }
    // Frames are about to run in which tools may change the scene: what they do is kept as an
    // edit of its own when the next edit (or settle) comes. Costs one write of the scene.
    void frames_coming();
    // Records what frames did to the scene since frames_coming() as an edit of its own.
    void settle();
    // The selected object, if it is still there.
    Object* selected();
    void select(Object* object);
    Object* find(std::string_view path);
    World& world() { return world_; }

    // Play mode from the edited scene in this world, and back to it exactly.
    std::string start_play();
    std::string stop_play();
    bool playing() const { return play_text_.has_value(); }

private:
    std::string do_new(const ScriptCommand& c);
    std::string do_add(const ScriptCommand& c);
    std::string do_field(const ScriptCommand& c);
    std::string do_remove(const ScriptCommand& c);
    std::string set_field_value(Component& comp, const std::string& member,
                                const std::string& text);
    std::string do_transform(const ScriptCommand& c);
    std::string do_flag(const ScriptCommand& c);
    std::string do_duplicate(const ScriptCommand& c);
    std::string do_reparent(const ScriptCommand& c);
    std::string do_steps(const ScriptCommand& c);
    std::string do_call(Component& comp, const OperationInfo& op, const std::vector<Arg>& args);
    ScriptHooks::VerbResult do_play(const ScriptCommand& c);
    // The command's text as the history shows it.
    static std::string label(const ScriptCommand& c);

    World& world_;
    std::filesystem::path out_;
    float dt_;
    CommandHistory history_;
    std::optional<ObjectLocator> selection_;
    std::string file_text_, loaded_text_;
    // The scene's text before frames ran, until the next edit settles it.
    std::optional<std::string> before_frames_;
    std::optional<std::string> play_text_;
};

}  // namespace eng
