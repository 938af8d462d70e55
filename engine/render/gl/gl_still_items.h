#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/math/mat4.h"

namespace eng {

class Mesh;
class MeshRenderer;
struct DrawItem;

// Tells the draw items that stand still from those that move, for work that is done once for
// still geometry and kept (the shadow casters' kept map, the static batches). An item counts as
// still from the frame it is first seen (a course just loaded is still at once); one whose model
// matrix changes counts as moving from that frame until it has kept still for kSettleFrames (a
// ball that stops, a door that closes), so a slow mover does not undo the kept work on every
// frame it twitches. One tracker follows one set of items (what one user is given each frame).
class GlStillItems {
public:
    static constexpr uint64_t kSettleFrames = 30;

    // Whether `item` is still at `frame`; call once a frame for each item of the set, with the
    // frame counting up by one. An item missed for a frame, or whose renderer now shows another
    // mesh (a renderer freed and another made at its address), is seen for the first time again.
    bool still(const DrawItem& item, uint64_t frame);
    // Forgets items gone for a while, so the table does not grow with every object destroyed.
    // Call once a frame; it does its work one frame in 300.
    void forget_gone(uint64_t frame);

    // Signatures of kept work: start from kSignatureSeed and mix in what the work depends on.
    // FNV-1a over raw bytes: only equality matters, and a false match needs a 64-bit collision.
    static constexpr uint64_t kSignatureSeed = 14695981039346656037ull;
    static void mix(uint64_t& h, const void* data, size_t size);
    // Mixes in what drawing `item` depends on besides its material: the renderer and sub-mesh,
    // the mesh's identity, revision and shape (a mesh freed and another made at its address must
    // not pass for it) and the model matrix.
    static void mix_item(uint64_t& h, const DrawItem& item);

private:
    struct State {
        Mat4 model;
        std::weak_ptr<const Mesh> mesh;
        uint64_t moved_frame = 0;
        uint64_t seen_frame = 0;
    };
    std::map<std::pair<const MeshRenderer*, uint32_t>, State> states_;
};

}  // namespace eng
