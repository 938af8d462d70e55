/*
 * Covers the mesh text format in both directions, and the checks on meshes changed in memory. Most
 * tests start from one small quad: it is parsed, written and read back, saved and loaded, or
 * damaged in a single array. Broken texts must throw an error naming the file, with the line where
 * one line is to blame. The last test repeats such a failure through the asset cache, where the
 * second request must fail in the same words.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/render/render_assets.h"
#include "engine/scene/content_error.h"
#include "render_test_util.h"

namespace {

using eng::Mesh;

// A unit quad in the XY plane facing -Z, split into two sub-meshes of one triangle each.
const char* kQuad = R"(minigolf-mesh 1
# a comment line
vertices 4
v 0 0 0  0 0 -1  0 0
v 0 1 0  0 0 -2  0 1   # normals are normalised on load
v 1 1 0  0 0 -1  1 1
v 1 0 0  0 0 -1  1 0
submesh 1
t 0 1 2
submesh 1
t 0 2 3
)";

TEST(Mesh, ParsesVerticesSubMeshesAndBounds) {
    Mesh m = Mesh::parse(kQuad, "quad.mesh");
    ASSERT_EQ(m.vertex_count(), 4u);
    EXPECT_EQ(m.positions[2], eng::Vec3(1, 1, 0));
    // The file gives this normal as (0, 0, -2); dividing by its length of 2 leaves (0, 0, -1).
    EXPECT_EQ(m.normals[1], eng::Vec3(0, 0, -1));
    EXPECT_FLOAT_EQ(m.uvs[3].u, 1.0f);
    EXPECT_FLOAT_EQ(m.uvs[3].v, 0.0f);
    ASSERT_EQ(m.submeshes.size(), 2u);
    // Sub-meshes share one index array: the first takes indices 0 to 2, so the second starts at 3.
    EXPECT_EQ(m.submeshes[1].first_index, 3u);
    EXPECT_EQ(m.submeshes[1].index_count, 3u);
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.bounds_min(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(m.bounds_max(), eng::Vec3(1, 1, 0));
    // An empty string from validate() means that no fault was found.
    EXPECT_EQ(m.validate(), "");
}

TEST(Mesh, WrittenTextReadsBackTheSame) {
    Mesh m = Mesh::parse(kQuad, "quad.mesh");
    // Values that short or fixed-precision output would spoil: 0.1 has no exact binary form, and
    // the other two differ widely in size.
    m.positions[0] = {0.1f, -2.5e-3f, 123.456f};
    Mesh back = Mesh::parse(m.to_text(), "again.mesh");
    ASSERT_EQ(back.vertex_count(), m.vertex_count());
    for (size_t i = 0; i < m.vertex_count(); ++i) {
        EXPECT_EQ(back.positions[i].x, m.positions[i].x);  // exact: shortest round-trip text
        EXPECT_EQ(back.positions[i].z, m.positions[i].z);
        EXPECT_EQ(back.uvs[i].v, m.uvs[i].v);
    }
    EXPECT_EQ(back.indices, m.indices);
    ASSERT_EQ(back.submeshes.size(), 2u);
    EXPECT_EQ(back.submeshes[1].first_index, 3u);
}

struct BrokenCase {
    const char* what;
    std::string text;
    // Only a part of the message, so a row can leave out the rest of the wording.
    std::string message;  // the error must contain this
};

TEST(Mesh, BrokenFilesNameFileLineAndFault) {
    const std::string head = "minigolf-mesh 1\nvertices 3\nv 0 0 0 0 1 0 0 0\nv 1 0 0 0 1 0 1 0\n";
    // The huge counts must end in an error about the file, not in an attempt to reserve that much
    // memory. 99999999999999 fits in 64 bits, so it is read and found untrue when the lines run
    // out; the longer one does not fit and is refused as a count.
    const std::vector<BrokenCase> cases = {
        {"empty file", "", "bad.mesh: not a mesh file"},
        {"other format", "solid cube\n", "bad.mesh:1: not a mesh file"},
        {"newer version", "minigolf-mesh 2\n",
         "bad.mesh:1: mesh format version 2 is not supported"},
        {"no vertex count", "minigolf-mesh 1\nvertexes 3\n",
         "bad.mesh:2: expected 'vertices <count>'"},
        {"short vertex", head + "v 0 0 1 0 1 0\n", "bad.mesh:5: a vertex needs 8 numbers, found 6"},
        {"not a number", head + "v 0 0 x 0 1 0 0 0\n", "bad.mesh:5: 'x' is not a finite number"},
        {"infinite coordinate", head + "v 0 inf 0 0 1 0 0 0\n",
         "bad.mesh:5: 'inf' is not a finite number"},
        {"nan coordinate", head + "v 0 0 0 0 1 0 nan 0\n",
         "bad.mesh:5: 'nan' is not a finite number"},
        {"coordinate too large for a float", head + "v 1e39 0 0 0 1 0 0 0\n",
         "bad.mesh:5: '1e39' is not a finite number"},
        {"vertex count beyond the file",
         "minigolf-mesh 1\nvertices 99999999999999\nv 0 0 0 0 1 0 0 0\n",
         "bad.mesh: the file ends after 1 of 99999999999999 vertices"},
        {"vertex count beyond size_t", "minigolf-mesh 1\nvertices 99999999999999999999999\n",
         "bad.mesh:2: expected 'vertices <count>'"},
        {"triangle count beyond the file",
         head + "v 0 0 1 0 1 0 0 1\nsubmesh 18446744073709551615\nt 0 1 2\n",
         "bad.mesh: the file ends after 1 of 18446744073709551615 triangles"},
        {"zero normal", head + "v 0 0 1 0 0 0 0 0\n", "bad.mesh:5: vertex 2 has a zero normal"},
        {"too few vertices", head, "bad.mesh: the file ends after 2 of 3 vertices"},
        {"index out of range", head + "v 0 0 1 0 1 0 0 1\nsubmesh 1\nt 0 1 3\n",
         "bad.mesh:7: vertex index 3 is out of range (3 vertices)"},
        {"missing triangles", head + "v 0 0 1 0 1 0 0 1\nsubmesh 2\nt 0 1 2\n",
         "bad.mesh: the file ends after 1 of 2 triangles of sub-mesh 0"},
        {"no sub-mesh", head + "v 0 0 1 0 1 0 0 1\n", "bad.mesh: the mesh has no sub-mesh"},
        {"stray line", head + "v 0 0 1 0 1 0 0 1\nsubmesh 1\nt 0 1 2\nf 0 1 2\n",
         "bad.mesh:8: expected 'submesh <triangle count>'"},
    };
    for (const auto& c : cases) {
        try {
            Mesh::parse(c.text, "bad.mesh");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const eng::ContentError& e) {
            // Other exception types are not caught here, so a bad_alloc from a huge count would
            // fail the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": got \"" << e.what() << "\"";
        }
    }
}

TEST(Mesh, ValidateFindsArraysThatDisagree) {
    Mesh m = Mesh::parse(kQuad, "quad.mesh");
    // Each fault goes into a fresh copy of the good quad, so validate() has one thing to find.
    Mesh bad_index = m;
    // Index 4 was 2; with four vertices the highest valid value is 3.
    bad_index.indices[4] = 9;
    EXPECT_NE(bad_index.validate().find("names vertex 9 of 4"), std::string::npos);
    Mesh short_normals = m;
    short_normals.normals.pop_back();
    EXPECT_NE(short_normals.validate(), "");
    Mesh bad_sub = m;
    // Sub-mesh 1 starts at index 3, so a count of 4 would end at 7, past the six indices there
    // are.
    bad_sub.submeshes[1].index_count = 4;
    EXPECT_NE(bad_sub.validate().find("sub-mesh 1"), std::string::npos);
}

TEST(Mesh, SavedFileLoadsAndMissingFileIsNamed) {
    render_test::ScratchDir dir;
    Mesh m = Mesh::parse(kQuad, "quad.mesh");
    ASSERT_TRUE(m.save(dir.path() / "quad.mesh"));
    EXPECT_EQ(Mesh::load(dir.path() / "quad.mesh").triangle_count(), 2u);
    try {
        // The directory exists and only the file is missing, so the error has to name the file.
        Mesh::load(dir.path() / "gone.mesh");
        ADD_FAILURE() << "a missing file loaded";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("gone.mesh: cannot be read"), std::string::npos);
    }
}

}  // namespace

namespace {

// Through the asset cache, as the game loads them: a damaged header is a content error naming
// the file, the first time and every time after.
TEST(Mesh, DamagedHeaderThroughTheAssetCacheIsAContentError) {
    render_test::TestWorld t;
    // The header promises vertices but no vertex line follows. The returned path is kept because
    // the error must begin with it.
    const auto file = t.dir().write("huge.mesh", "minigolf-mesh 1\nvertices 99999999999999\n");
    t.index();
    // The second round asks the same cache again: a failed load must not turn into a null or
    // half-read mesh.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            eng::RenderAssets::of(t.world()).mesh("huge");
            ADD_FAILURE() << "loaded";
        } catch (const eng::ContentError& e) {
            // With a start position of 0, rfind can match only at the very beginning, so this
            // tests for a prefix.
            EXPECT_EQ(std::string(e.what()).rfind(
                          file.string() + ": the file ends after 0 of 99999999999999 vertices", 0),
                      0u)
                << e.what();
        }
    }
}

}  // namespace
