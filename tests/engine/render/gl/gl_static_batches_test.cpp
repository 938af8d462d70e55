/*
 * Draws small scenes with still pieces merged into batches and checks that the picture stays as it
 * is when each piece is drawn by itself. The helpers build meshes and materials, place them in a
 * Scene and draw it; the tests then compare pixels and read the renderer's counters for draws,
 * triangles, culled items and rebuilds. Those counters describe the last frame, so they are read
 * straight after the draw they belong to. One renderer serves the tests, and its batching switch
 * outlives a scene, so code that turns batching off turns it on again before it ends.
 */
#include "engine/render/gl/gl_static_batches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "gl_test_util.h"

namespace {

using eng::Color;
using eng::Quat;
using eng::ShaderKind;
using eng::Vec3;
using gl_test::Scene;

// The renderer that Scene::draw goes through, which is why its counters and batching switch can be
// used from here around a draw.
eng::GlRenderer& renderer() {
    return *gl_test::Context::get().renderer;
}

// A unit cube around its origin: six faces of quad_mesh turned outwards, one normal each.
std::shared_ptr<eng::Mesh> cube_mesh() {
    auto cube = std::make_shared<eng::Mesh>();
    const auto face = gl_test::quad_mesh(1.0f);
    const Vec3 turns[] = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {-90, 0, 0}};
    for (Vec3 euler : turns) {
        const eng::Mat4 m = eng::Mat4::trs({}, Quat::from_euler(euler), Vec3::one());
        // The quad's indices count from its own first vertex, so each copy is shifted by the
        // vertices already in the cube; unshifted, all six faces would index the first one.
        const auto base = static_cast<uint32_t>(cube->positions.size());
        for (size_t i = 0; i < face->positions.size(); ++i) {
            // The face is pushed out to z = -0.5 before it is turned, so the turn carries it to
            // its side of the cube: a yaw of 180 takes (0, 0, -0.5) to (0, 0, 0.5).
            cube->positions.push_back(m.transform_point(face->positions[i] + Vec3{0, 0, -0.5f}));
            // The matrix is a pure rotation at unit scale, so the normal can go through it as a
            // plain direction and keeps its length.
            cube->normals.push_back(m.transform_vector(face->normals[i]));
            cube->uvs.push_back(face->uvs[i]);
        }
        for (uint32_t i : face->indices) cube->indices.push_back(base + i);
    }
    cube->submeshes = {{0, static_cast<uint32_t>(cube->indices.size())}};
    cube->recalculate_bounds();
    return cube;
}

// A unit octahedron, flat faces: its normals lie along no axis, so an uneven scale turns them.
std::shared_ptr<eng::Mesh> gem_mesh() {
    auto gem = std::make_shared<eng::Mesh>();
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                // One corner on each axis, with the signs picking the octant. Corners are not
                // shared between the eight faces, so each face keeps its own flat normal.
                const Vec3 a{sx, 0, 0}, b{0, sy, 0}, c{0, 0, sz};
                // Clockwise seen from outside: b and c swap on every other face.
                const bool swap = sx * sy * sz < 0;
                const auto base = static_cast<uint32_t>(gem->positions.size());
                gem->positions.insert(gem->positions.end(), {a, swap ? c : b, swap ? b : c});
                gem->normals.insert(gem->normals.end(), 3, Vec3{sx, sy, sz}.normalized());
                gem->uvs.insert(gem->uvs.end(), {{0, 0}, {0, 1}, {1, 1}});
                gem->indices.insert(gem->indices.end(), {base, base + 1, base + 2});
            }
    gem->submeshes = {{0, static_cast<uint32_t>(gem->indices.size())}};
    gem->recalculate_bounds();
    return gem;
}

std::shared_ptr<eng::Material> lit(Color c, float specular = 0) {
    auto m = gl_test::material(ShaderKind::Opaque, c);
    m->specular = specular;
    return m;
}

// Eight by eight texels of two colours, so UVs and world-laid coordinates show.
std::shared_ptr<eng::Material> checkered(Scene& s, float world_uv) {
    auto tex = std::make_shared<eng::Texture>(eng::Texture::solid(8, 8, 230, 230, 230));
    // Every other texel is darkened from 230 to 40 in its three colour channels; the fourth byte,
    // alpha, keeps what solid() gave it.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2) std::fill_n(&tex->pixels[(y * 8 + x) * 4], 3, uint8_t{40});
    // The material refers to its texture by name, so the texture has to be registered with this
    // scene's world under the same name. A world_uv of 0 leaves the mesh's own UVs in use.
    eng::RenderAssets::of(s.t.world()).add("test_checker", tex);
    auto m = lit({0.9f, 0.7f, 0.5f, 1});
    m->main_texture.name = "test_checker";
    m->world_uv = world_uv;
    return m;
}

