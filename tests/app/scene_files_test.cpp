// Every shipped scene and template read by the streaming reader, in the chunks an asynchronous
// load checks, gives what the reader holding the whole JSON tree gives, and the stream reads each
// alone, never handing it over.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_systems.h"
#include "engine/core/asset_file.h"
#include "engine/platform/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_parser.h"
#include "tests/kit/param_name.h"
#include "tests/kit/scene_data_diff.h"

namespace {

namespace fs = std::filesystem;

// "scenes/course.json", ...: every scene file of the build and every template.
std::vector<std::string> shipped_scene_files() {
    std::vector<std::string> files;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::directory_iterator(fs::path(MG_ASSETS_DIR) / folder))
            if (entry.path().extension() == ".json" && entry.path().filename() != "build.json")
                files.push_back(std::string(folder) + "/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

class ShippedSceneFileTest : public ::testing::TestWithParam<std::string> {
protected:
    // The game's classes and the real assets, for the checks of components and resources.
    static void SetUpTestSuite() {
        engine_ = std::make_unique<eng::Engine>();
        engine_->log().set_echo(false);
        add_game_systems(*engine_, true);
        engine_->world().resources().add_root(MG_ASSETS_DIR);
    }
    static void TearDownTestSuite() { engine_.reset(); }
    static const eng::Resources* resources() { return &engine_->world().resources(); }

private:
    static std::unique_ptr<eng::Engine> engine_;
};

std::unique_ptr<eng::Engine> ShippedSceneFileTest::engine_;

TEST(ShippedSceneFiles, AreAllListed) {
    const auto files = shipped_scene_files();
    EXPECT_NE(std::find(files.begin(), files.end(), "scenes/course.json"), files.end());
    EXPECT_GT(files.size(), 50u);
}

TEST_P(ShippedSceneFileTest, StreamGivesWhatTheWholeTreeGives) {
    const fs::path file = fs::path(MG_ASSETS_DIR) / GetParam();
    std::string text, why;
    ASSERT_EQ(eng::read_asset_file(file, text, why), eng::AssetRead::Done) << why;

    eng::SceneParser parser(file.string(), resources());
    parser.begin(text);
    float before = parser.fraction_checked();
    bool done = false;
    for (int chunk = 0; chunk < 10000 && !done; ++chunk) {
        done = parser.check_some(100);
        EXPECT_GE(parser.fraction_checked(), before);
        before = parser.fraction_checked();
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(parser.fraction_checked(), 1.0f);
    EXPECT_TRUE(parser.streamed()) << "handed to the whole-tree reader";
    const eng::SceneData streamed = parser.take();
    const eng::SceneData tree = eng::parse_scene_tree(text, file.string(), resources());
    ASSERT_FALSE(tree.objects.empty());
    EXPECT_EQ(kit::scene_data_difference(streamed, tree), "");
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedSceneFileTest, ::testing::ValuesIn(shipped_scene_files()),
                         [](const auto& info) { return kit::test_name(info.param); });

}  // namespace
