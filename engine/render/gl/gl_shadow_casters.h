#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/mat4.h"

namespace eng {

class MeshRenderer;
struct DrawItem;

// Tells the sun's shadow casters that stand still from those that move, so the still ones can
// be drawn into a shadow map once and kept while nothing about them changes. A caster counts
// as moving from the frame its transform changes until it has kept still for kSettleFrames
// (a ball that stops, a door that closes), so a slow mover does not redraw the kept map on
// every frame it twitches.
class GlShadowCasters {
public:
    static constexpr uint64_t kSettleFrames = 30;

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
    struct State {
        Mat4 model;
        uint64_t moved_frame = 0;
        uint64_t seen_frame = 0;
    };
    std::map<std::pair<const MeshRenderer*, uint32_t>, State> states_;
    std::vector<const DrawItem*> still_, moving_;
    uint64_t signature_ = 0;
};

}  // namespace eng
