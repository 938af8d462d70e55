// Broken scene files: each kind of fault is refused before anything of the scene runs, with one
// message naming the file, the object path and the field.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_util.h"

namespace scene_test {
namespace {

struct BrokenFile {
    const char* file;
    std::string problem;  // the message after "<file>: "
    bool prefix_only = false;
};

void PrintTo(const BrokenFile& f, std::ostream* os) {
    *os << f.file;
}

class BrokenSceneTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenSceneTest, IsRefusedWithOneMessageAndTheOldSceneStays) {
    const BrokenFile& c = GetParam();
    TestWorld tw;
    tw.world().resources().add_root(fixtures() / "resources");
    const std::string path = (fixtures() / c.file).string();
    tw.world().scenes().set_build_list({fixtures() / "lifecycle_old.json", path});
    ASSERT_TRUE(tw.world().scenes().load_now(0));
    tw.frames(1);
    tw.take();

    EXPECT_FALSE(tw.world().scenes().load_now(1));
    tw.frames(1);
    const Lines lines = tw.take();
    ASSERT_EQ(lines.size(), 1u) << "one message, and nothing of the broken scene ran: "
                                << ::testing::PrintToString(lines);
    const std::string expected = "error: " + path + ": " + c.problem;
    if (c.prefix_only)
        EXPECT_EQ(lines[0].substr(0, expected.size()), expected) << lines[0];
    else
        EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(tw.world().content_error_count(), 1u);
    EXPECT_EQ(tw.world().scenes().active_scene(), 0);
    EXPECT_NE(tw.world().find("Old"), nullptr);
    EXPECT_EQ(tw.world().find("Tee"), nullptr);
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
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

TEST(BrokenSceneTest, UnreadableOrUnlistedSceneIsAnError) {
    TestWorld tw;
    tw.world().scenes().set_build_list({fixtures() / "no_such_file.json"});
    EXPECT_FALSE(tw.world().scenes().load_now(0));
    EXPECT_FALSE(tw.world().scenes().load_now(5));
    EXPECT_EQ(tw.take(), (Lines{"error: " + (fixtures() / "no_such_file.json").string() +
                                    ": cannot be read (scene 0)",
                                "error: scene 5 is not in the build list (it holds 1 scene(s))"}));
}

}  // namespace
}  // namespace scene_test
