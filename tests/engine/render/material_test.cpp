/*
 * Checks the path of a material from JSON text to a renderer: parsing, lookup by name through
 * RenderAssets, sharing between renderers, and a renderer's own copies. The asset tests write
 * files into a scratch folder and index it, and only then ask for anything by name. Failures are
 * checked by their wording, since a message has to lead a content author to the file and the key
 * or slot at fault.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/scene/content_error.h"
#include "engine/scene/object.h"
#include "render_test_util.h"
#include "tests/engine/core/hostile_json.h"

namespace {

using eng::Material;
using eng::MeshRenderer;
using eng::ShaderKind;

TEST(Material, ParsesEveryKey) {
    Material m =
        Material::parse(R"({"format": "minigolf-material", "version": 1, "shader": "transparent",
        "color": [0.5, 0.25, 1, 0.4], "main_texture": "grass", "two_sided": true, "specular": 0.3,
        "world_uv": 0.5, "on_top": true})",
                        "glass.mat");
    EXPECT_EQ(m.shader, ShaderKind::Transparent);
    EXPECT_EQ(m.color, eng::Color(0.5f, 0.25f, 1, 0.4f));
    EXPECT_EQ(m.main_texture.name, "grass");
    EXPECT_TRUE(m.two_sided);
    EXPECT_FLOAT_EQ(m.specular, 0.3f);
    EXPECT_FLOAT_EQ(m.world_uv, 0.5f);
    EXPECT_TRUE(m.on_top);
    // Leaves out the optional keys to pin their defaults. A colour of three numbers gets alpha 1.
    Material plain = Material::parse(
        R"({"format": "minigolf-material", "version": 1, "color": [1, 0, 0]})", "red.mat");
    EXPECT_EQ(plain.shader, ShaderKind::Opaque);
    EXPECT_EQ(plain.color, eng::Color(1, 0, 0, 1));
    EXPECT_TRUE(plain.main_texture.empty());
    EXPECT_FALSE(plain.on_top);
}

TEST(Material, BrokenFilesNameFileAndKey) {
    // Ends after a comma, so each case below adds just the one key it is about and the closing
    // brace.
    const std::string head = R"({"format": "minigolf-material", "version": 1, )";
    // Numbers fail at two levels. 1e400 is beyond a double, so the JSON itself is refused; 1e39
    // fits a double but not a float (largest about 3.4e38), so it gets through the JSON reader and
    // the key's own range check must refuse it, with a message naming the key.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "bad.mat: not valid JSON"},
        {"[1]", "bad.mat: a material file holds one JSON object"},
        {R"({"format": "minigolf-scene", "version": 1})",
         "bad.mat: \"format\" must be \"minigolf-material\""},
        {R"({"format": "minigolf-material", "version": 3})", "bad.mat: \"version\" must be 1"},
        {head + R"("shader": "glossy"})",
         "bad.mat: \"shader\": expected \"opaque\", \"transparent\" or \"unlit\""},
        {head + R"("color": [1, 0]})", "bad.mat: \"color\": expected [r, g, b] or [r, g, b, a]"},
        {head + R"("color": [1, 0, "x"]})", "bad.mat: \"color\""},
        {head + R"("main_texture": 4})",
         "bad.mat: \"main_texture\": expected a texture resource name"},
        {head + R"("two_sided": 1})", "bad.mat: \"two_sided\": expected true or false"},
        {head + R"("on_top": "yes"})", "bad.mat: \"on_top\": expected true or false"},
        {head + R"("world_uv": -1})", "bad.mat: \"world_uv\": expected repeats per metre"},
        {head + R"("specular": "shiny"})", "bad.mat: \"specular\""},
        {head + R"("colour": [1, 1, 1]})", "bad.mat: unknown key \"colour\""},
        {head + R"("specular": 1e400})",
         "bad.mat: not valid JSON (number overflow parsing '1e400')"},
        {head + R"("color": [-1e400, 0, 0]})",
         "bad.mat: not valid JSON (number overflow parsing '-1e400')"},
        {head + R"("color": )" + mg_test::nested_arrays(mg_test::kHostileDepth) + "}",
         "bad.mat: not valid JSON (arrays and objects nested deeper than 1000 levels)"},
        {head + R"("color": [1e39, 0, 0]})", "bad.mat: \"color\": expected [r, g, b]"},
        {head + R"("specular": 1e39})", "bad.mat: \"specular\": expected a number from 0 to 1"},
        {head + R"("specular": 1.5})", "bad.mat: \"specular\": expected a number from 0 to 1"},
        {head + R"("world_uv": 1e39})", "bad.mat: \"world_uv\": expected repeats per metre"},
        {head + R"("shader": 3})", "bad.mat: \"shader\": expected"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Material::parse(text, "bad.mat");
            // Reached only when parse() didn't throw. An exception of another type isn't caught
            // here and fails the test as well.
            ADD_FAILURE() << text << ": accepted";
        } catch (const eng::ContentError& e) {
            // A case may give only the start or a part of the message, because this looks for it
            // anywhere in the text.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos)
                << text << ": got " << e.what();
        }
    }
}

TEST(Material, CloneSharesNothingAndIsNamedAsInstance) {
    Material m;
    m.name = "trans_wall";
    m.color = {0.2f, 0.4f, 0.6f, 1};
    auto copy = m.clone();
    EXPECT_EQ(copy->name, "trans_wall (Instance)");
    // Alpha was 1 in the original; if the clone shared its colour, the check below would see 0.3.
    copy->color.a = 0.3f;
    EXPECT_EQ(m.color.a, 1.0f);
}

// Two renderers naming the same material file, and a third naming another one.
class SharedMaterials : public ::testing::Test {
protected:
    // The files must be written before index(), which makes them known by name. The renderers get
    // names only; the materials are looked up when a test asks a renderer for them.
    void SetUp() override {
        const auto& d = t.dir();
        d.write("materials/wall.mat",
                R"({"format": "minigolf-material", "version": 1, "color": [0.8, 0.8, 0.8]})");
        d.write("materials/trans_glass.mat",
                R"({"format": "minigolf-material", "version": 1, "shader": "transparent"})");
        t.index();
        a = renderer("A", {"wall", "trans_glass"});
        b = renderer("B", {"wall"});
    }
    // Adds one slot for each name, in order, so a name's position in the list is its slot number.
    // The world owns the object, and the returned pointer is good only as long as the fixture's
    // world.
    MeshRenderer* renderer(const std::string& name, std::vector<std::string> materials) {
        auto& o = t.world().create_object(name);
        auto* r = o.add_component<MeshRenderer>();
        for (auto& m : materials) r->material_names.push_back({m});
        return r;
    }
    render_test::TestWorld t;
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

TEST_F(SharedMaterials, EditingASharedMaterialChangesEveryRendererUsingIt) {
    ASSERT_EQ(a->shared_materials().size(), 2u);
    // Compares pointers, not contents: both renderers must hold the very same object for an edit
    // through one to show in the other.
    EXPECT_EQ(a->shared_materials()[0], b->shared_material());
    EXPECT_EQ(a->shared_materials()[0]->name, "wall");
    a->shared_materials()[0]->main_texture = {"stone"};
    EXPECT_EQ(b->shared_material()->main_texture.name, "stone");
    // The same object that a later lookup by name returns: the change stays for the session.
    EXPECT_EQ(eng::RenderAssets::of(t.world()).material("wall")->main_texture.name, "stone");
}

TEST_F(SharedMaterials, OwnCopiesChangeOnlyTheirRenderer) {
    // Taken before the copies are made, so it stays a handle on the shared original to compare
    // with and, later, to change.
    auto wall = b->shared_material();
    auto own = a->materials();
    // Asserted, not just expected, because the lines below index both slots.
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], wall);
    EXPECT_EQ(own[0]->name, "wall (Instance)");
    EXPECT_EQ(own[1]->name, "trans_glass (Instance)");
    own[1]->color.a = 0.25f;
    own[0]->shader = ShaderKind::Transparent;
    EXPECT_EQ(wall->shader, ShaderKind::Opaque);
    EXPECT_EQ(b->shared_material()->shader, ShaderKind::Opaque);
    // Copies are made once: later calls hand back the same ones, and they are what the
    // renderer now uses, so shared_materials() reports them too.
    EXPECT_EQ(a->materials()[1], own[1]);
    EXPECT_EQ(a->shared_materials()[1]->color.a, 0.25f);
    EXPECT_TRUE(a->has_own_copy(0));
    // A change to the shared original no longer reaches a renderer holding copies.
    wall->color = eng::Color::red();
    // The copy was made while the wall was grey (0.8), and it keeps that colour; b made no copies
    // and so follows the original to red.
    EXPECT_NE(a->materials()[0]->color, eng::Color::red());
    EXPECT_EQ(b->shared_material()->color, eng::Color::red());
}

TEST_F(SharedMaterials, AssigningSharedMaterialsEndsTheCopies) {
    // Called only for its effect: it gives the renderer its own copies, which the assignment below
    // has to drop.
    a->materials();
    auto glass = eng::RenderAssets::of(t.world()).material("trans_glass");
    a->set_shared_material(glass);
    EXPECT_FALSE(a->has_own_copy(0));
    EXPECT_EQ(a->shared_material(), glass);
    // Assigning one material also rewrites the names: the two slots, wall and trans_glass, become
    // a single slot named after the new material.
    EXPECT_EQ(a->material_names, (std::vector<eng::ResourceRef>{{"trans_glass"}}));
    EXPECT_NE(a->material(), glass);  // a fresh copy on the next request
}

TEST_F(SharedMaterials, MissingMaterialIsReportedOnceNamingObjectAndSlot) {
    auto* r = renderer("Broken", {"wall", "nowhere"});
    // The missing material keeps its slot as a null entry, so the list stays as long as the names
    // and later slots don't shift. Callers must expect null.
    EXPECT_EQ(r->shared_materials().size(), 2u);
    EXPECT_EQ(r->shared_materials()[1], nullptr);
    // Asks again by another route; the count below must still be 1, so the failed lookup isn't
    // reported a second time.
    r->materials();
    EXPECT_EQ(t.world().content_error_count(), 1u);
    // Stops here on an empty log, where back() would be undefined.
    ASSERT_FALSE(t.log().lines().empty());
    // The slot number counts from 0, so 'nowhere', the second name, is materials[1].
    EXPECT_NE(t.log().lines().back().find(
                  "Broken: MeshRenderer.materials[1]: no material named 'nowhere'"),
              std::string::npos)
        << t.log().lines().back();
}

TEST(RenderAssets, LoadFaultsNameTheFileAndRepeat) {
    render_test::TestWorld t;
    t.dir().write("m/broken.mat", R"({"format": "minigolf-material", "version": 1, "shader": 7})");
    t.dir().write("m/untextured.mat",
                  R"({"format": "minigolf-material", "version": 1, "main_texture": "nope"})");
    t.dir().write("m/Ball_1.json", "{}");
    t.dir().write("t/bad.png", "not a png");
    t.index();
    auto& assets = eng::RenderAssets::of(t.world());
    struct Case {
        std::function<void()> load;
        std::string message;
    };
    // The order matters for the two "broken" cases: the first load fails on the file, and the
    // second must fail with the same words instead of returning something half loaded. The two
    // Ball_1 cases check two parts of the message for a name that matches a file which isn't a
    // mesh.
    const std::vector<Case> cases = {
        {[&] { assets.material("broken"); }, "broken.mat: \"shader\""},
        {[&] { assets.material("broken"); }, "broken.mat: \"shader\""},  // cached, same words
        {[&] { assets.material("untextured"); },
         "untextured.mat: \"main_texture\": no texture named 'nope'"},
        {[&] { assets.mesh("Ball_1"); }, "no mesh named 'Ball_1'"},
        {[&] { assets.mesh("Ball_1"); }, "Ball_1.json is not one"},
        {[&] { assets.texture("bad"); }, "bad.png: not a readable image"},
        {[&] { assets.texture("missing"); }, "no texture named 'missing'"},
    };
    for (const auto& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << c.message << ": loaded";
        } catch (const eng::ContentError& e) {
            // Shows the whole message on a mismatch, as only a part of it is compared.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(RenderAssets, MeshFilterLoadsByNameAndTakesMeshesFromCode) {
    render_test::TestWorld t;
    t.dir().write(
        "meshes/tri.mesh",
        "minigolf-mesh 1\nvertices 3\nv 0 0 0 0 1 0 0 0\nv 0 0 1 0 1 0 0 1\nv 1 0 0 0 1 0 1 0\n"
        "submesh 1\nt 0 1 2\n");
    t.index();
    auto& o = t.world().create_object("Ball");
    auto* f = o.add_component<eng::MeshFilter>();
    f->mesh = {"tri"};
    auto tri = f->shared_mesh();
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->name, "tri");
    // Pointer equality again: both spellings of the name must lead to one loaded mesh, not to two
    // equal ones.
    EXPECT_EQ(tri,
              eng::RenderAssets::of(t.world()).mesh("meshes/tri"));  // path and short name agree
    // A copy made in code, with no file behind its new name.
    auto other = std::make_shared<eng::Mesh>(*tri);
    other->name = "Ball_3";
    f->set_shared_mesh(other);
    EXPECT_EQ(f->shared_mesh(), other);
    // Setting a mesh from code also updates the name in the filter. No file is called Ball_3, so
    // the error count below shows that the name wasn't looked up and reported as missing.
    EXPECT_EQ(f->mesh.name, "Ball_3");
    EXPECT_EQ(t.world().content_error_count(), 0u);
}

}  // namespace
