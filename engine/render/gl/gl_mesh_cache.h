#pragma once
#include <memory>
#include <unordered_map>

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

private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        uint64_t revision = 0;
        Buffers buffers;
    };
    static void release(Entry& e);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace eng
