/*
 * Checks when an item that has just moved counts as still again. Each case uses a fresh
 * GlStillItems, sees the item once, moves it on frame 2, applies its own change and asks once
 * more. The frame counter is shared by reference, so a change can skip a frame or use some up.
 */
#include "engine/render/gl/gl_still_items.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"

namespace {

using eng::DrawItem;
using eng::GlStillItems;

// An item moved on frame 2, then `change` done to it before frame 3: is it still on frame 3?
TEST(GlStillItems, AMovedItemIsStillAgainOnlyWhenSeenAfreshOrSettled) {
    struct Case {
        const char* what;
        void (*change)(GlStillItems&, DrawItem&, uint64_t& frame);
        bool still;
    };
    const Case cases[] = {
        {"kept still one frame", [](GlStillItems&, DrawItem&, uint64_t&) {}, false},
        {"moved on", [](GlStillItems&, DrawItem& i, uint64_t&) { i.model.m[12] += 1; }, false},
        {"missed a frame (gone and back)", [](GlStillItems&, DrawItem&, uint64_t& f) { ++f; },
         true},
        // A renderer freed and another made at its address, showing another mesh.
        {"another mesh",
         [](GlStillItems&, DrawItem& i, uint64_t&) { i.mesh = std::make_shared<eng::Mesh>(); },
         true},
        {"kept still one frame short of settling",
         [](GlStillItems& s, DrawItem& i, uint64_t& f) {
             // Starting at 2 makes kSettleFrames - 2 calls, so the final check is unmoved look
             // number kSettleFrames - 1, one too few. Passing f++ leaves no gap between frames,
             // which would count as seen afresh.
             for (uint64_t n = 2; n < GlStillItems::kSettleFrames; ++n) s.still(i, f++);
         },
         false},
        {"settled",
         [](GlStillItems& s, DrawItem& i, uint64_t& f) {
             for (uint64_t n = 1; n < GlStillItems::kSettleFrames; ++n) s.still(i, f++);
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GlStillItems items;
        DrawItem item;
        // No renderer lives at this made-up address, so still() must not read through the pointer.
        item.renderer = reinterpret_cast<const eng::MeshRenderer*>(0x10);
        item.mesh = std::make_shared<eng::Mesh>();
        uint64_t frame = 1;
        EXPECT_TRUE(items.still(item, frame++)) << "new items are still at once";
        item.model.m[12] = 2;
        EXPECT_FALSE(items.still(item, frame++));
        k.change(items, item, frame);
        EXPECT_EQ(items.still(item, frame), k.still);
    }
}

}  // namespace
