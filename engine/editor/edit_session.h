#pragma once
#include <filesystem>
#include <string>

#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"

namespace eng {

class World;

// One scene file open for editing in an engine whose world is in edit mode: the edit verbs of
// the editor's script, on top of the automation verbs the script runner already knows.
//
//   new PATH [TEMPLATE]        an empty object (or a copy of the template) at PATH
//   add PATH TYPE              a component; an editor-time one starts on the next frame
//   field PATH TYPE.FIELD V    a designer field, V in the scene file's value syntax, references
//                              by object path ({"object": "A/B"} or "A/B"), null for none
//   remove PATH [TYPE]         the component, or the object with everything below it, at once
//   play S                     S seconds of play mode from a copy of the edited scene, then the
//                              edited scene again (the settings store keeps what play wrote)
//   save [FILE]                writes the scene (default: the output file)
//
// Every verb fails with what is wrong and leaves the scene as it was: a missing object, an
// unknown class, a value that does not fit. The world's scene 0 is the edited one.
class EditSession {
public:
    EditSession(World& world, std::filesystem::path out, float frame_dt);

    // The edit verbs, for parse_script; their names are checked against the registry there.
    static const ScriptVerbs& verbs();
    // For ScriptHooks::verb.
    ScriptHooks::VerbResult run(const ScriptCommand& c);
    // Atomic: a temporary file, synced, renamed over the target.
    bool save(const std::filesystem::path& file, std::string& error);
    const std::filesystem::path& out() const { return out_; }

private:
    std::string do_new(const ScriptCommand& c);
    std::string do_add(const ScriptCommand& c);
    std::string do_field(const ScriptCommand& c);
    std::string do_remove(const ScriptCommand& c);
    ScriptHooks::VerbResult do_play(const ScriptCommand& c);
    // Rebuilds scene 0 from scene-file text, in the world's current mode.
    std::string rebuild(const std::string& text);

    World& world_;
    std::filesystem::path out_;
    float dt_;
};

}  // namespace eng