// Adds one piece with a single material. Rotation and scale are set after the object exists but
// before the caller draws, so the first frame already sees the final transform.
eng::Object& put(Scene& s, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> m,
                 Vec3 position, Vec3 euler = {}, Vec3 scale = Vec3::one()) {
    auto& o = s.object("Piece", std::move(mesh), {std::move(m)}, position);
    o.transform().set_euler_angles(euler);
    o.transform().set_local_scale(scale);
    return o;
}

// A sun from the upper left with shadows, and a floor facing up that takes them.
void sun_and_floor(Scene& s, std::shared_ptr<eng::Material> floor_material) {
    auto& sun = s.t.world().create_object("Sun");
    sun.transform().set_euler_angles({50, 30, 0});
    sun.add_component<eng::Light>()->shadow_strength = 0.8f;
    put(s, gl_test::quad_mesh(12.0f), std::move(floor_material), {4, -1.2f, 4}, {90, 0, 0});
}

// The pixels of the two pictures more than `tolerance` levels apart in some channel.
int differing_pixels(const eng::Texture& a, const eng::Texture& b, int tolerance = 3) {
    // A pixel counts once however many channels are off, and alpha is ignored. With the default
    // tolerance a gap of 3 passes and 4 counts. The loop runs over the size of `a`, so both
    // pictures must have the same dimensions.
    int n = 0;
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > tolerance) {
                ++n;
                break;
            }
    return n;
}

// Draws the scene item by item, then merged: both pictures, draw calls and triangles.
struct Drawn {
    eng::Texture loose, merged;
    int loose_draws = 0, merged_draws = 0, loose_triangles = 0, merged_triangles = 0;
};
// The loose picture comes first so that batching is on again at the end, and the renderer's
// counters still describe the merged frame when the caller looks at them.
Drawn draw_both_ways(Scene& s) {
    Drawn d;
    renderer().set_static_batching(false);
    d.loose = s.draw();
    d.loose_draws = renderer().last_frame().draw_calls;
    d.loose_triangles = renderer().last_frame().triangles;
    renderer().set_static_batching(true);
    d.merged = s.draw();
    d.merged_draws = renderer().last_frame().draw_calls;
    d.merged_triangles = renderer().last_frame().triangles;
    return d;
}

