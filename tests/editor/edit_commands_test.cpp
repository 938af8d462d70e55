// Every edit of the command set, as the script verbs make it: it changes the scene, undo puts
// the scene back byte for byte (and the saved file with it), redo makes it again; and edits that
// cannot be done change nothing.
#include <gtest/gtest.h>

#include "engine/editor/transform_command.h"
#include "engine/scene/object.h"
#include "tests/editor/edit_rig.h"
#include "tests/kit/param_name.h"

namespace {

// Numbers spelled as a designer would: "-30", not the 330 the writer would say.
constexpr const char* kScene = R"({
 "format": "minigolf-scene",
 "version": 1,
 "objects": [
  {
   "id": 1,
   "name": "Kit",
   "children": [
    {
     "id": 2,
     "name": "A",
     "position": [1, 0, 0],
     "rotation": [0, -30, 0]
    },
    {
     "id": 3,
     "name": "B",
     "components": [
      {"type": "BoxCollider"},
      {"type": "MeshFilter", "fields": {"mesh": "cube"}},
      {"type": "MeshRenderer", "fields": {"materials": ["course_floor"]}}
     ]
    }
   ]
  },
  {
   "id": 4,
   "name": "Holder",
   "components": [{"type": "Destroy_Objects"}]
  },
  {
   "id": 5,
   "name": "Off",
   "active": false,
   "components": [{"type": "BoxCollider", "enabled": false}, {"type": "Booster"}]
  },
  {
   "id": 6,
   "name": "Pad",
   "components": [{"type": "Booster", "fields": {"IsActive": false}}]
  }
 ]
}
)";

// One accepted edit. `name` becomes part of the test's name, so it must be unique within the
// table. `script` may hold several lines and must run to exit code 0 on a fresh kScene.
struct Edit {
    const char* name;
    const char* script;
};

std::string edit_case_name(const Edit& e) {
    return e.name;
}
// gtest finds this overload by argument-dependent lookup and prints the script when a case fails,
// instead of the struct's raw bytes.
void PrintTo(const Edit& e, std::ostream* os) {
    *os << e.script;
}

// Holds no state: each case builds its own EditRig, so one case's edits never reach another.
class EditCommands : public ::testing::TestWithParam<Edit> {};

// Compares two texts: written() is the writer's output for the live scene, saved() is what the
// session would store. Both are taken before the edit and again once everything is undone; after
// redo only written() is compared.
TEST_P(EditCommands, ApplyUndoRedo) {
    EditRig rig(kScene);
    ASSERT_TRUE(rig.started);
    const std::string before = rig.written();
    ASSERT_EQ(rig.saved(), kScene);
    ASSERT_EQ(rig.run(GetParam().script), 0) << rig.error << rig.last_log();
    const std::string after = rig.written();
    EXPECT_NE(after, before) << "the edit changed nothing";
    // The count comes from the history because one script can leave several entries. Undoing
    // exactly this many must reach the bottom, so one further undo has to return false.
    const size_t steps = rig.session.history().done();
    ASSERT_GE(steps, 1u);
    for (size_t i = 0; i < steps; ++i) ASSERT_TRUE(rig.session.undo());
    EXPECT_FALSE(rig.session.undo());
    EXPECT_EQ(rig.written(), before);
    // written() cannot show whether the designer's spelling survived, since it gives -30 as 330
    // both before and after. Only the saved text proves the original bytes are back.
    EXPECT_EQ(rig.saved(), kScene);
    for (size_t i = 0; i < steps; ++i) ASSERT_TRUE(rig.session.redo());
    EXPECT_FALSE(rig.session.redo());
    EXPECT_EQ(rig.written(), after);
    // The script's own undo and redo verbs walk the same history.
    ASSERT_EQ(rig.run("undo " + std::to_string(steps)), 0) << rig.last_log();
    EXPECT_EQ(rig.written(), before);
    // Each run() makes a new script runner, but the session and its history live in the rig, so
    // this redo can repeat what the previous script undid.
    ASSERT_EQ(rig.run("redo " + std::to_string(steps)), 0) << rig.last_log();
    EXPECT_EQ(rig.written(), after);
}

// Component numbers count from 0 in scene order: on Kit/B, #1 is the MeshFilter between
// BoxCollider and MeshRenderer. `Booster#0` counts only components of that type, and `@` stands
// for the selected object. Later lines of a script must use the paths earlier ones left, as
// `duplicate Kit/Top` does after the rename.
INSTANTIATE_TEST_SUITE_P(
    Verbs, EditCommands,
    ::testing::Values(
        Edit{"move", "move Kit/A 1 2 3\n"}, Edit{"rotate", "rotate Kit/A 0 90 15\n"},
        Edit{"scale", "scale Kit/B 2 1 0.5\n"}, Edit{"rename", "rename Kit/A Apex\n"},
        Edit{"activate", "activate Off\n"}, Edit{"deactivate", "deactivate Kit\n"},
        Edit{"enable", "enable Off BoxCollider\n"},
        Edit{"disable_by_type", "disable Kit/B MeshRenderer\n"},
        Edit{"disable_by_number", "disable Kit/B #1\n"},
        Edit{"disable_nth_of_type", "disable Off Booster#0\n"},
        Edit{"duplicate", "duplicate Kit/B\n"}, Edit{"duplicate_named", "duplicate Kit/A A2\n"},
        Edit{"reparent_to_top", "reparent Kit/B /\n"},
        Edit{"reparent_under", "reparent Holder Kit/A\n"},
        Edit{"select_then_move", "select Kit/B\nmove @ 0 0 5\n"}, Edit{"new", "new Kit/C\n"},
        Edit{"new_from_template", "new Piece Track_Straight\n"},
        Edit{"add", "add Holder BoxCollider\n"},
        Edit{"field", "field Kit/B BoxCollider.friction 0.25\n"},
        Edit{"field_reference", "add Holder My_Ends\nfield Holder My_Ends.Ends [\"Kit/A\"]\n"},
        Edit{"remove_component", "remove Kit/B MeshRenderer\n"},
        Edit{"remove_object", "remove Kit\n"}, Edit{"call", "call Pad:Booster.Enable_Trigger\n"},
        Edit{"tool_run",
             "new Holder/Model\nadd Holder/Model MeshRenderer\nadd Holder "
             "Extract_Child\nframes 1\n"},
        Edit{"several", "move Kit/A 0 1 0\nrename Kit/A Top\nduplicate Kit/Top\nremove Holder\n"}),
    kit::named_by(&edit_case_name));

