// The streaming reader against the reader that holds the whole tree: the same scene from every
// file, however its keys are ordered or its objects nested, and the files the stream cannot read
// alone handed over whole. Faults and their messages are in scene_data_test.cpp; the shipped
// scenes and templates in tests/app/scene_files_test.cpp.
#include "engine/scene/scene_parser.h"

#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_util.h"
#include "tests/kit/param_name.h"
#include "tests/kit/scene_data_diff.h"

namespace scene_test {
namespace {

struct OddFile {
    const char* name;
    std::string text;
    bool streamed = true;  // false: the stream hands it to the whole-tree reader
};

void PrintTo(const OddFile& f, std::ostream* os) {
    *os << f.name;
}

std::string describe(const OddFile& f) {
    return f.name;
}

std::string parser_scene_of(const std::string& objects) {
    return R"({"format": "minigolf-scene", "version": 1, "objects": [)" + objects + "]}";
}

class StreamedSceneTest : public ::testing::TestWithParam<OddFile> {};

TEST_P(StreamedSceneTest, GivesWhatTheWholeTreeGives) {
    const OddFile& c = GetParam();
    TestWorld tw;  // registers the test components
    eng::SceneParser parser("odd.json", nullptr);
    parser.begin(c.text);
    EXPECT_TRUE(parser.check_some(SIZE_MAX));
    EXPECT_EQ(parser.fraction_checked(), 1.0f);
    EXPECT_EQ(parser.streamed(), c.streamed);
    const eng::SceneData streamed = parser.take();
    const eng::SceneData tree = eng::parse_scene_tree(c.text, "odd.json", nullptr);
    EXPECT_FALSE(tree.objects.empty());
    EXPECT_EQ(kit::scene_data_difference(streamed, tree), "");
}

const std::string kProbe = R"("components": [{"type": "Probe", "fields": )";

INSTANTIATE_TEST_SUITE_P(
    Files, StreamedSceneTest,
    ::testing::Values(
        // Children close before their parents and siblings; the layout puts them back.
        OddFile{
            "nested_with_siblings",
            parser_scene_of(R"({"id": 1, "name": "A", "children": [)"
                            R"({"id": 2, "name": "B", "children": [{"id": 3, "name": "C"},)"
                            R"( {"id": 4, "name": "D", "children": [{"id": 5, "name": "E"}]}]},)"
                            R"( {"id": 6, "name": "F"}]}, {"id": 7, "name": "G"},)"
                            R"( {"id": 8, "name": "H", "children": [{"id": 9, "name": "I"}]})")},
        OddFile{
            "children_before_name_and_id",
            parser_scene_of(R"({"children": [{"name": "B", "id": 2, "tag": "Leaf"}], "active": )"
                            R"(false, "name": "A", "id": 1, "layer": 3, "position": [1, 2.5, -3],)"
                            R"( "rotation": [10, 20, 30], "scale": [2, 2, 2]})")},
        OddFile{"header_after_objects",
                R"({"objects": [{"id": 1, "name": "A"}], "version": 1, "format": )"
                R"("minigolf-scene"})"},
        OddFile{"empty_children", parser_scene_of(R"({"id": 1, "name": "A", "children": []})")},
        // References forward, backward and to a parent, checked once every object is read.
        OddFile{
            "references",
            parser_scene_of(R"({"id": 1, "name": "A", )" + kProbe +
                            R"({"target": {"object": 3}, "stops": [{"object": 2}, null]}}],)"
                            R"( "children": [{"id": 2, "name": "B", )" +
                            kProbe + R"({"partner": {"object": 1}, "speed": 2.5, "label": "x"},)" +
                            R"( "enabled": false}]}]}, {"id": 3, "name": "C"})")},
        OddFile{"deepest_nesting",
                [] {
                    std::string chain;
                    for (int i = 1; i <= eng::kMaxSceneDepth; ++i)
                        chain +=
                            R"({"id": )" + std::to_string(i) + R"(, "name": "n", "children": [)";
                    for (int i = 1; i <= eng::kMaxSceneDepth; ++i) chain += "]}";
                    return parser_scene_of(chain);
                }()},
        // A key said twice keeps its last value in the tree; the stream, which has read the
        // first list's objects by then, hands such a file over.
        OddFile{"children_twice",
                parser_scene_of(R"({"id": 1, "name": "A", "children": [{"id": 2, "name": "B"}],)"
                                R"( "children": [{"id": 3, "name": "C"}]})"),
                false},
        OddFile{"objects_twice",
                R"({"format": "minigolf-scene", "version": 1, "objects": [{"id": 1, "name": )"
                R"("A"}], "objects": [{"id": 2, "name": "B"}]})",
                false}),
    kit::named_by(&describe));

}  // namespace
}  // namespace scene_test
