// The designer content under assets/ that the renderer draws: every mesh, material and texture
// loads, and the shapes the course relies on have the sizes it was built for.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture.h"
#include "engine/scene/content_error.h"
#include "engine/scene/resources.h"

namespace {

namespace fs = std::filesystem;

class Content : public ::testing::Test {
protected:
    // The root is relative, so the tests have to run from the folder that holds assets.
    void SetUp() override { resources.add_root("assets"); }
    // Looks at one folder level in no particular order. A folder that does not exist makes the
    // iterator throw, which fails the test.
    std::vector<fs::path> files(const std::string& dir, const std::string& ext) {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(fs::path("assets") / dir))
            if (e.path().extension() == ext) out.push_back(e.path());
        return out;
    }
    eng::Resources resources;
    // Built from resources, so it must be declared after it. The root is added later, in SetUp,
    // before the first load.
    eng::RenderAssets assets{resources};
};

TEST_F(Content, EveryMaterialLoadsWithItsTexture) {
    auto mats = files("materials", ".mat");
    // Without this an empty folder would pass, as the loop would have nothing to check.
    ASSERT_FALSE(mats.empty());
    for (const auto& f : mats) {
        const std::string name = f.stem().string();
        // Caught inside the loop, so one broken file is reported and the others are still tried.
        try {
            auto m = assets.material(name);
            // A material may go without a texture; one that names a texture must be able to load
            // it.
            if (!m->main_texture.empty()) {
                EXPECT_GT(assets.texture(m->main_texture.name)->width, 0) << name;
            }
        } catch (const eng::ContentError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(Content, EveryMeshLoadsAndIsConsistent) {
    auto meshes = files("meshes", ".mesh");
    ASSERT_GE(meshes.size(), 13u) << "run tools/render_assets/make_meshes.py (the build does)";
    for (const auto& f : meshes) {
        try {
            auto m = assets.mesh(f.stem().string());
            // validate() returns a description of the problem, and an empty text means the mesh is
            // consistent.
            EXPECT_EQ(m->validate(), "") << f;
            EXPECT_GT(m->triangle_count(), 0u) << f;
        } catch (const eng::ContentError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(Content, ShapesHaveTheCourseSizes) {
    struct Case {
        const char* mesh;
        size_t submeshes;
        eng::Vec3 min, max;  // within 2 mm
    };
    // The ball's bounds make it 0.2 across. The wall stands on y = 0 and is 0.08 thick and 0.22
    // tall, while the hole reaches 0.16 below y = 0.
    const Case cases[] = {
        {"cube", 1, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"wall_segment", 1, {-0.04f, 0, -0.5f}, {0.04f, 0.22f, 0.5f}},
        {"hole", 3, {-0.5f, -0.16f, -0.5f}, {0.5f, 0, 0.5f}},
        {"course_piece", 3, {-0.58f, -0.2f, -1.0f}, {0.58f, 0.22f, 1.0f}},
        {"ball_1", 1, {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}},
        {"ball_2", 1, {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}},
        {"ball_3", 1, {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}},
        {"ball_4", 1, {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}},
        {"ball_5", 2, {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}},
        {"ball_6", 2, {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}},
        {"ball_7", 2, {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}},
    };
    // Compares each axis by itself, so a box that is off in one direction cannot be made up for by
    // the others.
    auto near = [](eng::Vec3 a, eng::Vec3 b) {
        return std::abs(a.x - b.x) < 2e-3f && std::abs(a.y - b.y) < 2e-3f &&
               std::abs(a.z - b.z) < 2e-3f;
    };
    for (const auto& c : cases) {
        auto m = assets.mesh(c.mesh);
        // The count matters because sub-meshes take their materials by slot.
        EXPECT_EQ(m->submeshes.size(), c.submeshes) << c.mesh;
        EXPECT_TRUE(near(m->bounds_min(), c.min) && near(m->bounds_max(), c.max)) << c.mesh;
    }
}

}  // namespace
