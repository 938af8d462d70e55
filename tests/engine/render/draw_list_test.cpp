/*
 * Checks how eng::collect_draw_list turns a world and an eye position into two sorted queues, one
 * opaque and one transparent. Each test fills a small world, mostly through the fixture's helper,
 * collects once or twice, and compares the queues with the expected entries. Where sorting is at
 * stake the objects are created out of the expected order, so a list left in creation order would
 * fail. Nothing is drawn.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "render_test_util.h"

namespace {

using eng::ShaderKind;

// A mesh of `subs` one-triangle sub-meshes around its origin.
std::shared_ptr<eng::Mesh> mesh(int subs) {
    auto m = std::make_shared<eng::Mesh>();
    // These corners give bounds centred on (0, 0.5, 0), half a unit above the object's origin; the
    // distance expected in the first test depends on that.
    m->positions = {{-0.5f, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}};
    m->normals.assign(3, {0, 0, -1});
    m->uvs.assign(3, {});
    for (int s = 0; s < subs; ++s) {
        // The start is read before the indices are added, so three sub-meshes begin at 0, 3 and 6.
        m->submeshes.push_back({static_cast<uint32_t>(m->indices.size()), 3});
        m->indices.insert(m->indices.end(), {0, 1, 2});
    }
    m->recalculate_bounds();
    return m;
}

std::shared_ptr<eng::Material> material(const std::string& name, ShaderKind shader) {
    auto m = std::make_shared<eng::Material>();
    m->name = name;
    m->shader = shader;
    return m;
}

class DrawListTest : public ::testing::Test {
protected:
    // Stands the object on the z axis, so z alone decides the order for an eye on that axis.
    // Returns the renderer so that a test can switch off either it or its object.
    eng::MeshRenderer& add(const std::string& name, float z,
                           std::vector<std::shared_ptr<eng::Material>> mats, int subs = 1) {
        auto& o = t.world().create_object(name);
        o.transform().set_position({0, 0, z});
        o.add_component<eng::MeshFilter>()->set_shared_mesh(mesh(subs));
        auto* r = o.add_component<eng::MeshRenderer>();
        r->set_shared_materials(std::move(mats));
        return *r;
    }
    // Writes each item as object/sub-mesh, so one comparison checks both what is listed and in
    // which order.
    static std::vector<std::string> names(const std::vector<eng::DrawItem>& items) {
        std::vector<std::string> out;
        for (const auto& i : items)
            out.push_back(i.renderer->object().name() + "/" + std::to_string(i.submesh));
        return out;
    }
    render_test::TestWorld t;
};

TEST_F(DrawListTest, TransparentFarthestFirstOpaqueNearestFirst) {
    auto glass = material("glass", ShaderKind::Transparent);
    auto solid = material("solid", ShaderKind::Opaque);
    // Unlit is not a queue of its own: these surfaces are sorted in with the opaque ones.
    auto flat = material("flat", ShaderKind::Unlit);
    add("GlassNear", 2, {glass});
    add("SolidFar", 9, {solid});
    add("GlassFar", 8, {glass});
    add("FlatNear", 1, {flat});
    add("GlassMid", 5, {glass});
    auto list = eng::collect_draw_list(t.world(), {0, 0, -1});
    EXPECT_EQ(names(list.transparent),
              (std::vector<std::string>{"GlassFar/0", "GlassMid/0", "GlassNear/0"}));
    EXPECT_EQ(names(list.opaque), (std::vector<std::string>{"FlatNear/0", "SolidFar/0"}));
    // From the eye at z = -1 the bounds' centre is 9 away in z and 0.5 in y: 81 + 0.25 = 81.25
    // under the root.
    EXPECT_FLOAT_EQ(list.transparent.front().distance, std::sqrt(81.25f));  // to (0, 0.5, 8)

    // The eye on the other side turns the order round.
    list = eng::collect_draw_list(t.world(), {0, 0, 20});
    // From z = 20 the glass at z = 2, 5 and 8 is 18, 15 and 12 away along the axis.
    EXPECT_EQ(names(list.transparent),
              (std::vector<std::string>{"GlassNear/0", "GlassMid/0", "GlassFar/0"}));
}

// Surfaces drawn on top come after every other transparent one, farthest first among themselves.
TEST_F(DrawListTest, OnTopSurfacesComeLast) {
    auto glass = material("glass", ShaderKind::Transparent);
    auto guide = material("guide", ShaderKind::Transparent);
    guide->on_top = true;
    add("GuideNear", 1, {guide});
    add("GlassNear", 2, {glass});
    add("GuideFar", 7, {guide});
    add("GlassFar", 8, {glass});
    auto list = eng::collect_draw_list(t.world(), {0, 0, -1});
    // GuideFar is 8 away along z and GlassNear only 3, so distance alone would put the guide
    // first; the flag outranks distance.
    EXPECT_EQ(names(list.transparent),
              (std::vector<std::string>{"GlassFar/0", "GlassNear/0", "GuideFar/0", "GuideNear/0"}));
}

TEST_F(DrawListTest, SubMeshesTakeTheirSlotOrTheLastAndCanSplitQueues) {
    auto solid = material("solid", ShaderKind::Opaque);
    auto glass = material("glass", ShaderKind::Transparent);
    // Three sub-meshes but two slots: 0 takes solid, 1 takes glass, and 2 is past the end.
    add("Hole", 3, {solid, glass}, 3);
    auto list = eng::collect_draw_list(t.world(), {0, 0, 0});
    ASSERT_EQ(list.opaque.size(), 1u);
    ASSERT_EQ(list.transparent.size(), 2u);
    EXPECT_EQ(list.opaque[0].submesh, 0u);
    EXPECT_EQ(list.transparent[0].material, glass.get());
    EXPECT_EQ(list.transparent[1].material, glass.get());  // sub-mesh 2 reuses the last slot
}

TEST_F(DrawListTest, SkipsWhatIsNotShown) {
    auto solid = material("solid", ShaderKind::Opaque);
    add("Shown", 1, {solid});
    // Switching off the whole object and switching off just the renderer must each be enough.
    add("Hidden", 1, {solid}).object().set_active(false);
    add("Disabled", 1, {solid}).set_enabled(false);
    auto& no_mesh = t.world().create_object("NoMesh");
    no_mesh.add_component<eng::MeshRenderer>()->set_shared_material(solid);
    auto& empty_filter = t.world().create_object("EmptyFilter");
    empty_filter.add_component<eng::MeshFilter>();
    empty_filter.add_component<eng::MeshRenderer>()->set_shared_material(solid);
    add("NoMaterial", 1, {});
    auto list = eng::collect_draw_list(t.world(), {0, 0, -5});
    // Both stand at the same distance, and the test expects such ties to keep creation order.
    EXPECT_EQ(names(list.opaque), (std::vector<std::string>{"Shown/0", "NoMaterial/0"}));
    EXPECT_EQ(list.opaque[1].material, nullptr);  // drawn in the renderer's "missing" look
    // Leaving these objects out, or listing one without a material, is not counted as a content
    // error.
    EXPECT_EQ(t.world().content_error_count(), 0u);
}

}  // namespace
