/*
 * Thins a mesh by vertex clustering, so small or distant drawing costs fewer triangles. The first
 * pass sums the vertices of each grid cell and records in `remap` where each old vertex went; the
 * second turns the sums into averages. The last pass rewrites the triangles through `remap`,
 * sub-mesh by sub-mesh. The source needs current bounds, equal-length vertex arrays and in-range
 * indices, as none of these are checked here.
 */
#include "engine/render/mesh_lod.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace eng {

std::shared_ptr<Mesh> simplified_mesh(const Mesh& mesh, int cells) {
    auto out = std::make_shared<Mesh>();
    out->name = mesh.name;
    const Vec3 lo = mesh.bounds_min(), size = mesh.bounds_max() - mesh.bounds_min();
    const float side = std::max({size.x, size.y, size.z});
    // A zero-size mesh or a non-positive `cells` falls back to 1, which keeps cell_of from
    // dividing by zero.
    const float step = side > 0 && cells > 0 ? side / static_cast<float>(cells) : 1.0f;
    const auto cell_of = [&](Vec3 p) {
        const auto c = [&](float v) { return static_cast<int64_t>(std::floor(v / step)); };
        const Vec3 d = p - lo;
        // Keys are distinct while each cell index stays within 0 to 4098. With side 2 and `cells`
        // 4 the step is 0.5, so a vertex on the far face gets index 4, a fifth cell.
        return (c(d.x) * 4099 + c(d.y)) * 4099 + c(d.z);
    };
    // One merged vertex per occupied cell, in first-seen order so the result is deterministic.
    std::unordered_map<int64_t, uint32_t> slot;
    std::vector<uint32_t> remap(mesh.vertex_count());
    std::vector<float> weight;
    for (size_t i = 0; i < mesh.vertex_count(); ++i) {
        auto [it, fresh] =
            slot.try_emplace(cell_of(mesh.positions[i]), static_cast<uint32_t>(weight.size()));
        if (fresh) {
            out->positions.push_back({});
            out->normals.push_back({});
            out->uvs.push_back({});
            weight.push_back(0);
        }
        const uint32_t k = it->second;
        remap[i] = k;
        out->positions[k] = out->positions[k] + mesh.positions[i];
        out->normals[k] = out->normals[k] + mesh.normals[i];
        out->uvs[k].u += mesh.uvs[i].u;
        out->uvs[k].v += mesh.uvs[i].v;
        weight[k] += 1;
    }
    for (size_t k = 0; k < weight.size(); ++k) {
        out->positions[k] = out->positions[k] * (1.0f / weight[k]);
        out->uvs[k] = {out->uvs[k].u / weight[k], out->uvs[k].v / weight[k]};
        const float len = out->normals[k].length();
        // Opposite normals can cancel to zero length, which cannot be made unit.
        out->normals[k] = len > 0 ? out->normals[k] * (1.0f / len) : Vec3::up();
    }
    for (const SubMesh& sub : mesh.submeshes) {
        SubMesh kept{static_cast<uint32_t>(out->indices.size()), 0};
        for (uint32_t t = sub.first_index; t + 2 < sub.first_index + sub.index_count; t += 3) {
            const uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]],
                           c = remap[mesh.indices[t + 2]];
            if (a == b || b == c || a == c) continue;
            out->indices.insert(out->indices.end(), {a, b, c});
            kept.index_count += 3;
        }
        out->submeshes.push_back(kept);
    }
    out->recalculate_bounds();
    return out;
}

}  // namespace eng
