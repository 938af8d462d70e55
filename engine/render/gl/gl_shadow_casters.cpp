/*
 * Splits each frame's casters into still and moving lists and hashes the light's matrix with the
 * still ones in list order, so a caster that goes on moving leaves the signature alone while
 * reordered still ones change it.
 */
#include "engine/render/gl/gl_shadow_casters.h"

#include "engine/render/draw_list.h"

namespace eng {

void GlShadowCasters::update(const std::vector<const DrawItem*>& casters,
                             const Mat4& light_view_projection, uint64_t frame) {
    still_.clear();
    moving_.clear();
    uint64_t h = GlStillItems::kSignatureSeed;
    GlStillItems::mix(h, light_view_projection.m, sizeof light_view_projection.m);
    for (const DrawItem* item : casters) {
        if (!still_items_.still(*item, frame)) {
            moving_.push_back(item);
            continue;
        }
        still_.push_back(item);
        GlStillItems::mix_item(h, *item);
    }
    signature_ = h;
    still_items_.forget_gone(frame);
}

}  // namespace eng