// One edit that parses but cannot be carried out on kScene.
struct Refused {
    const char* script;
    const char* message;  // in the failing line's log entry
};

std::string refused_name(const Refused& r) {
    return r.script;
}
void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.script;
}

class RefusedEdits : public ::testing::TestWithParam<Refused> {};

// Exit code 1 means the script failed while running; a malformed one would give 2 without running
// a line. The message is sought in the last log entry only, so nothing may be logged after the
// failure.
TEST_P(RefusedEdits, ChangeNothingAndKeepNoHistory) {
    EditRig rig(kScene);
    ASSERT_TRUE(rig.started);
    const std::string before = rig.written();
    EXPECT_EQ(rig.run(GetParam().script), 1);
    EXPECT_NE(rig.last_log().find(GetParam().message), std::string::npos) << rig.last_log();
    EXPECT_EQ(rig.written(), before);
    EXPECT_EQ(rig.session.history().done(), 0u);
}

// Each script is a single line, so an empty history afterwards shows that the refused edit itself
// left no entry. `move @` fails here because nothing was selected first.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEdits,
    ::testing::Values(
        // The sweep's first step deactivates the collider's object and waits for a delayed call
        // that never comes in edit mode: it is undone rather than left half done.
        Refused{"call Holder:Destroy_Objects.Destroy_Component\n", "run only in play"},
        Refused{"call Destroy_Objects.Destroy_Component\n", "nothing was changed"},
        Refused{"reparent Kit Kit/A\n", "lies below"},
        Refused{"move Nowhere 1 2 3\n", "move: no object at 'Nowhere'"},
        Refused{"move @ 1 2 3\n", "no object at '@'"},
        Refused{"rename Kit/A a/b\n", "cannot hold '/'"},
        Refused{"disable Kit/B Booster\n", "'Kit/B' has no Booster"},
        Refused{"enable Kit/B #7\n", "has 3 components, no #7"},
        Refused{"undo\n", "nothing more to undo"}, Refused{"redo\n", "nothing more to redo"},
        Refused{"print Kit/B:#9.friction\n", "has 3 components, no #9"}),
    kit::named_by(&refused_name));

// After two moves and one undo, the second move is still waiting to be redone. The rename must
// discard it, leaving two labels rather than three.
TEST(EditCommands, ANewEditDropsWhatWasUndone) {
    EditRig rig(kScene);
    ASSERT_EQ(rig.run("move Kit/A 0 1 0\nmove Kit/A 0 2 0\nundo\nrename Kit/A Z\n"), 0)
        << rig.last_log();
    EXPECT_EQ(rig.session.history().labels(),
              (std::vector<std::string>{"move Kit/A", "rename Kit/A Z"}));
    EXPECT_FALSE(rig.session.history().can_redo());
}

// kScene gives Kit/B's BoxCollider no fields, so the friction of 0.6 is the class's default, read
// through the same path syntax as a value set by an edit.
TEST(EditCommands, PrintAndExpectByPathAndComponentNumber) {
    EditRig rig(kScene);
    ASSERT_EQ(rig.run("field Off Booster.Force 7\n"
                      "expect Off:Booster.Force 7\n"
                      "expect Off:#1.Force 7\n"
                      "expect Pad:Booster#0.IsActive false\n"
                      "expect Kit/B:#0.friction 0.6\n"
                      "print Kit/B:BoxCollider.friction\n"
                      "print object Kit/A\n"),
              0)
        << rig.last_log();
    // The scene file says -30 for this rotation; print shows it as 330, which is -30 + 360.
    EXPECT_EQ(rig.last_log(), "object Kit/A = (1, 0, 0) (0, 330, 0)");
    // Runs on the same session, so Force is still the 7 set by the first script. A failed expect
    // ends the script with code 1.
    EXPECT_EQ(rig.run("expect Off:#1.Force 8\n"), 1);
    EXPECT_NE(rig.last_log().find("is 7, expected 8"), std::string::npos) << rig.last_log();
}

// Commands go straight to the session here, without a script. Position x takes the values 0, 1, 2
// and so on from a start of 1, so every command really moves the object.
TEST(EditCommands, HistoryBeyondItsBoundForgetsTheOldest) {
    EditRig rig(kScene);
    const size_t over = eng::CommandHistory::kMaxCommands + 5;
    for (size_t i = 0; i < over; ++i) {
        eng::Object* a = rig.session.find("Kit/A");
        // edit() returns an error text, and an empty one means the command was applied.
        ASSERT_EQ(rig.session.edit(std::make_unique<eng::TransformCommand>(
                      eng::ObjectLocator::of(*a), "Kit/A", eng::TransformCommand::Part::Position,
                      eng::Vec3{float(i), 0, 0})),
                  "");
    }
    // Five edits past the bound leave the history full, with exactly five counted as forgotten.
    EXPECT_EQ(rig.session.history().done(), eng::CommandHistory::kMaxCommands);
    EXPECT_EQ(rig.session.history().forgotten(), 5u);
}

}  // namespace
