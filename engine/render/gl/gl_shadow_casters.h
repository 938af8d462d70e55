#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/gl/gl_still_items.h"

namespace eng {

struct DrawItem;

// Tells the sun's shadow casters that stand still from those that move, so the still ones can
// be drawn into a shadow map once and kept while nothing about them changes. Still and moving
// are as GlStillItems tells them, so a slow mover does not redraw the kept map on every frame
// it twitches.
class GlShadowCasters {
public:
    static constexpr uint64_t kSettleFrames = GlStillItems::kSettleFrames;

    // Sorts this frame's casters (already filtered for the shadow pass) into still and moving.
    // `light_view_projection` is part of what the still map depends on.
    void update(const std::vector<const DrawItem*>& casters, const Mat4& light_view_projection,
                uint64_t frame);

    const std::vector<const DrawItem*>& still() const { return still_; }
    const std::vector<const DrawItem*>& moving() const { return moving_; }
    // Changes whenever the still map would come out differently: another light view, a caster
    // joining, leaving or changing, or a mesh edited.
    uint64_t still_signature() const { return signature_; }

private:
    GlStillItems still_items_;
    std::vector<const DrawItem*> still_, moving_;
    uint64_t signature_ = 0;
};

}  // namespace eng
