#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/resources.h"

namespace {

namespace fs = std::filesystem;

// A root whose files cannot be listed (an Android app's assets) comes with assets.index; the
// names come from it alone, and none of its lines reaches outside the root.
TEST(ResourcesIndex, AListedRootIndexesItsListAndNothingOutsideIt) {
    const fs::path root = fs::temp_directory_path() / ("mg-index-" + std::to_string(getpid()));
    fs::create_directories(root / "meshes");
    for (const char* f : {"meshes/cube.mesh", "grass.mat", "unlisted.mat"})
        std::ofstream(root / f) << "x";
    struct Case {
        const char* name;
        bool listed;
    };
    const Case cases[] = {
        {"meshes/cube", true}, {"cube", true},      {"grass", true},
        {"later", true},       {"unlisted", false}, {"passwd", false},
        {"etc/passwd", false}, {"hosts", false},    {"assets", false},
    };
    std::ofstream(root / "assets.index")
        << "meshes/cube.mesh\ngrass.mat\r\n\n../etc/passwd\n/etc/hosts\n"
           "meshes/../../x.mesh\nlater.json\n";
    eng::Resources listed;
    listed.add_root(root);
    for (const Case& c : cases) EXPECT_EQ(listed.exists(c.name), c.listed) << c.name;
    EXPECT_EQ(listed.find("cube", {".mesh"}), root / "meshes/cube.mesh");

    // Without the list the folder is walked, as on the desktop.
    fs::remove(root / "assets.index");
    eng::Resources walked;
    walked.add_root(root);
    EXPECT_TRUE(walked.exists("unlisted"));
    EXPECT_TRUE(walked.exists("cube"));
    EXPECT_FALSE(walked.exists("later"));
    fs::remove_all(root);
}

}  // namespace
