/*
 * Each update sends an item either to the loose list or to a group keyed by material, shadow
 * choice and ground cell, and rebuilds a group's merged mesh when the hash over its sorted members
 * differs from the one it was built with. Groups and loose items are then merged by distance into
 * the draw order. Member lists last for one update, while groups, their buffers and the meshes
 * they hold carry over, which lets an unchanged scene skip the rebuild. The order's entries point
 * into the groups and the caller's list, so the next update makes them stale.
 */
#include "engine/render/gl/gl_static_batches.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

namespace {

int32_t cell_of(float coordinate) {
    // Floor, not a plain cast, keeps the cells around zero the same size: -0.5 m falls in cell -1
    // and 0.5 m in cell 0, where truncation would put both in 0.
    const float c = std::floor(coordinate / GlStaticBatches::kCellSize);
    // Far-flung or broken positions share the outermost cells rather than overflow.
    return static_cast<int32_t>(std::clamp(c, -1e6f, 1e6f));
}

bool batchable(const DrawItem& item, size_t dense_triangles) {
    if (!item.material || item.mesh->triangle_count() >= dense_triangles) return false;
    const SubMesh& sub = item.mesh->submeshes[item.submesh];
    // build() reads the index list without checking its range again, so a sub-mesh running past
    // the end has to be turned away here.
    return sub.index_count > 0 &&
           sub.first_index + size_t{sub.index_count} <= item.mesh->indices.size();
}

}  // namespace

size_t GlStaticBatches::KeyHash::operator()(const Key& k) const {
    // Mixed field by field, because the struct has padding after the bool whose bytes may differ
    // between equal keys.
    uint64_t h = GlStillItems::kSignatureSeed;
    GlStillItems::mix(h, &k.material, sizeof k.material);
    GlStillItems::mix(h, &k.receive_shadows, sizeof k.receive_shadows);
    GlStillItems::mix(h, &k.cell_x, sizeof k.cell_x);
    GlStillItems::mix(h, &k.cell_z, sizeof k.cell_z);
    return static_cast<size_t>(h);
}

GlStaticBatches::~GlStaticBatches() {
    if (!gl::loaded()) return;
    for (auto& [_, g] : groups_) release(g);
}

// Leaves the group in the map with its old signature; clearing `built` is what forces a new mesh
// when the group is next batched.
void GlStaticBatches::release(Group& g) {
    GlMeshCache::release(g.batch.buffers);
    g.held.clear();
    g.built = false;
}

// The tracker is not asked here, so if frame numbers move on meanwhile, update() later finds each
// item first seen and may batch it at once.
void GlStaticBatches::update_loose(const std::vector<DrawItem>& opaque) {
    for (auto& [_, g] : groups_) release(g);
    groups_.clear();
    order_.clear();
    for (const DrawItem& item : opaque) order_.push_back({&item, nullptr});
}

