/*
 * Turns a mesh's separate position, normal and UV arrays into one interleaved GPU buffer and keeps
 * the result by the mesh's address. get() uploads for a new mesh or a changed revision and
 * otherwise returns what it holds; sweep() frees the entries whose mesh has died. Both need the GL
 * context current.
 */
#include "engine/render/gl/gl_mesh_cache.h"

#include "engine/render/mesh.h"

namespace eng {

GlMeshCache::~GlMeshCache() {
    // Without loaded functions the delete calls would go through unfilled pointers.
    if (!gl::loaded()) return;
    for (auto& [_, e] : entries_) release(e.buffers);
}

void GlMeshCache::release(Buffers& b) {
    if (b.vao) gl::DeleteVertexArrays(1, &b.vao);
    if (b.vbo) gl::DeleteBuffers(1, &b.vbo);
    if (b.ibo) gl::DeleteBuffers(1, &b.ibo);
    b = {};
}

const GlMeshCache::Buffers& GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    Entry& e = entries_[mesh.get()];
    // The key is a bare address, which a new mesh can reuse after an old one is freed. The weak
    // owner tells the two apart even when their revisions happen to be equal.
    const bool same_owner = !e.owner.expired() && e.owner.lock() == mesh;
    if (same_owner && e.buffers.vao && e.revision == mesh->revision) return e.buffers;
    if (e.buffers.vao) release(e.buffers);
    e.owner = mesh;
    e.revision = mesh->revision;

    // Interleaved: position (3), normal (3), UV (2).
    std::vector<float> data;
    data.reserve(mesh->vertex_count() * 8);
    for (size_t i = 0; i < mesh->vertex_count(); ++i) {
        const Vec3 p = mesh->positions[i], n = mesh->normals[i];
        const Uv uv = mesh->uvs[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.u, uv.v});
    }
    e.buffers = upload(data, mesh->indices);
    return e.buffers;
}

GlMeshCache::Buffers GlMeshCache::upload(const std::vector<float>& vertices,
                                         const std::vector<uint32_t>& indices) {
    Buffers b;
    gl::GenVertexArrays(1, &b.vao);
    gl::GenBuffers(1, &b.vbo);
    gl::GenBuffers(1, &b.ibo);
    gl::BindVertexArray(b.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                   vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound by now; it is unbound at the end
    // so that a later index buffer bind can't replace this one.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(6 * sizeof(float)));
    gl::BindVertexArray(0);
    return b;
}

void GlMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second.buffers);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
