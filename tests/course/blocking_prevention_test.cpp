/*
 * Checks a trigger volume that fades walls entering it and restores them when they leave. Walls
 * start outside and are set down inside the volume at the origin; the physics steps that follow
 * report the enter or exit that changes their materials. The material's name decides the change:
 * "trans" lowers the alpha, "BackColor" swaps the shader, and a name with neither word is left as
 * it is. The last test stands apart and checks a marker component's flag.
 */
#include "course/blocking_prevention.h"

#include <gtest/gtest.h>

#include "course/block_data.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "tests/kit/test_world.h"

namespace {

// A fading volume and walls that slide through it; materials are made in code under names that
// carry (or do not carry) the two words the fading looks for.
class FadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.world().add_system(&physics);
        auto& assets = eng::RenderAssets::of(t.world());
        auto see_through = std::make_shared<eng::Material>();
        see_through->shader = eng::ShaderKind::Transparent;
        assets.add("see_through", see_through);
        assets.add("solid", std::make_shared<eng::Material>());
        for (const char* name : {"trans_wall", "BackColor_block", "plain", "trans_BackColor"}) {
            auto m = std::make_shared<eng::Material>();
            m->name = name;
            m->color = {0.4f, 0.5f, 0.6f, 1.0f};
            assets.add(name, m);
        }
        eng::Object& v = t.world().create_object("Occluder Volume");
        auto* box = v.add_component<eng::BoxCollider>();
        box->set_is_trigger(true);
        // A unit cube at the origin reaches 0.5 each way, so walls parked at x = 5 or -5 are well
        // outside.
        box->set_size({1, 1, 1});
        volume = v.add_component<Blocking_Prevention>();
        volume->Transparency = 0.3f;
        volume->mat_trans.name = "see_through";
        volume->mat_opeq.name = "solid";
    }
    // Members are destroyed in reverse order, `physics` before `t`, so the world has to let go of
    // the system first.
    void TearDown() override { t.world().remove_system(&physics); }

    // Puts collider and renderer on the same object, which the fading requires; materials are
    // given by the names they were added under in SetUp.
    eng::MeshRenderer& wall(const char* name, std::vector<std::string> materials, eng::Vec3 at) {
        eng::Object& w = t.world().create_object(name);
        w.transform().set_position(at);
        w.add_component<eng::BoxCollider>()->set_size({0.2f, 0.2f, 0.2f});
        auto* r = w.add_component<eng::MeshRenderer>();
        for (auto& m : materials) r->material_names.push_back({m});
        return *r;
    }
    // Sets the position at once, with no path between, then runs 0.1 s so that physics notices the
    // overlap beginning or ending.
    void move(eng::MeshRenderer& r, eng::Vec3 to) {
        r.object().transform().set_position(to);
        t.simulate(0.1f);
    }

    kit::TestWorld t;
    eng::PhysicsWorld physics;
    Blocking_Prevention* volume = nullptr;
};

TEST_F(FadingTest, InTheWayFadesTheOwnCopyOnlyAndLeavingRestores) {
    volume->IsActive = true;
    auto& a = wall("Wall A", {"trans_wall", "BackColor_block", "plain"}, {5, 0, 0});
    auto& b = wall("Wall B", {"trans_wall"}, {-5, 0, 0});
    // Lets physics see the walls outside first, so the move inwards counts as an enter.
    t.simulate(0.1f);
    move(a, {0, 0, 0});
    const auto& mats = a.materials();
    EXPECT_FLOAT_EQ(mats[0]->color.a, 0.3f);
    EXPECT_FLOAT_EQ(mats[0]->color.r, 0.4f);  // only alpha changes
    EXPECT_EQ(mats[1]->shader, eng::ShaderKind::Transparent);
    EXPECT_FLOAT_EQ(mats[2]->color.a, 1.0f);
    EXPECT_EQ(mats[2]->shader, eng::ShaderKind::Opaque);
    // Wall B shares the material but was never in the way.
    EXPECT_FLOAT_EQ(b.shared_materials()[0]->color.a, 1.0f);
    move(a, {5, 0, 0});
    EXPECT_FLOAT_EQ(a.materials()[0]->color.a, 1.0f);
    EXPECT_EQ(a.materials()[1]->shader, eng::ShaderKind::Opaque);
}

TEST_F(FadingTest, NothingFadesWhileOffAndAnExitStillRestores) {
    auto& a = wall("Wall A", {"trans_wall", "trans_BackColor"}, {5, 0, 0});
    t.simulate(0.1f);
    move(a, {0, 0, 0});
    // With the volume off, the wall keeps using the shared material; an own copy would mean the
    // fading had touched it.
    EXPECT_FALSE(a.has_own_copy(0));
    EXPECT_FLOAT_EQ(a.shared_materials()[0]->color.a, 1.0f);
    volume->IsActive = true;
    a.materials()[0]->color.a = 0.7f;  // whatever it was
    // Leaving sets the alpha to 1 rather than keeping what it finds: 0.7 goes to 1.
    move(a, {5, 0, 0});
    EXPECT_FLOAT_EQ(a.materials()[0]->color.a, 1.0f);
    // Both words: treated as "trans" only, so the shader stays.
    move(a, {0, 0, 0});
    EXPECT_FLOAT_EQ(a.materials()[1]->color.a, 0.3f);
    EXPECT_EQ(a.materials()[1]->shader, eng::ShaderKind::Opaque);
}

TEST_F(FadingTest, AColliderWithoutARendererOnItsOwnObjectIsLeftAlone) {
    volume->IsActive = true;
    eng::Object& parent = t.world().create_object("Rock");
    parent.transform().set_position({5, 0, 0});
    parent.add_component<eng::BoxCollider>()->set_size({0.2f, 0.2f, 0.2f});
    // The mesh moves into the volume with its parent, but the collider's own object has no
    // renderer and the fading does not search children.
    eng::Object& mesh = t.world().create_object("Rock Mesh", &parent.transform());
    auto* r = mesh.add_component<eng::MeshRenderer>();
    r->material_names.push_back({"trans_wall"});
    t.simulate(0.1f);
    parent.transform().set_position({0, 0, 0});
    t.simulate(0.1f);
    EXPECT_FALSE(r->has_own_copy(0));
    EXPECT_FLOAT_EQ(r->shared_materials()[0]->color.a, 1.0f);
}

TEST(BlockData, MarksOnCreation) {
    kit::TestWorld t;
    // No frame is run: adding the component is enough to set the flag.
    auto* marker = t.world().create_object("Hedge").add_component<Block_Data>();
    EXPECT_TRUE(marker->isBlocking);
}

}  // namespace