void GlStaticBatches::update(const std::vector<DrawItem>& opaque, uint64_t frame,
                             size_t dense_triangles) {
    loose_.clear();
    placed_.clear();
    for (const DrawItem& item : opaque) {
        // Asked of every item every frame, so the tracker sees who moved even among the loose.
        if (!still_items_.still(item, frame) || !batchable(item, dense_triangles)) {
            loose_.push_back(&item);
            continue;
        }
        const Key key{item.material, item.receive_shadows, cell_of(item.center.x),
                      cell_of(item.center.z)};
        Group& g = groups_[key];  // allocates only for a group not there last frame
        if (g.members.empty()) g.nearest = item.distance;  // the list comes nearest first
        g.members.push_back(&item);
    }
    still_items_.forget_gone(frame);

    for (auto it = groups_.begin(); it != groups_.end();) {
        Group& g = it->second;
        if (g.members.empty()) {
            release(g);
            it = groups_.erase(it);
            continue;
        }
        const Material* material = g.members[0]->material;
        if (g.members.size() == 1 && !(material && material->world_uv > 0)) {
            // A merged copy of one item would only cost memory.
            release(g);
            placed_.push_back({g.nearest, {g.members[0], nullptr}});
        } else {
            // The list's order follows the camera; the signature must not.
            std::sort(g.members.begin(), g.members.end(), [](const DrawItem* a, const DrawItem* b) {
                // std::less orders unrelated pointers consistently, which a bare < does not
                // promise. The sub-mesh settles ties between items of one renderer.
                return a->renderer != b->renderer
                           ? std::less<const MeshRenderer*>()(a->renderer, b->renderer)
                           : a->submesh < b->submesh;
            });
            uint64_t h = GlStillItems::kSignatureSeed;
            for (const DrawItem* item : g.members) GlStillItems::mix_item(h, *item);
            // mix_item leaves the material out, but baked UVs are scaled by world_uv, so a change
            // from 0.5 to 0.25 must rebuild. The pointer is not null: batchable() turns away items
            // without a material.
            GlStillItems::mix(h, &material->world_uv, sizeof material->world_uv);
            // The signature alone is not enough: a group that shrank to one item lost its buffers,
            // and if the same members come back the old hash matches again.
            if (!g.built || h != g.signature) {
                build(g);
                g.signature = h;
                g.built = true;
            }
            g.batch.material = g.members[0]->material;
            g.batch.members = static_cast<uint32_t>(g.members.size());
            // The address stays good while other groups are added or erased, since unordered_map
            // does not move its elements.
            placed_.push_back({g.nearest, {nullptr, &g.batch}});
        }
        // The next update takes an empty list to mean no member yet, both to set `nearest` and to
        // find groups that are gone.
        g.members.clear();
        ++it;
    }

    std::sort(placed_.begin(), placed_.end(),
              [](const Placed& a, const Placed& b) { return a.distance < b.distance; });
    order_.clear();
    auto p = placed_.begin();
    // Merges two lists already sorted by distance; a tie puts the loose item first. Batches at 3
    // and 8 with loose items at 5 and 8 come out as 3, 5, loose 8, batch 8.
    for (const DrawItem* item : loose_) {
        for (; p != placed_.end() && p->distance < item->distance; ++p) order_.push_back(p->entry);
        order_.push_back({item, nullptr});
    }
    for (; p != placed_.end(); ++p) order_.push_back(p->entry);
}

