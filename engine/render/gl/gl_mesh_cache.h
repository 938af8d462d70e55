#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_api.h"

namespace eng {

class Mesh;

// Vertex arrays for meshes, uploaded on first draw and again when the mesh's revision changes.
// Entries of meshes that no longer exist are freed by sweep().
class GlMeshCache {
public:
    struct Buffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    ~GlMeshCache();
    // Binds nothing; returns the buffers for `mesh` (attribute 0 position, 1 normal, 2 UV).
    const Buffers& get(const std::shared_ptr<const Mesh>& mesh);
    void sweep();
    size_t size() const { return entries_.size(); }

    // Uploads vertices laid out as get() lays them (8 floats each: position, normal, UV) and
    // their indices into new buffers with a vertex array over them; leaves it unbound.
    static Buffers upload(const std::vector<float>& vertices, const std::vector<uint32_t>& indices);
    // Frees what upload() made (nothing when empty) and empties `b`.
    static void release(Buffers& b);

private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        uint64_t revision = 0;
        Buffers buffers;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace eng
