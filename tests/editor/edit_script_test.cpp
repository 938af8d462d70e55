// Edit scripts that are malformed, that fail while they run, and that measure in play mode: the
// line is named, nothing is written after an error, and what play recorded outlives it.
#include <gtest/gtest.h>

#include "tests/editor/editor_run.h"
#include "tests/kit/hostile_files.h"
#include "tests/kit/param_name.h"

namespace {

// One object without components: enough for commands that need an existing target, and for those
// that fail because a component is missing.
constexpr const char* kEmptyScene = R"({"format": "minigolf-scene", "version": 1, "objects": [
 {"id": 1, "name": "Holder"}]})";

// The exit code tells the kinds of failure apart: 2 for a script that is wrong in itself, 1 for a
// command that fails on this scene, 3 for a component that reports an error while frames run.
struct BadScript {
    const char* script;
    int code;
    const char* message;  // contained in the output
};

// The script text serves as the name, so a failing case can be recognised by its commands.
std::string case_name(const BadScript& c) {
    return c.script;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const BadScript& c, std::ostream* os) {
    *os << case_name(c);
}

class EditErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(EditErrors, NameTheLineAndWriteNothing) {
    EditorFolder f;
    auto scene = f.write("scene.json", kEmptyScene);
    auto script = f.write("edit.txt", GetParam().script);
    EditorRun r = f.run(quoted(scene) + " --script " + quoted(script) + " --out " +
                        quoted(f.dir / "out.json"));
    EXPECT_EQ(r.code, GetParam().code) << r.output;
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(f.dir / "out.json"));
    EXPECT_EQ(EditorFolder::read(scene), kEmptyScene);
}

// These are wrong whatever the scene holds. Holder has no Construct_Track, yet the complaint is
// about the field Nope: names are checked against the class, not against the object's components.
INSTANTIATE_TEST_SUITE_P(
    Malformed, EditErrors,
    ::testing::Values(BadScript{"frames 1\nbogus X\n", 2, "edit.txt:2: unknown command 'bogus'"},
                      BadScript{"new\n", 2, "edit.txt:1: wrong number of arguments for 'new'"},
                      BadScript{"add Holder No_Such_Class\n", 2,
                                "edit.txt:1: unknown component class 'No_Such_Class'"},
                      BadScript{"field Holder Construct_Track.Nope 1\n", 2,
                                "edit.txt:1: class 'Construct_Track' has no field 'Nope'"},
                      BadScript{"field Holder Enable_Track.Tracks[x] 1\n", 2,
                                "edit.txt:1: field Enable_Track.Tracks[x]: a list element"},
                      BadScript{"field Holder Construct_Track.Max_Objs[0] 1\n", 2,
                                "Construct_Track.Max_Objs is not a list"},
                      BadScript{"play -1\n", 2, "edit.txt:1: play needs seconds from 0 to 3600"},
                      BadScript{"call Nope.Go\n", 2, "edit.txt:1: unknown component class 'Nope'"}),
    kit::named_by(&case_name));

INSTANTIATE_TEST_SUITE_P(
    FailingEdits, EditErrors,
    ::testing::Values(
        BadScript{"add Missing BoxCollider\n", 1, "edit.txt:1: add: no object at 'Missing'"},
        BadScript{"new A\nnew A\n", 1, "edit.txt:2: new: there is already an object at 'A'"},
        BadScript{"new A/B\n", 1, "edit.txt:1: new: no object at 'A'"},
        BadScript{"new A No_Such_Template\n", 1,
                  "new: template 'No_Such_Template' is missing or broken"},
        BadScript{"new A*\n", 1, "cannot hold '*'"},
        BadScript{"add Holder Construct_Track\nfield Holder Construct_Track.Max_Objs \"x\"\n", 1,
                  "edit.txt:2: field Construct_Track.Max_Objs: expected an integer"},
        BadScript{"add Holder Construct_Track\nfield Holder Construct_Track.Max_Objs {\n", 1,
                  "not a scene-file value"},
        BadScript{"add Holder My_Ends\nfield Holder My_Ends.Ends [\"Nowhere\"]\n", 1,
                  "no object at 'Nowhere'"},
        BadScript{"field Holder My_Ends.Ends []\n", 1,
                  "edit.txt:1: field: 'Holder' has no My_Ends"},
        BadScript{"add Holder Add_Obstacle\nfield Holder Add_Obstacle.obstacle 18\n", 1,
                  "out of range"},
        BadScript{"remove Holder BoxCollider\n", 1, "remove: 'Holder' has no BoxCollider"},
        BadScript{"attach Track_Straight Holder\n", 1,
                  "edit.txt:1: attach: 'Holder' has no exit marker (My_Ends entry 0)"},
        BadScript{"attach Track_Straight Nowhere\n", 1, "attach: no object at 'Nowhere'"},

        BadScript{"save /nonexistent-folder/x.json\n", 1, "save: "},
        BadScript{"add Holder Construct_Track\nframes 1\n", 3,
                  "Construct_Track on 'Holder': TL names no Track_List"},
        BadScript{"add Holder Assign_Replay_Trigger\nadd Holder My_Track_Objs\nframes 1\n", 3,
                  "Assign_Replay_Trigger on 'Holder': the piece list holds 0 pieces"}),
    kit::named_by(&case_name));

