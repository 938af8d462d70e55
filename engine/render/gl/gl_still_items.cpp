/*
 * Keeps a record for each renderer and sub-mesh pair and judges stillness by comparing the item
 * with what the record held a frame earlier. The signature functions touch no record. Callers pass
 * one running hash through them, so the order of calls shapes the result.
 */
#include "engine/render/gl/gl_still_items.h"

#include <cstring>

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"

namespace eng {

bool GlStillItems::still(const DrawItem& item, uint64_t frame) {
    auto [it, fresh] = states_.try_emplace({item.renderer, item.submesh});
    State& s = it->second;
    // Compared by owner, not address: the weak pointer keeps the old owner's record alive, so a
    // new mesh cannot share it.
    const bool same_mesh = !s.mesh.owner_before(item.mesh) && !item.mesh.owner_before(s.mesh);
    if (fresh || s.seen_frame + 1 != frame || !same_mesh) {
        s.moved_frame = 0;
        if (!same_mesh) s.mesh = item.mesh;
    } else if (std::memcmp(s.model.m, item.model.m, sizeof s.model.m) != 0) {
        s.moved_frame = frame;
    }
    s.model = item.model;
    s.seen_frame = frame;
    // A moved_frame of 0 means no movement since first seen. An item that last moved at frame 100
    // still counts as moving at 129 and as still from 130.
    return s.moved_frame == 0 || frame - s.moved_frame >= kSettleFrames;
}

void GlStillItems::forget_gone(uint64_t frame) {
    if (frame % 300 == 0)
        std::erase_if(states_, [frame](const auto& e) { return e.second.seen_frame + 1 < frame; });
}

void GlStillItems::mix(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

void GlStillItems::mix_item(uint64_t& h, const DrawItem& item) {
    const void* mesh = item.mesh.get();
    mix(h, &item.renderer, sizeof item.renderer);
    mix(h, &item.submesh, sizeof item.submesh);
    mix(h, &mesh, sizeof mesh);
    const size_t shape[] = {item.mesh->vertex_count(), item.mesh->indices.size()};
    mix(h, &item.mesh->revision, sizeof item.mesh->revision);
    mix(h, shape, sizeof shape);
    mix(h, item.model.m, sizeof item.model.m);
}

}  // namespace eng
