// Resource lookup by name over a folder whose kinds are linked in from elsewhere, as the build's
// assets folder links the source tree's.
#include "engine/scene/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace scene_test {
namespace {

namespace fs = std::filesystem;

// Looks up resources by name in a temporary tree where stage is the root, sounds is a real folder
// and materials is a link into source. The tests check that links are followed, that names and
// paths stay relative to the root, and that a circular link does not trap add_root.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart.
        dir = fs::temp_directory_path() / ("resources_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "source" / "materials");
        fs::create_directories(dir / "stage" / "sounds");
        std::ofstream(dir / "source" / "materials" / "wall.mat") << "x";
        std::ofstream(dir / "stage" / "sounds" / "hit.wav") << "x";
        fs::create_directory_symlink(dir / "source" / "materials", dir / "stage" / "materials");
    }
    // remove_all deletes links themselves without following them.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ResourcesTest, FilesInALinkedFolderAreFoundByTheirNamesInsideTheRoot) {
    for (const char* root : {"stage", "stage/"}) {
        eng::Resources r;
        r.add_root(dir / root);
        for (const char* name : {"materials/wall", "wall", "sounds/hit", "hit"})
            EXPECT_TRUE(r.exists(name)) << root << " " << name;
        EXPECT_FALSE(r.exists("source/materials/wall")) << root;
        ASSERT_TRUE(r.find("materials/wall", {".mat"})) << root;
        // The path keeps the route through the link and is not resolved to source.
        EXPECT_EQ(*r.find("materials/wall", {".mat"}), dir / "stage" / "materials" / "wall.mat")
            << root;
    }
}

TEST_F(ResourcesTest, ALinkThatLoopsEndsTheWalk) {
    // The link points back at its own parent folder, so following it without a limit would never
    // finish.
    fs::create_directory_symlink(dir / "stage", dir / "stage" / "loop");
    eng::Resources r;
    r.add_root(dir / "stage");
    EXPECT_TRUE(r.exists("materials/wall"));
    EXPECT_TRUE(r.exists("loop/sounds/hit"));
}

}  // namespace
}  // namespace scene_test
