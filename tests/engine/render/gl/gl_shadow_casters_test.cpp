/*
 * Drives the shadow caster sorter by hand, with draw items and frame numbers made up here, so no
 * GL context or scene is needed. Each update takes the whole caster list, the light matrix and a
 * frame number. The tests then read which items count as still or moving, and whether the
 * signature of the still ones changed. The first test follows one caster through many frames; the
 * second compares two updates with one change between them.
 */
#include "engine/render/gl/gl_shadow_casters.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"

namespace {

using eng::DrawItem;
using eng::GlShadowCasters;
using eng::Mat4;

struct Fixture {
    std::shared_ptr<const eng::Mesh> mesh = std::make_shared<eng::Mesh>();
    DrawItem still, mover;
    Fixture() {
        still.mesh = mover.mesh = mesh;
        // Made-up addresses with no object behind them: they only give the two items different
        // renderers, so nothing may read through them.
        still.renderer = reinterpret_cast<const eng::MeshRenderer*>(0x10);
        mover.renderer = reinterpret_cast<const eng::MeshRenderer*>(0x20);
    }
};

Mat4 at(float x) {
    return Mat4::trs({x, 0, 0}, eng::Quat(), eng::Vec3::one());
}

TEST(GlShadowCasters, AMoverStaysMovingUntilItSettlesAndOnlyStillOnesSign) {
    Fixture f;
    GlShadowCasters c;
    const Mat4 light;
    uint64_t frame = 1;
    c.update({&f.still, &f.mover}, light, frame++);
    EXPECT_EQ(c.still().size(), 2u);  // new casters count as still
    const uint64_t both_still = c.still_signature();
    // Frames 2 to 6: the matrix differs from the previous update each time, so the mover is listed
    // as moving from its first step.
    for (int i = 1; i <= 5; ++i) {
        f.mover.model = at(float(i));
        c.update({&f.still, &f.mover}, light, frame++);
        ASSERT_EQ(c.moving().size(), 1u);
        EXPECT_EQ(c.moving()[0], &f.mover);
    }
    // Taken while the mover is out of the still set, so it differs from both_still, yet must
    // survive one more step to x = 6.
    const uint64_t while_moving = c.still_signature();
    f.mover.model = at(6);
    c.update({&f.still, &f.mover}, light, frame++);
    EXPECT_EQ(c.still_signature(), while_moving) << "a mover moving on changes nothing kept";
    EXPECT_NE(while_moving, both_still);
    // Kept still for the settling frames: it joins the still ones again.
    for (uint64_t i = 0; i < GlShadowCasters::kSettleFrames; ++i)
        c.update({&f.still, &f.mover}, light, frame++);
    EXPECT_TRUE(c.moving().empty());
    EXPECT_EQ(c.still().size(), 2u);
}

TEST(GlShadowCasters, TheSignatureChangesWithWhatTheKeptMapShows) {
    struct Case {
        const char* what;
        void (*change)(Fixture&, Mat4& light, std::vector<const DrawItem*>& list);
        bool changes;
    };
    const Case cases[] = {
        {"nothing", [](Fixture&, Mat4&, std::vector<const DrawItem*>&) {}, false},
        {"another light view", [](Fixture&, Mat4& l, std::vector<const DrawItem*>&) { l = at(1); },
         true},
        {"a caster leaves",
         [](Fixture&, Mat4&, std::vector<const DrawItem*>& list) { list.pop_back(); }, true},
        {"the mesh is edited",
         [](Fixture& f, Mat4&, std::vector<const DrawItem*>&) {
             // The mesh was created non-const, so casting const away here is well defined. Both
             // items share it.
             std::const_pointer_cast<eng::Mesh>(f.mesh)->revision++;
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Fixture f;
        GlShadowCasters c;
        Mat4 light;
        std::vector<const DrawItem*> list{&f.still, &f.mover};
        c.update(list, light, 1);
        const uint64_t before = c.still_signature();
        // The light and the list go in by reference, so the change reaches the second update.
        k.change(f, light, list);
        c.update(list, light, 2);
        EXPECT_EQ(c.still_signature() != before, k.changes);
    }
}

}  // namespace
