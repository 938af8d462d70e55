// Broken scene files: each kind of fault is refused before anything of the scene runs, with one
// message naming the file, the object path and the field.
#include "engine/scene/scene_data.h"

#include <gtest/gtest.h>

#include "engine/scene/content_error.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/core/hostile_json.h"
#include "tests/engine/scene/scene_test_util.h"
#include "tests/kit/files.h"
#include "tests/kit/temp_dir.h"

namespace scene_test {
namespace {

// One row of the table further down. The test joins file to fixtures(), loads it as scene 1 behind
// a good scene 0, and compares the one logged line with "error: ", the path and problem.
struct BrokenFile {
    const char* file;
    std::string problem;  // the message after "<file>: "
    // Set where the message runs on into the JSON parser's own wording. The line is then compared
    // only up to the end of problem, so a change in that wording does not break the test.
    bool prefix_only = false;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BrokenFile.
// Without it a failing row would be shown as raw bytes.
void PrintTo(const BrokenFile& f, std::ostream* os) {
    *os << f.file;
}

// GetParam() is all the test needs, so the body is empty. The suite is registered with the prefix
// given at its instantiation, as Files/BrokenSceneTest, so the plain TEST further down can reuse
// the name without a clash of fixture classes.
class BrokenSceneTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenSceneTest, IsRefusedWithOneMessageAndTheOldSceneStays) {
    const BrokenFile& c = GetParam();
    TestWorld tw;
    tw.world().resources().add_root(fixtures() / "resources");
    const std::string path = (fixtures() / c.file).string();
    // Index 0 is the scene that must survive and index 1 the broken one; the index checks at the
    // end rely on this order.
    tw.world().scenes().set_build_list({fixtures() / "lifecycle_old.json", path});
    ASSERT_TRUE(tw.world().scenes().load_now(0));
    // The good scene gets a frame to run, and take() then empties the log, so the lines read later
    // belong to the broken load alone.
    tw.frames(1);
    tw.take();