// A platform from x = 2 to 4, a gap, another from 5 to 8; scanners 1 unit above the line, facing
// +x, gliding 3 units a second.
constexpr const char* kScanScene = R"({"format": "minigolf-scene", "version": 1, "objects": [
 {"id": 1, "name": "Near", "position": [3, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [2, 1, 1]}}]},
 {"id": 2, "name": "Far", "position": [6.5, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [3, 1, 1]}}]},
 {"id": 3, "name": "Centre", "position": [0, 1, 0], "rotation": [0, 90, 0], "components": [
   {"type": "Center_Point_Scanner", "fields": {"Speed": 3, "Start_Scaning": true, "Prefab_Obj": "Ball_1"}}]},
 {"id": 4, "name": "Edge", "position": [0, 1, 0.2], "rotation": [0, 90, 0], "components": [
   {"type": "Edge_Scanner", "fields": {"Speed": 3, "Start_Scaning": true, "Obj": [{"object": 5}, {"object": 6}, {"object": 7}]}}]},
 {"id": 8, "name": "Sweeper", "components": [{"type": "Destroy_Objects"}]},
 {"id": 5, "name": "Target_A"}, {"id": 6, "name": "Target_B"}, {"id": 7, "name": "Target_C", "position": [9, 9, 9]}
]})";