TEST(GlStaticBatches, MergedSceneLooksAsDrawnItemByItem) {
    MG_REQUIRE_GL();
    struct Case {
        const char* what;
        std::function<void(Scene&)> build;
        // Pixels that may differ: world-laid UVs are worked out per vertex when merged, and
        // interpolated they round apart from the per-pixel projection on a few checker edges.
        int may_differ = 4;
    };
    const Case cases[] = {
        {"scaled unevenly",
         [](Scene& s) {
             // Uneven scale is where normals go wrong: a face normal along (1, 1, 1) under scale
             // (2, 0.6, 1.2) must end up along (0.5, 1.67, 0.83), the inverse scale, and not along
             // the scale itself. A mistake shows as different shading.
             auto m = lit({0.8f, 0.3f, 0.2f, 1});
             put(s, gem_mesh(), m, {2.5f, 0, 4}, {}, {2, 0.6f, 1.2f});
             put(s, gem_mesh(), m, {5.5f, 0, 4}, {0, 30, 0}, {0.6f, 1.8f, 1});
             put(s, cube_mesh(), m, {4, 0.5f, 6}, {}, {3, 0.5f, 1});
         }},
        {"rotated and shiny",
         [](Scene& s) {
             // The high specular adds a highlight that moves with small errors in the normals,
             // which plain diffuse shading could hide within the tolerance.
             auto m = lit({0.3f, 0.5f, 0.9f, 1}, 0.8f);
             put(s, cube_mesh(), m, {2.5f, 0, 4}, {30, 45, 10}, {1.5f, 0.7f, 1});
             put(s, cube_mesh(), m, {5.5f, 0.3f, 4}, {0, 120, 60});
             put(s, gem_mesh(), m, {4, 0.5f, 6}, {20, 70, 0}, {1.5f, 1, 0.5f});
         }},
        {"mirrored",
         [](Scene& s) {
             // A negative scale on one axis mirrors the piece and reverses its winding once the
             // transform is baked into the vertices. Scale (1, -2, 0.8) has determinant -1.6, so
             // its triangles need their order flipped to keep facing outwards.
             auto m = lit({0.2f, 0.8f, 0.3f, 1}, 0.5f);
             put(s, cube_mesh(), m, {2.5f, 0, 4}, {0, 30, 0}, {-1, 1, 1});
             put(s, cube_mesh(), m, {5.5f, 0, 4}, {20, 0, 0}, {1, -2, 0.8f});
             put(s, gl_test::quad_mesh(1.5f), m, {4, 1.5f, 4}, {0, 0, 0}, {-1, 1, 1});
         }},
        {"world-laid texture",
         [](Scene& s) {
             auto m = checkered(s, 2.0f);
             put(s, cube_mesh(), m, {2.5f, 0, 4}, {0, 90, 0}, {2, 1, 1.5f});
             put(s, cube_mesh(), m, {5.5f, 0, 4}, {0, 25, 0}, {1, 2, 1});
         },
         60},
        {"world-laid texture on a lone block",
         [](Scene& s) {
             put(s, cube_mesh(), checkered(s, 2.0f), {4, 0, 4}, {0, 25, 0}, {3, 1, 2});
         },
         60},
        {"texture by the mesh's UVs",
         [](Scene& s) {
             auto m = checkered(s, 0.0f);
             put(s, cube_mesh(), m, {2.5f, 0, 4}, {10, 40, 0}, {2, 1, 1});
             put(s, cube_mesh(), m, {5.5f, 0, 4});
         }},
        {"two-sided, one seen from behind",
         [](Scene& s) {
             // The first quad's yaw of 160 turns its back to the camera, and the second is
             // mirrored but seen from the front, so both the side being lit and the winding are
             // put to the test.
             auto m = lit({0.9f, 0.9f, 0.2f, 1});
             m->two_sided = true;
             put(s, gl_test::quad_mesh(2.0f), m, {2.5f, 0, 4}, {0, 160, 0});
             put(s, gl_test::quad_mesh(2.0f), m, {5.5f, 0, 4}, {0, 20, 0}, {-1, 1, 1});
         }},
    };
    // Away from the lines between patches of ground, so each case's pieces are merged.
    const Vec3 kMiddle{4, 0, 4};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Scene s({6, 4, -3}, kMiddle);
        sun_and_floor(s, lit({0.6f, 0.6f, 0.6f, 1}));
        k.build(s);
        const Drawn d = draw_both_ways(s);
        EXPECT_LE(differing_pixels(d.loose, d.merged), k.may_differ);
        // Compared with an empty scene from the same viewpoint, because two equally blank pictures
        // would pass the check above.
        EXPECT_GT(differing_pixels(d.loose, Scene({6, 4, -3}, kMiddle).draw()), 1000)
            << "nothing shown";
        EXPECT_EQ(renderer().static_batches().batch_count(), 1u) << "the pieces are merged";
    }
}

