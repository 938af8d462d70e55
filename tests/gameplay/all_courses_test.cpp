#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "engine/spline/spline.h"
#include "gameplay/end_trigger.h"
#include "gameplay/input_control.h"
#include "gameplay/level_max_hits.h"
#include "gameplay/track_data.h"
#include "gameplay/ui_manager.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/emulation.h"

namespace {

class EveryCourse : public ::testing::TestWithParam<int> {};

// Each of the 50 levels sets up its own course: the ball rests on that course's tee (nothing
// under it missing, no fall), the hole and the walkthrough curve are there, and the level has
// shots to play.
TEST_P(EveryCourse, SetsUpPlayable) {
    MG_SWEEP_LEVEL(GetParam());
    const int level = GetParam();
    CourseFixture course({{"Selected_Level", level}});
    ASSERT_TRUE(course.ok);
    course.simulate(1.2f);
    eng::World& w = course.world();
    eng::Object* root = w.find("Track__" + std::to_string(level));
    ASSERT_TRUE(root) << "course " << level << " is not the active one";
    for (int other : {1, 2, 50}) {
        if (other != level) {
            EXPECT_EQ(w.find("Track__" + std::to_string(other)), nullptr);
        }
    }
    eng::Object& ball = course.object("Ball");
    eng::Object& tee = course.object("startposition");
    EXPECT_LT((ball.transform().position() - tee.transform().position()).length(), 0.01f);
    EXPECT_TRUE(ball.get_component<eng::RigidBody>()->is_sleeping());
    EXPECT_FALSE(course.logged("Fall Detector"));
    EXPECT_TRUE(w.find_first_component<End_Trigger>());
    auto* data = root->get_component<Track_Data>();
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->S.get());
    EXPECT_GE(data->S->control_nodes().size(), 2u);
    auto& ui = course.component<UI_Manager>();
    EXPECT_GE(ui.shots_left(), 3);
    EXPECT_EQ(ui.Selected_Level, level);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryCourse, ::testing::Range(1, 51));

// The shipped allowance list: one entry per level, rising with the level, and no level more than
// one shot stingier than the one before it (a player moving on should not feel the rules tighten).
TEST(Allowance, RisesWithTheLevelWithoutDropsOfMoreThanOne) {
    CourseFixture course;
    ASSERT_TRUE(course.ok);
    const std::vector<int>& hits = course.component<Level_Max_Hits>().levelHits;
    ASSERT_EQ(hits.size(), 50u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_GE(hits[i], 3) << "level " << i + 1;
        if (i > 0) {
            EXPECT_GE(hits[i], hits[i - 1] - 1) << "level " << i + 1 << " after " << hits[i - 1];
        }
    }
    auto mean = [&](size_t from) {
        float sum = 0;
        for (size_t i = from; i < from + 10; ++i) sum += float(hits[i]);
        return sum / 10;
    };
    for (size_t decade = 10; decade < 50; decade += 10)
        EXPECT_GT(mean(decade), mean(decade - 10))
            << "levels " << decade + 1 << " to " << decade + 10;
}

}  // namespace
