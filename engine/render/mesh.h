#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec3.h"

namespace eng {

// A texture coordinate: u across, v up (0,0 is the image's bottom-left).
struct Uv {
    float u = 0, v = 0;
};

// A run of the index list drawn with one material slot of the renderer.
struct SubMesh {
    uint32_t first_index = 0;
    uint32_t index_count = 0;  // a multiple of 3: triangles
};

// Triangle geometry as the designers' tools write it: per-vertex position, normal and UV, a shared
// index list (triangles, clockwise seen from the front in our left-handed space) split into
// sub-meshes. Sub-mesh i is drawn with material slot i of the renderer.
//
// File format (".mesh", text, one record a line, '#' starts a comment):
//     minigolf-mesh 1
//     vertices N
//     v px py pz nx ny nz u v        (N lines)
//     submesh T                      (then T lines of triangles)
//     t a b c                        (vertex indices, 0-based)
//     submesh T ...                  (more sub-meshes)
// Loading checks everything; a fault is a ContentError "file:line: what is wrong".
class Mesh {
public:
    std::string name;  // the resource name it was loaded under ("" when made in code)
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Uv> uvs;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> submeshes;

    size_t vertex_count() const { return positions.size(); }
    size_t triangle_count() const { return indices.size() / 3; }

    // Axis-aligned bounds in the mesh's own space, kept by recalculate_bounds().
    Vec3 bounds_min() const { return bounds_min_; }
    Vec3 bounds_max() const { return bounds_max_; }
    void recalculate_bounds();

    // Empty when the arrays agree (equal lengths, indices in range, sub-meshes inside the index
    // list and made of whole triangles), else what is wrong.
    std::string validate() const;

    static Mesh parse(std::string_view text, const std::string& source);
    static Mesh load(const std::filesystem::path& file);
    std::string to_text() const;
    // Writes to_text() to `file`; false when the file cannot be written.
    bool save(const std::filesystem::path& file) const;

    // Bumped by whoever edits the arrays after upload, so drawing code re-uploads.
    uint64_t revision = 0;

private:
    Vec3 bounds_min_;
    Vec3 bounds_max_;
};

}  // namespace eng