    EXPECT_FALSE(tw.world().scenes().load_now(1));
    // Objects made by mistake would get the chance to log in this frame, and the check for exactly
    // one line would show them.
    tw.frames(1);
    const Lines lines = tw.take();
    ASSERT_EQ(lines.size(), 1u) << "one message, and nothing of the broken scene ran: "
                                << ::testing::PrintToString(lines);
    // For unknown_key.json this gives "error: ", the fixture's path, then ": Course/Hole: unknown
    // key 'activ'".
    const std::string expected = "error: " + path + ": " + c.problem;
    if (c.prefix_only)
        EXPECT_EQ(lines[0].substr(0, expected.size()), expected) << lines[0];
    else
        EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(tw.world().content_error_count(), 1u);
    EXPECT_EQ(tw.world().scenes().active_scene(), 0);
    EXPECT_NE(tw.world().find("Old"), nullptr);
    EXPECT_EQ(tw.world().find("Tee"), nullptr);
    // This is the old scene's own total. Leftovers of a half-built scene would raise it even if
    // none of them were called Tee.
    EXPECT_EQ(tw.world().object_count(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSceneTest,
    ::testing::Values(
        BrokenFile{"bad_json.json", "line 6, column 34: not valid JSON", true},
        BrokenFile{"wrong_format.json", "top level: 'format' must be \"minigolf-scene\""},
        BrokenFile{"format_not_text.json", "top level: 'format' must be \"minigolf-scene\""},
        BrokenFile{"wrong_version.json",
                   "top level: unsupported 'version' (this build reads version 1)"},
        BrokenFile{"unknown_component.json", "Course/Hole: unknown component 'Cupp'"},
        BrokenFile{"unknown_field.json", "Course/Hole Probe: unknown field 'sped'"},
        BrokenFile{"unknown_key.json", "Course/Hole: unknown key 'activ'"},
        BrokenFile{"wrong_type.json", "Course/Hole Probe.speed: expected a number (a float field)"},
        BrokenFile{"float_out_of_range.json",
                   "Course/Hole Probe.speed: expected a finite number (a float field)"},
        BrokenFile{"position_out_of_range.json", "Course/Hole: 'position' must be [x, y, z]"},
        BrokenFile{"wrong_list_element.json",
                   "Course/Hole Probe.stops: element 1: expected null or {\"object\": id} (a list "
                   "of object "
                   "reference field)"},
        BrokenFile{"dangling_reference.json",
                   "Course/Hole Probe.target: dangling reference to object id 99"},
        BrokenFile{"wrong_component_reference.json",
                   "Course/Hole Probe.partner: object id 2 (Course) has no Probe component"},
        BrokenFile{"missing_resource.json",
                   "Course/Hole Probe.prefab: no resource named 'Ball_99' (a resource field)"},
        BrokenFile{"duplicate_id.json", "Course/Hole: duplicate id 1"},
        BrokenFile{"negative_id.json", "Course/Hole: 'id' must be from 0 to 9223372036854775807"},
        BrokenFile{"id_out_of_range.json",
                   "Course/Hole: 'id' must be from 0 to 9223372036854775807"}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in a parameter name, so the text is
        // cut at the first dot: "bad_json.json" becomes "bad_json". Names must also be unique, so
        // two rows cannot use the same file.
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

TEST(BrokenSceneTest, UnreadableOrUnlistedSceneIsAnError) {
    TestWorld tw;
    tw.world().scenes().set_build_list({fixtures() / "no_such_file.json"});
    // The first call fails on the file and the second on the index. The log is taken once after
    // both, so the messages must also arrive in call order.
    EXPECT_FALSE(tw.world().scenes().load_now(0));
    EXPECT_FALSE(tw.world().scenes().load_now(5));
    EXPECT_EQ(tw.take(), (Lines{"error: " + (fixtures() / "no_such_file.json").string() +
                                    ": cannot be read (scene 0: no such file)",
                                "error: scene 5 is not in the build list (it holds 1 scene(s))"}));
}

// `depth` objects, each the only child of the one before; names "n1", "n2", ...
std::string chain_of_objects(int depth) {
    // Depth 2 gives {"id": 1, "name": "n1", "children": [{"id": 2, "name": "n2", "children":
    // []}]}. Plain loops keep the builder itself off the stack at depth 20000. Each object adds
    // two JSON levels, itself and its children list, which decides which limit a chain meets
    // first: 20000 objects pass the 1000-level JSON limit, while 257 make about 516 levels and
    // reach the limit on object depth.
    std::string text;
    for (int i = 1; i <= depth; ++i)
        text += R"({"id": )" + std::to_string(i) + R"(, "name": "n)" + std::to_string(i) +
                R"(", "children": [)";
    for (int i = 1; i <= depth; ++i) text += "]}";
    return text;
}

// The text goes in unchecked, so a caller can pass several objects separated by commas, or broken
// pieces. The format and version around it are valid, which leaves the fault to the objects.
std::string scene_of(const std::string& objects) {
    return R"({"format": "minigolf-scene", "version": 1, "objects": [)" + objects + "]}";
}

TEST(HostileSceneText, IsAContentErrorNamingFileAndPlace) {
    TestWorld tw;  // registers the test components
    // Left open inside the component entry: a case adds the remaining keys and must then close the
    // component, the list and the object with }]}.
    const std::string probe = R"({"id": 1, "name": "Hole", "components": [{"type": "Probe", )";
    struct Case {
        std::string text;
        std::string message;  // after "hostile.json: "
    };
    // Messages are given as beginnings, so long paths and parser wording can be cut short. The
    // column in the trailing comma case counts the wrapper too: scene_of puts 55 characters before
    // the objects, and the brace after the stray comma is the 47th character of the object text,
    // hence column 102.
    const Case cases[] = {
        {scene_of(R"({"id": 1, "name": "Hole", "position": [1e400, 0, 0]})"),
         "top level: not valid JSON (number overflow parsing '1e400')"},
        {scene_of(probe + R"("fields": {"speed": -1e400}}]})"),
         "top level: not valid JSON (number overflow parsing '-1e400')"},
        {scene_of(R"({"id": 1, "name": "Hole", "scale": )" +
                  mg_test::nested_arrays(mg_test::kHostileDepth) + "}"),
         "top level: not valid JSON (arrays and objects nested deeper than 1000 levels)"},
        {scene_of(chain_of_objects(20000)),
         "top level: not valid JSON (arrays and objects nested deeper than 1000 levels)"},
        {scene_of(chain_of_objects(eng::kMaxSceneDepth + 1)), "n1/n2/n3/n4/n5/n6/n7/n8/n9/n10/"},
        {scene_of(R"({"id": 1, "name": 5})"), "?: missing 'name'"},
        {scene_of(R"({"id": 1, "name": "Hole", "children": [7]})"),
         "Hole/?: an object must be a JSON object"},
        {scene_of(R"({"id": "1", "name": "Hole"})"), "Hole: missing integer 'id'"},
        {scene_of(R"({"id": 1, "name": "Hole", "layer": 18446744073709551615})"),
         "Hole: 'layer' must be an integer 0..31"},
        {scene_of(probe + R"("enabled": 1}]})"), "Hole Probe: 'enabled' must be true or false"},
        {scene_of(probe + R"("fields": {"speed": "fast"}}]})"),
         "Hole Probe.speed: expected a number (a float field)"},
        {R"({"format": "minigolf-scene", "version": 1e300, "objects": []})",
         "top level: unsupported 'version'"},
        // Objects are read as they close, children before their parents; a fault is still told
        // as a reader walking the file from the top meets it first, parents before children.
        {scene_of(R"({"id": 1, "name": "A", "children": [{"id": 1, "name": "B"}]})"),
         "A/B: duplicate id 1"},
        {scene_of(R"({"id": 5, "name": "A", "children": [)" + probe +
                  R"("fields": {"target": {"object": 99}}}]}]})"),
         "A/Hole Probe.target: dangling reference to object id 99"},
        {scene_of(R"({"id": 1, "name": "A", "colour": 1, "children": [{"id": 2, "name": "B",)"
                  R"( "tag": 5}]})"),
         "A: unknown key 'colour'"},
        {R"({"objects": [{"id": 1, "name": "A", "tag": 5}], "format": "minigolf-scen",)"
         R"( "version": 1})",
         "top level: 'format' must be \"minigolf-scene\""},
        {scene_of(R"({"id": 1, "name": "A", "children": 7})"), "A: 'children' must be a list"},
        {scene_of(R"({"id": 1, "name": "A", "children": [[]]})"),
         "A/?: an object must be a JSON object"},
        {scene_of(R"({"id": 1, "name": "A"}, 5)"), "?: an object must be a JSON object"},
        {scene_of(R"({"id": 1, "name": "A"}, {"id": 2, "name": "B",})"),
         "line 1, column 102: not valid JSON (parse error at line 1, column 102: syntax error"},
        // Said twice, the last list is the one read.
        {scene_of(R"({"id": 1, "name": "A", "children": [{"id": 2, "name": "B"}], "children": )"
                  R"([{"id": 3, "name": "C", "tag": 5}]})"),
         "A/C: 'tag' must be a string"},
    };
    for (const Case& c : cases) {
        // The nested cases are huge, so the trace shows just the start of the text.
        SCOPED_TRACE(c.text.substr(0, 100));
        try {
            eng::parse_scene(c.text, "hostile.json", nullptr);
            // Reached when nothing was thrown. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const eng::ContentError& e) {
            const std::string expected = "hostile.json: " + c.message;
            // substr stops at the end of a short message, so one that is too short compares
            // unequal instead of reading past its end.
            EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
        }
    }
}

TEST(HostileSceneText, NestingUpToTheLimitIsRead) {
    const eng::SceneData data =
        eng::parse_scene(scene_of(chain_of_objects(eng::kMaxSceneDepth)), "deep.json", nullptr);
    ASSERT_EQ(data.objects.size(), size_t(eng::kMaxSceneDepth));
    // parent is an index into objects, not an id. With 256 objects the last has index 255 and its
    // parent 254, while the ids there are 256 and 255.
    EXPECT_EQ(data.objects.back().parent, eng::kMaxSceneDepth - 2);
    try {
        // The same chain with one more link, so the pair of calls pins the limit to the exact
        // level.
        eng::parse_scene(scene_of(chain_of_objects(eng::kMaxSceneDepth + 1)), "deep.json", nullptr);
        ADD_FAILURE() << "one level more was accepted";
    } catch (const eng::ContentError& e) {
        // Searched for rather than compared from the start, because the names of all the ancestors
        // come before /n257 in the path.
        EXPECT_NE(std::string(e.what()).find("/n257: objects nested deeper than 256 levels"),
                  std::string::npos)
            << e.what();
    }
}

// Templates are scene files read when first instantiated: the same faults are a content error
// then, and nothing is made.
TEST(HostileSceneText, BrokenTemplateIsAContentErrorAndMakesNothing) {
    const std::pair<std::string, std::string> cases[] = {
        {scene_of(R"({"id": 1, "name": "Ball", "scale": [1, 1e400, 1]})"),
         "top level: not valid JSON (number overflow parsing '1e400')"},
        {scene_of(chain_of_objects(eng::kMaxSceneDepth + 1)), "objects nested deeper than 256"},
        {scene_of(R"({"id": 1, "name": "Ball", "active": "yes"})"),
         "Ball: 'active' must be true or false"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        // Each case gets its own folder and world, so a template read for one case cannot serve
        // the next.
        kit::TempDir dir;
        kit::write_text(dir.path() / "Ball.json", text);
        TestWorld tw;
        tw.world().resources().add_root(dir.path());
        // Counted before the call, so the check does not depend on what a fresh TestWorld already
        // holds.
        const size_t before = tw.world().object_count();
        EXPECT_EQ(tw.world().resources().instantiate(tw.world(), "Ball", {}, eng::Quat::identity()),
                  nullptr);
        EXPECT_EQ(tw.world().object_count(), before);
        const Lines lines = tw.take();
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests that the line begins
        // with the file's name.
        EXPECT_EQ(lines[0].rfind("error: " + (dir.path() / "Ball.json").string() + ": ", 0), 0u)
            << lines[0];
        EXPECT_NE(lines[0].find(message), std::string::npos) << lines[0];
    }
}

}  // namespace
}  // namespace scene_test
