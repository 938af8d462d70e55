#include "engine/render/gl/gl_shadow_casters.h"

#include <cstring>

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"

namespace eng {

namespace {

// FNV-1a over raw bytes: only equality matters, and a false match needs a 64-bit collision.
void mix(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

bool same(const Mat4& a, const Mat4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

}  // namespace

void GlShadowCasters::update(const std::vector<const DrawItem*>& casters,
                             const Mat4& light_view_projection, uint64_t frame) {
    still_.clear();
    moving_.clear();
    uint64_t h = 14695981039346656037ull;
    mix(h, light_view_projection.m, sizeof light_view_projection.m);
    for (const DrawItem* item : casters) {
        auto [it, fresh] = states_.try_emplace({item->renderer, item->submesh});
        State& s = it->second;
        // A caster seen for the first time (or again after a gap) has just appeared: it joins
        // the still ones at once, through the signature.
        if (!fresh && s.seen_frame + 1 == frame && !same(s.model, item->model))
            s.moved_frame = frame;
        else if (fresh || s.seen_frame + 1 != frame)
            s.moved_frame = 0;
        s.model = item->model;
        s.seen_frame = frame;
        if (s.moved_frame != 0 && frame - s.moved_frame < kSettleFrames) {
            moving_.push_back(item);
            continue;
        }
        still_.push_back(item);
        const void* mesh = item->mesh.get();
        mix(h, &item->renderer, sizeof item->renderer);
        mix(h, &item->submesh, sizeof item->submesh);
        mix(h, &mesh, sizeof mesh);
        // A mesh freed and another made at its address must not pass for it.
        const size_t shape[] = {item->mesh->vertex_count(), item->mesh->indices.size()};
        mix(h, &item->mesh->revision, sizeof item->mesh->revision);
        mix(h, shape, sizeof shape);
        mix(h, item->model.m, sizeof item->model.m);
    }
    signature_ = h;
    // Forget casters gone for a while, so the table does not grow with every object destroyed.
    if (frame % 300 == 0)
        std::erase_if(states_, [frame](const auto& e) { return e.second.seen_frame + 1 < frame; });
}

}  // namespace eng