TEST(PlayMode, ScannersRecordAndTheEditedSceneComesBack) {
    EditorFolder f;
    auto scene = f.write("scene.json", kScanScene);
    auto script = f.write("edit.txt", R"(# Nothing moves in edit mode.
frames 30
print object Centre
play 3
print settings X_Centre
print settings Y_Centre
print settings Z_Centre
print settings X_Target_A
print settings Y_Target_A
print settings Z_Target_A
print object Centre
expect Edge_Scanner.Current_Obj 0
field Edge Edge_Scanner.Current_Obj 2
play 1
expect-log All objects positions are saved for current set
add Target_C Set_My_Position
field Target_C Set_My_Position.Set_Position true
frames 1
print object Target_C
)");
    EditorRun r = f.run(quoted(scene) + " --script " + quoted(script) + " --out " +
                        quoted(f.dir / "out.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    auto at = [&](const std::string& line) { return r.output.find(line); };
    // The centre scan stops at the gap: the near platform only, its middle at x = 3.
    const size_t centre = at("settings X_Centre = ");
    ASSERT_NE(centre, std::string::npos) << r.output;
    EXPECT_NEAR(std::stof(r.output.substr(centre + 20)), 3.0f, 0.06f) << r.output;
    const size_t edge = at("settings X_Target_A = ");
    ASSERT_NE(edge, std::string::npos);
    EXPECT_NEAR(std::stof(r.output.substr(edge + 22)), 2.0f, 0.06f) << r.output;
    EXPECT_NE(at("settings Y_Target_A = 0"), std::string::npos);
    EXPECT_NE(at("settings Z_Target_A = 0.2"), std::string::npos);
    // The centre scan writes only the key of its axis.
    EXPECT_NE(at("settings Y_Centre = (unset)"), std::string::npos);
    EXPECT_NE(at("settings Z_Centre = (unset)"), std::string::npos);
    // With no delayed call scheduled the sweeper removes nothing and says so every frame of play.
    size_t sweeps = 0;
    for (size_t p = at("All Components Destroyed"); p != std::string::npos;
         p = r.output.find("All Components Destroyed", p + 1))
        ++sweeps;
    EXPECT_GE(sweeps, 3u * 60u);
    // After play the scanner stands where it was edited, its progress forgotten.
    EXPECT_EQ(r.output.find("object Centre = (0, 1, 0)"), at("object Centre = "));
    EXPECT_NE(r.output.find("object Centre = (0, 1, 0)", at("settings X_Centre")),
              std::string::npos);
    // Only the run that recorded the last object says all are saved.
    EXPECT_EQ(r.output.find("All objects positions are saved"),
              r.output.rfind("All objects positions are saved"));
    EXPECT_GT(at("All objects positions are saved"), edge);  // from the second play only
    // Set_My_Position reads what the edge scan of Target_C recorded: its point on the near edge.
    EXPECT_NE(at("Target_C Position Set!!"), std::string::npos);
    EXPECT_NE(at("object Target_C = (2"), std::string::npos) << r.output;
}

TEST(EditorHelp, ListsTheCommands) {
    EditorFolder f;
    EditorRun r = f.run("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* verb :
         {"new PATH", "add PATH TYPE", "field PATH TYPE.FIELD", "remove PATH", "frames N", "play S",
          "save [FILE]", "--seed N", "--out FILE", "--assets DIR"})
        EXPECT_NE(r.output.find(verb), std::string::npos) << verb;
    EXPECT_EQ(f.run("").code, 2);
    EXPECT_EQ(f.run("scene.json").code, 2);  // no script: the window, but there is no such scene
    EXPECT_EQ(f.run("a.json --script x.txt --seed 12x").code, 2);
    // A scene that cannot be written at the end is not reported as done.
    auto scene = f.write("scene.json", kEmptyScene);
    auto script = f.write("edit.txt", "new A\n");
    EditorRun unsaved = f.run(quoted(scene) + " --script " + quoted(script) +
                              " --out /nonexistent-folder/out.json");
    EXPECT_EQ(unsaved.code, 4) << unsaved.output;
    EXPECT_NE(unsaved.output.find("cannot save the scene"), std::string::npos);
    EXPECT_EQ(EditorFolder::read(scene), kEmptyScene);
}

// The script, or the scene, is no regular file or far too large: refused before anything runs,
// as the game refuses its scripts, saying what it is; nothing is written.
TEST(EditorInputs, ScriptsAndScenesThatAreNoFileOrTooLargeAreRefused) {
    struct Case {
        kit::Hostile form;
        const char* what;
    };
    const Case cases[] = {
        {kit::Hostile::DevZero, "a device, not a regular file"},
        {kit::Hostile::DevUrandom, "a device, not a regular file"},
        {kit::Hostile::Fifo, "a named pipe, not a regular file"},
        {kit::Hostile::Folder, "a folder, not a regular file"},
        {kit::Hostile::Huge, "larger than 4 MB"},
        {kit::Hostile::Unreadable, "cannot be read: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorFolder f;
        auto scene = f.write("scene.json", kEmptyScene);
        const auto script = f.dir / "edit.txt";
        kit::place_hostile(c.form, script);
        const std::filesystem::path out = f.dir / "out.json";
        EditorRun r =
            f.run(quoted(scene) + " --script " + quoted(script) + " --out " + quoted(out));
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find("cannot read script '" + script.string() + "': " + c.what),
                  std::string::npos)
            << r.output;
        EXPECT_FALSE(std::filesystem::exists(out));

        // The same form as the scene: a content error naming it, the form left as it was.
        if (c.form == kit::Hostile::Huge) continue;  // a scene may be larger than a script
        const auto bad_scene = f.dir / "bad_scene.json";
        kit::place_hostile(c.form, bad_scene);
        const std::string before = kit::fingerprint(bad_scene);
        auto good_script = f.write("good.txt", "new A\n");
        EditorRun s = f.run(quoted(bad_scene) + " --script " + quoted(good_script));
        EXPECT_EQ(s.code, 3) << s.output;
        EXPECT_NE(s.output.find(bad_scene.string() + ": cannot be read (scene 0: "),
                  std::string::npos)
            << s.output;
        EXPECT_EQ(kit::fingerprint(bad_scene), before);
    }
}

// `save` and --out write a regular file or a new path, never through or over anything else.
TEST(EditorInputs, SaveWritesOnlyARegularFileOrANewPath) {
    struct Case {
        const char* name;
        void (*place)(const std::filesystem::path&);
        const char* what;
    };
    const Case cases[] = {
        {"named pipe",
         [](const std::filesystem::path& p) { kit::place_hostile(kit::Hostile::Fifo, p); },
         "not a regular file (a device, pipe or socket)"},
        {"folder",
         [](const std::filesystem::path& p) { kit::place_hostile(kit::Hostile::Folder, p); },
         "a folder, not a regular file"},
        {"link to a device",
         [](const std::filesystem::path& p) { kit::place_hostile(kit::Hostile::DevZero, p); },
         "a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFolder f;
        auto scene = f.write("scene.json", kEmptyScene);
        const auto target = f.dir / "target.json";
        c.place(target);
        const std::string before = kit::fingerprint(target);
        auto script = f.write("edit.txt", "new A\nsave \"" + target.string() + "\"\n");
        EditorRun r = f.run(quoted(scene) + " --script " + quoted(script));
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find("save: " + target.string() + ": " + c.what), std::string::npos)
            << r.output;
        EXPECT_EQ(kit::fingerprint(target), before);
        EXPECT_EQ(EditorFolder::read(scene), kEmptyScene);

        auto plain = f.write("plain.txt", "new A\n");
        EditorRun out =
            f.run(quoted(scene) + " --script " + quoted(plain) + " --out " + quoted(target));
        EXPECT_EQ(out.code, 4) << out.output;
        EXPECT_EQ(kit::fingerprint(target), before);
    }
    // A regular file and a new path are written.
    EditorFolder f;
    auto scene = f.write("scene.json", kEmptyScene);
    auto old_file = f.write("old.json", "old");
    auto script = f.write("edit.txt", "new A\nsave \"" + old_file.string() + "\"\nsave \"" +
                                          (f.dir / "new.json").string() + "\"\n");
    EditorRun r = f.run(quoted(scene) + " --script " + quoted(script));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(EditorFolder::read(old_file).find("\"A\""), std::string::npos);
    EXPECT_NE(EditorFolder::read(f.dir / "new.json").find("\"A\""), std::string::npos);
}

}  // namespace