TEST(GlStaticBatches, OneDrawPerMaterialShadowChoiceAndPatchOfGround) {
    MG_REQUIRE_GL();
    // No light, so every draw is of the opaque pass; all inside the first patch of ground but
    // for two pieces in the next one along X.
    Scene s({20, 20, -30}, {20, 0, 5});
    auto red = lit(Color::red()), blue = lit({0, 0, 1, 1});
    for (int i = 0; i < 5; ++i) put(s, cube_mesh(), red, {float(i) + 5, 0, 5});
    for (int i = 0; i < 3; ++i) put(s, cube_mesh(), blue, {float(i) + 6, 2, 5});
    // Placed relative to kCellSize so that they follow the constant. The unit cubes span 0.5 to
    // 1.5 and 2.5 to 3.5 past the line, so neither straddles it.
    put(s, cube_mesh(), red, {eng::GlStaticBatches::kCellSize + 1, 0, 5});
    put(s, cube_mesh(), red, {eng::GlStaticBatches::kCellSize + 3, 0, 5});
    for (float x : {1.0f, 3.0f})
        put(s, cube_mesh(), red, {x, 0, 8}).get_component<eng::MeshRenderer>()->receive_shadows =
            false;
    // Drawn as they are: no material, and a dense mesh.
    s.object("Bare", cube_mesh(), {}, {10, 0, 10});
    auto dense = std::make_shared<eng::Mesh>(*cube_mesh());
    // Copied out first, since inserting a vector's own range into itself is undefined once it
    // grows. The 500 copies add 3000 indices, and because they repeat an existing face the cube
    // looks the same and its bounds still hold.
    const std::vector<uint32_t> face(dense->indices.begin(), dense->indices.begin() + 6);
    for (int i = 0; i < 500; ++i)  // 1000 more triangles over the first face
        dense->indices.insert(dense->indices.end(), face.begin(), face.end());
    // The submesh has to be stretched over the new indices, or the extra triangles would lie
    // outside the range it names.
    dense->submeshes = {{0, static_cast<uint32_t>(dense->indices.size())}};
    put(s, dense, red, {14, 0, 10});

    const Drawn d = draw_both_ways(s);
    // 5 red, 3 blue, 2 in the next patch, 2 that take no shadows, the bare cube and the dense one
    // make 14.
    EXPECT_EQ(d.loose_draws, 14);
    // Four batches, for red, blue, the next patch and the pieces without shadows, plus the bare
    // and dense cubes drawn singly.
    EXPECT_EQ(d.merged_draws, 4 + 2);
    EXPECT_EQ(renderer().static_batches().batch_count(), 4u);
    // Merging may change how triangles are grouped but must neither drop nor repeat one.
    EXPECT_EQ(d.merged_triangles, d.loose_triangles);
    EXPECT_EQ(renderer().last_frame().culled, 0);
    EXPECT_LE(differing_pixels(d.loose, d.merged), 4);
    // Looking away: each batch culled counts its items.
    s.camera->transform().set_rotation(Quat::look_rotation(Vec3::back(), Vec3::up()));
    s.draw();
    EXPECT_EQ(renderer().last_frame().draw_calls, 0);
    // The batches stand for 5 + 3 + 2 + 2 items and the two single cubes make 14; counting a batch
    // as one would give 6.
    EXPECT_EQ(renderer().last_frame().culled, 14);
}

// Follows one piece out of its batch and back, using the draw count to tell where it is: 1 when
// all three are merged, 2 when the mover is drawn beside the batch of the other two.
TEST(GlStaticBatches, AMoverLeavesItsBatchAtOnceAndJoinsAgainOnceSettled) {
    MG_REQUIRE_GL();
    Scene s({4, 0, -8}, {4, 0, 0});  // all in one patch of ground
    auto m = gl_test::material(ShaderKind::Unlit, Color::red());
    put(s, cube_mesh(), m, {2, 0, 0});
    put(s, cube_mesh(), m, {6, 0, 0});
    auto& mover = put(s, cube_mesh(), m, {4, -1, 0});
    s.draw();
    EXPECT_EQ(renderer().last_frame().draw_calls, 1);
    const uint64_t rebuilds = renderer().static_batches().rebuilds();
    auto red_at = [&](const eng::Texture& img, Vec3 world) {
        // Projects the world point and samples the pixel it falls in, so the point must be in
        // front of the camera and inside the picture. The material is unlit, so red does not
        // depend on any light.
        const Vec3 p = s.camera->world_to_screen_point(world, gl_test::kWidth, gl_test::kHeight);
        return gl_test::pixel(img, int(p.x), int(p.y)).r > 200;
    };
    for (int i = 1; i <= 5; ++i) {
        mover.transform().set_position({4, -1 + 0.4f * i, 0});
        const auto img = s.draw();
        EXPECT_EQ(renderer().last_frame().draw_calls, 2) << i;
        EXPECT_TRUE(red_at(img, {4, -1 + 0.4f * i, 0})) << i;
    }
    EXPECT_FALSE(red_at(s.draw(), {4, -1, 0})) << "nothing left where it started";
    EXPECT_EQ(renderer().static_batches().rebuilds(), rebuilds + 1) << "left once, no more";
    // The draw just above was the first frame at rest. This loop adds kSettleFrames - 2 more,
    // which leaves the mover one frame short of settling, so it must still be drawn apart.
    for (uint64_t i = 2; i < eng::GlStillItems::kSettleFrames; ++i) s.draw();
    EXPECT_EQ(renderer().last_frame().draw_calls, 2);
    const auto img = s.draw();
    EXPECT_EQ(renderer().last_frame().draw_calls, 1);
    // One rebuild for leaving and one for joining again; the moves and the waiting in between add
    // none.
    EXPECT_EQ(renderer().static_batches().rebuilds(), rebuilds + 2);
    EXPECT_TRUE(red_at(img, {4, 1, 0}));
}

