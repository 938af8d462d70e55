#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "render_test_util.h"

namespace {

// A trail on an object moved 0.1 units along +X each frame of 1/60 s.
class Trail : public ::testing::Test {
protected:
    void SetUp() override {
        object = &t.world().create_object("Pivot");
        trail = object->add_component<eng::TrailRenderer>();
        trail->time = 0.5f;
        trail->min_vertex_distance = 0.05f;
    }
    void move_frames(int n, float step = 0.1f) {
        for (int i = 0; i < n; ++i) {
            object->transform().translate({step, 0, 0});
            t.frames(1);
        }
    }
    render_test::TestWorld t;
    eng::Object* object = nullptr;
    eng::TrailRenderer* trail = nullptr;
};

TEST_F(Trail, PointsFollowTheHeadAndExpireAfterTheirTime) {
    move_frames(60);  // one second: only the last 0.5 s remain
    const auto& pts = trail->points();
    ASSERT_GE(pts.size(), 25u);
    EXPECT_LE(pts.size(), 32u);
    EXPECT_FLOAT_EQ(pts.back().position.x, object->transform().position().x);
    EXPECT_LE(t.world().time().time - pts.front().time, 0.5 + 1e-6);
    EXPECT_FLOAT_EQ(trail->age_fraction(pts.back()), 0.0f);
    EXPECT_GT(trail->age_fraction(pts.front()), 0.9f);
}

TEST_F(Trail, SlowMovementMovesTheHeadInsteadOfAddingPoints) {
    move_frames(3);
    move_frames(1, 0.01f);  // starts a new head
    size_t before = trail->points().size();
    move_frames(3, 0.01f);  // 0.04 from the last settled point: under min_vertex_distance
    EXPECT_EQ(trail->points().size(), before);
    EXPECT_FLOAT_EQ(trail->points().back().position.x, object->transform().position().x);
}

// A head that creeps for longer than the trail lasts outlives every point behind it; it then
// stands alone (the sanitizer build caught it reading the point before it, long gone).
TEST_F(Trail, AHeadCreepingPastTheTrailsTimeOutlivesThePointsBehindIt) {
    move_frames(2);
    move_frames(60, 0.0005f);  // one second, never min_vertex_distance from the last point
    const auto& pts = trail->points();
    ASSERT_FALSE(pts.empty());
    EXPECT_LE(pts.size(), 2u);
    EXPECT_FLOAT_EQ(pts.back().position.x, object->transform().position().x);
    move_frames(3);  // and it moves on as a trail again
    EXPECT_GE(trail->points().size(), 3u);
}

TEST_F(Trail, StoppingEmissionLetsTheTrailFadeAndDisablingForgetsIt) {
    move_frames(10);
    trail->emitting = false;
    move_frames(10);
    EXPECT_FALSE(trail->points().empty());  // old points live out their time
    EXPECT_LT(trail->points().back().position.x, object->transform().position().x - 0.5f);
    t.frames(40);
    EXPECT_TRUE(trail->points().empty());

    trail->emitting = true;
    move_frames(10);
    trail->set_enabled(false);
    EXPECT_TRUE(trail->points().empty());
    trail->set_enabled(true);
    move_frames(1);
    EXPECT_EQ(trail->points().size(), 1u);  // no streak back to where it was switched off
}

TEST_F(Trail, PausedTimeFreezesTheTrail) {
    move_frames(10);
    size_t before = trail->points().size();
    t.world().time().time_scale = 0;
    t.frames(120);
    EXPECT_EQ(trail->points().size(), before);
}

}  // namespace