namespace {

// The axis a surface facing `n` is laid along (0: YZ, 1: XZ, 2: XY) and its UV at world position
// `p`, as the surface shader's surface_uv() chooses them.
int world_uv_axis(Vec3 n) {
    const Vec3 a{std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
    // Ties go to y, then x: (0.7, 0.7, 0) gives axis 1, and so does a zero normal.
    return a.y >= a.x && a.y >= a.z ? 1 : (a.x >= a.z ? 0 : 2);
}

// With p = (4, 2, 6) and 0.5 per metre, axis 0 gives (3, 1), axis 1 gives (2, 3) and axis 2 gives
// (2, 1).
Uv world_uv_at(Vec3 p, int axis, float per_metre) {
    const float u = axis == 1 ? p.x : (axis == 0 ? p.z : p.x);
    const float v = axis == 1 ? p.z : p.y;
    return {u * per_metre, v * per_metre};
}

}  // namespace

void GlStaticBatches::build(Group& g) {
    constexpr uint32_t kUnseen = std::numeric_limits<uint32_t>::max();
    std::vector<float> vertices;  // laid out as GlMeshCache lays them
    std::vector<uint32_t> indices, remap;
    const Material* material = g.members[0]->material;
    const float per_metre = material ? material->world_uv : 0.0f;
    const bool baked = per_metre > 0;
    g.held.clear();
    const float inf = std::numeric_limits<float>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const DrawItem* item : g.members) {
        const Mesh& mesh = *item->mesh;
        const SubMesh& sub = mesh.submeshes[item->submesh];
        const size_t usable =
            std::min({mesh.positions.size(), mesh.normals.size(), mesh.uvs.size()});
        const float* m = item->model.m;
        const Vec3 axis[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
        float inv_sq[3];
        // Scaling by 2 along x makes that axis 2 long and inv_sq 0.25, so the normal's x part
        // comes out at 0.5: the inverse scale, which keeps it square to a stretched surface.
        for (int a = 0; a < 3; ++a) inv_sq[a] = 1.0f / dot(axis[a], axis[a]);
        const auto world_normal = [&](uint32_t v) {
            const Vec3 n0 = mesh.normals[v];
            Vec3 n = axis[0] * (n0.x * inv_sq[0]) + axis[1] * (n0.y * inv_sq[1]) +
                     axis[2] * (n0.z * inv_sq[2]);
            if (const float len = n.length(); len > 0) n /= len;
            return n;
        };
        // A vertex is shared only by triangles laid along the same axis: one slot per axis.
        remap.assign(mesh.vertex_count() * (baked ? 3 : 1), kUnseen);
        // Takes whole triangles only: seven indices from 0 give t = 0 and 3, and the seventh is
        // left out.
        for (uint32_t t = sub.first_index; t + 2 < sub.first_index + sub.index_count; t += 3) {
            const uint32_t* corner = &mesh.indices[t];
            if (std::max({corner[0], corner[1], corner[2]}) >= usable)
                continue;  // drawn as nothing
            const int laid = baked
                                 ? world_uv_axis(world_normal(corner[0]) + world_normal(corner[1]) +
                                                 world_normal(corner[2]))
                                 : 0;
            for (int c = 0; c < 3; ++c) {
                // Baked, corner 5 laid along axis 2 uses slot 5 * 3 + 2 = 17; unbaked it uses slot
                // 5. A box corner shared by three faces can so become three vertices, each with
                // its own UV.
                uint32_t& to = remap[corner[c] * (baked ? 3 : 1) + static_cast<uint32_t>(laid)];
                if (to == kUnseen) {
                    // Eight floats make a vertex, so this is the number of the one about to be
                    // added. It runs on across members, while `remap` starts afresh for each.
                    // Writing through the reference lets later triangles find it.
                    to = static_cast<uint32_t>(vertices.size() / 8);
                    const Vec3 p = item->model.transform_point(mesh.positions[corner[c]]);
                    const Vec3 n = world_normal(corner[c]);
                    const Uv uv = baked ? world_uv_at(p, laid, per_metre) : mesh.uvs[corner[c]];
                    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.u, uv.v});
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
                }
                indices.push_back(to);
            }
        }
        g.held.push_back(item->mesh);
    }
    GlMeshCache::release(g.batch.buffers);
    // If every triangle was skipped nothing is uploaded, yet update() still marks the group built,
    // so it is not tried again until the signature changes.
    if (!indices.empty()) g.batch.buffers = GlMeshCache::upload(vertices, indices);
    g.batch.receive_shadows = g.members[0]->receive_shadows;
    g.batch.world_uv_baked = baked;
    g.batch.vertex_count = static_cast<uint32_t>(vertices.size() / 8);
    g.batch.index_count = static_cast<uint32_t>(indices.size());
    // With no vertices the bounds are still infinite and their sum would be NaN, hence the zeros.
    g.batch.center = indices.empty() ? Vec3{} : (lo + hi) * 0.5f;
    // Half the box's diagonal: a box of 6 by 8 by 0 gives 5.
    g.batch.radius = indices.empty() ? 0.0f : ((hi - lo) * 0.5f).length();
    ++rebuilds_;
}

size_t GlStaticBatches::batch_count() const {
    return static_cast<size_t>(std::count_if(groups_.begin(), groups_.end(),
                                             [](const auto& e) { return e.second.built; }));
}

size_t GlStaticBatches::vertex_count() const {
    size_t n = 0;
    for (const auto& [_, g] : groups_)
        if (g.built) n += g.batch.vertex_count;
    return n;
}

size_t GlStaticBatches::gpu_bytes() const {
    size_t n = 0;
    for (const auto& [_, g] : groups_)
        if (g.built)
            n += g.batch.vertex_count * 8 * sizeof(float) + g.batch.index_count * sizeof(uint32_t);
    return n;
}

}  // namespace eng
