// Edit scripts: parsed and checked whole, then run against a small scene in edit mode, as
// minigolf-editor runs them. Saving is refused (a fuzzed file name could point anywhere) and a
// run stops after a few seconds of frames.
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/editor/edit_session.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/world_fuzzing.h"

namespace {

// A track root with its piece list, a kit holder and an obstacle slot to edit.
constexpr const char* kScene = R"({"format": "minigolf-scene", "version": 1, "objects": [
 {"id": 1, "name": "Kit", "components": [{"type": "Track_List", "fields": {
   "Start_Obj": "Track_Start", "Track_Objs": ["Track_Straight"], "End_Objss": ["Track_End"],
   "EmptyObject": "Track_Root"}}]},
 {"id": 2, "name": "Assembler", "components": [{"type": "Construct_Track", "enabled": false,
   "fields": {"TL": {"object": 1}, "Max_Objs": 4}}]},
 {"id": 3, "name": "Slot", "position": [0, 0, 2], "components": [{"type": "Add_Obstacle", "enabled": false}]}
]})";
constexpr int kMaxFrames = 240;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return mg_fuzz::feed([&] {
        eng::Script script;
        std::string error;
        if (!eng::parse_script(mg_fuzz::text(data, size), "fuzz.txt", script, error,
                               &eng::EditSession::verbs()))
            return;
        mg_fuzz::GameWorld game("edited.json", kScene);
        eng::World& world = game.world();
        world.set_edit_mode(true);
        world.scenes().set_build_list({*world.resources().find("edited")});
        if (!world.scenes().load_now(0)) return;
        eng::EditSession session(world, "", 1.0f / 60.0f);
        eng::ScriptHooks hooks;
        session.add_hooks(hooks);  // paths, calls and the record of frames as the editor has them
        hooks.verb = [&session](const eng::ScriptCommand& c) {
            if (c.verb != "save") return session.run(c);
            eng::ScriptHooks::VerbResult refused;
            refused.error = "save is not fuzzed";
            return refused;
        };
        eng::ScriptRunner runner(std::move(script), world, std::move(hooks), 1.0f / 60.0f);
        if (!runner.check_names(error)) return;
        for (int frame = 0; frame < kMaxFrames && runner.before_frame(); ++frame) game.frames(1);
    });
}