TEST(GlStaticBatches, ChangesToMembersShowTheNextFrame) {
    MG_REQUIRE_GL();
    struct Case {
        const char* what;
        // A plain function pointer, so the cases must be lambdas without captures.
        void (*change)(Scene&, eng::Object& piece);
    };
    const Case cases[] = {
        {"destroyed", [](Scene& s, eng::Object& o) { s.t.world().destroy_immediate(o); }},
        {"switched off", [](Scene&, eng::Object& o) { o.set_active(false); }},
        {"mesh edited in place",
         [](Scene&, eng::Object& o) {
             // The piece has a cube of its own, so the edit touches no neighbour. The mesh pointer
             // and the vertex and index counts all stay the same, which leaves the raised revision
             // to announce the new positions.
             auto mesh = std::const_pointer_cast<eng::Mesh>(
                 o.get_component<eng::MeshFilter>()->shared_mesh());
             for (Vec3& p : mesh->positions) p.y += 1.0f;
             mesh->recalculate_bounds();
             ++mesh->revision;
         }},
        {"another mesh of the same shape",
         [](Scene&, eng::Object& o) {
             // Same vertex and index counts at half the size: a check that compared only counts
             // would keep showing the old cube.
             auto mesh = cube_mesh();
             for (Vec3& p : mesh->positions) p = p * 0.5f;
             mesh->recalculate_bounds();
             o.get_component<eng::MeshFilter>()->set_shared_mesh(mesh);
         }},
        {"another material",
         [](Scene&, eng::Object& o) {
             o.get_component<eng::MeshRenderer>()->set_shared_materials(
                 {gl_test::material(ShaderKind::Unlit, Color::green())});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Scene s({4, 0, -8}, {4, 0, 0});
        auto m = gl_test::material(ShaderKind::Unlit, Color::red());
        put(s, cube_mesh(), m, {2, 0, 0});
        put(s, cube_mesh(), m, {6, 0, 0});
        auto& piece = put(s, cube_mesh(), m, {4, 0, 0});
        // Lets the batch form and be reused, so the change hits one that already exists.
        for (int i = 0; i < 3; ++i) s.draw();
        // In the first case this destroys the object, so `piece` must not be used after this call.
        k.change(s, piece);
        // Has to be the first draw after the change, before the loose one, since a batch that
        // catches up a frame late would otherwise go unnoticed.
        const auto merged = s.draw();
        renderer().set_static_batching(false);
        const auto loose = s.draw();
        renderer().set_static_batching(true);
        EXPECT_LE(differing_pixels(merged, loose), 4);
    }
}

TEST(GlStaticBatches, ASceneAtRestRebuildsNothingWhileTheCameraMoves) {
    MG_REQUIRE_GL();
    Scene s({4, 3, -10}, {4, 0, 0});
    auto a = lit(Color::red()), b = lit({0, 0, 1, 1});
    // Alternating materials give three pieces each, and so two batches, interleaved along X and at
    // three depths.
    for (int i = 0; i < 6; ++i)
        put(s, cube_mesh(), i % 2 ? a : b, {float(i) + 1, 0, float(i % 3) + 1});
    s.draw();
    const uint64_t rebuilds = renderer().static_batches().rebuilds();
    EXPECT_EQ(renderer().static_batches().batch_count(), 2u);
    // Sweeping past the row reverses which piece is nearest.
    for (int i = 0; i < 40; ++i) {
        auto& cam = s.camera->transform();
        // Goes from x = -2 to 9.7, past both ends of the row at 1 to 6. Only the position changes,
        // so the camera keeps looking the same way.
        cam.set_position({-2.0f + 0.3f * i, 3, -10});
        s.draw();
    }
    EXPECT_EQ(renderer().static_batches().rebuilds(), rebuilds);
    EXPECT_EQ(renderer().last_frame().draw_calls, 2);
}

}  // namespace
