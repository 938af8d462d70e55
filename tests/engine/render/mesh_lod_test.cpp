/*
 * Checks simplified_mesh(), which merges nearby vertices on a grid and drops the triangles that
 * collapse. Generated spheres give meshes whose counts and shape can be worked out by hand; the
 * game's ball meshes then show that real content also comes out valid. Throughout, the sub-meshes
 * must keep their number and order, even when one ends up empty.
 */
#include "engine/render/mesh_lod.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/render_assets.h"
#include "engine/scene/resources.h"

namespace {

using eng::Mesh;
using eng::Vec3;

// A UV sphere of radius 1 in two sub-meshes (upper and lower half), `rings` x `segments`.
Mesh sphere(int rings, int segments) {
    // Makes (rings + 1) x (segments + 1) vertices. The last column repeats the first one's points
    // with other uvs, and each pole is a whole row of vertices at one point, so the mesh has
    // duplicates for the simplifier to merge.
    Mesh m;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float a = 3.14159265f * r / rings, b = 6.2831853f * s / segments;
            const Vec3 p{std::sin(a) * std::cos(b), std::cos(a), std::sin(a) * std::sin(b)};
            m.positions.push_back(p);
            m.normals.push_back(p);
            m.uvs.push_back({float(s) / segments, float(r) / rings});
        }
    const auto at = [&](int r, int s) { return uint32_t(r * (segments + 1) + s); };
    for (int half = 0; half < 2; ++half) {
        // Starts where the indices end so far, so the second half follows the first: with 4 x 6,
        // the halves start at 0 and 72.
        eng::SubMesh sub{uint32_t(m.indices.size()), 0};
        // The end of one half is the same expression as the start of the next, so no ring is
        // skipped or doubled even when rings is odd: 5 gives 0 to 2 and 2 to 5.
        for (int r = half * rings / 2; r < (half + 1) * rings / 2; ++r)
            for (int s = 0; s < segments; ++s) {
                m.indices.insert(m.indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1),
                                                   at(r, s), at(r + 1, s + 1), at(r + 1, s)});
                sub.index_count += 6;
            }
        m.submeshes.push_back(sub);
    }
    m.recalculate_bounds();
    return m;
}

TEST(MeshLod, ADenseSphereKeepsItsShapeAndSubMeshesWithFarFewerTriangles) {
    const Mesh dense = sphere(60, 80);
    ASSERT_EQ(dense.validate(), "");
    const auto coarse = eng::simplified_mesh(dense, 12);
    EXPECT_EQ(coarse->validate(), "");
    ASSERT_EQ(coarse->submeshes.size(), 2u);
    EXPECT_GT(coarse->submeshes[0].index_count, 0u);
    EXPECT_GT(coarse->submeshes[1].index_count, 0u);
    // The dense sphere has 60 x 80 x 2 = 9600 triangles, so fewer than 1920 may remain.
    EXPECT_LT(coarse->triangle_count() * 5, dense.triangle_count());
    EXPECT_GT(coarse->triangle_count(), 100u);  // still a sphere, not a few shards
    // Merged vertices stay near the surface and their normals point out and are unit.
    for (size_t i = 0; i < coarse->vertex_count(); ++i) {
        const Vec3 p = coarse->positions[i];
        EXPECT_NEAR(p.length(), 1.0f, 0.1f) << i;
        EXPECT_NEAR(coarse->normals[i].length(), 1.0f, 1e-4f) << i;
        // With a unit normal this bounds the cosine of its angle to the outward direction: above
        // 0.8, or within about 37 degrees.
        EXPECT_GT(eng::dot(coarse->normals[i], p), 0.8f * p.length()) << i;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const auto get = [&](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
        // Merging may shrink the box but not grow it, apart from rounding. The last check limits
        // the shrinking: of a diameter of 2, more than 1.8 must remain on every axis.
        EXPECT_GE(get(coarse->bounds_min()), get(dense.bounds_min()) - 1e-5f);
        EXPECT_LE(get(coarse->bounds_max()), get(dense.bounds_max()) + 1e-5f);
        EXPECT_GT(get(coarse->bounds_max()) - get(coarse->bounds_min()), 1.8f);
    }
}

TEST(MeshLod, AMeshCoarserThanTheGridComesBackWhole) {
    const Mesh few = sphere(4, 6);
    const auto same = eng::simplified_mesh(few, 63);
    // Only what shares a point merges: each pole's 7 copies and the seam's 3 pairs; only the
    // poles' slivers collapse.
    EXPECT_EQ(same->vertex_count(), few.vertex_count() - 2 * 6 - 3);
    EXPECT_EQ(same->triangle_count(), few.triangle_count() - 2 * 6);
}

TEST(MeshLod, ASubMeshThatCollapsesIsLeftEmptyAndTheOthersKeepTheirSlots) {
    Mesh m = sphere(40, 40);
    // A third sub-mesh: one triangle far smaller than a grid cell.
    const uint32_t base = uint32_t(m.positions.size());
    for (const Vec3 p :
         {Vec3(0.051f, 0.05f, 0.05f), Vec3(0.05f, 0.051f, 0.05f), Vec3(0.051f, 0.051f, 0.05f)}) {
        m.positions.push_back(p);
        m.normals.push_back({0, 0, -1});
        m.uvs.push_back({});
    }
    // Pushed before its indices, because the start must be the index count without them.
    m.submeshes.push_back({uint32_t(m.indices.size()), 3});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    m.recalculate_bounds();
    const auto coarse = eng::simplified_mesh(m, 10);
    ASSERT_EQ(coarse->submeshes.size(), 3u);
    // Left empty instead of removed, so a sub-mesh's number still means the same part of the mesh.
    EXPECT_EQ(coarse->submeshes[2].index_count, 0u);
    EXPECT_GT(coarse->submeshes[1].index_count, 0u);
    EXPECT_EQ(coarse->validate(), "");
}

TEST(MeshLod, TheGamesDenseMeshesSimplifyIntoValidMeshes) {
    // The ball meshes (also the trees' crowns) are the dense ones drawn small.
    eng::Resources res;
    // A relative path, so the test has to run from the folder that holds assets.
    res.add_root("assets");
    eng::RenderAssets assets(res);
    for (const char* name : {"ball_1", "ball_2", "ball_7"}) {
        const auto mesh = assets.mesh(name);
        const auto coarse = eng::simplified_mesh(*mesh, 12);
        EXPECT_EQ(coarse->validate(), "") << name;
        EXPECT_LT(coarse->triangle_count() * 3, mesh->triangle_count()) << name;
        EXPECT_EQ(coarse->submeshes.size(), mesh->submeshes.size()) << name;
    }
}

}  // namespace
