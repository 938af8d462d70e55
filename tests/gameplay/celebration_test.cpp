// The hole celebrates on the real first course: a first-shot hole flings the confetti up from
// the ball and shows "Hole in one!", a later shot's hole only the confetti, and the pieces are
// gone once their time is up. A wall knocks as loud as the ball hits it, the turf not at all.
#include <gtest/gtest.h>

#include "camera/check_cam_path.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "gameplay/bounce_sound.h"
#include "gameplay/hole_celebration.h"
#include "gameplay/input_control.h"
#include "tests/gameplay/course_fixture.h"

namespace {

struct Level1 {
    Level1() {
        if (!course.ok) throw std::runtime_error("the course scene did not load");
        course.simulate(0.6f);
        course.component<Check_Cam_Path>().End_Walkthrough();
        course.simulate(2.5f);
        control = &course.component<Input_Control>();
        party = &course.component<Hole_Celebration>();
        knock = control->Ball->get_component<Bounce_Sound>();
        if (!knock) throw std::runtime_error("the ball has no Bounce_Sound");
    }
    void shoot(float yaw, float fill) {
        control->Ball_Follower->transform().set_euler_angles({0, yaw, 0});
        control->On_Shoot_Click();
        control->Image_Power->set_fill_amount(fill);
        control->On_Shoot_Click();
    }
    int pieces_shown() {
        int n = 0;
        for (eng::Transform* t : party->object().transform().children())
            n += t->object().name() == "Confetti" && t->object().active_self();
        return n;
    }
    CourseFixture course{{{"Selected_Level", 1}, {"Instructions_Shown", 1}}};
    Input_Control* control = nullptr;
    Hole_Celebration* party = nullptr;
    Bounce_Sound* knock = nullptr;
};

TEST(Celebration, AHoleInOneBurstsConfettiAndSaysSo) {
    for (bool first_shot : {true, false}) {
        SCOPED_TRACE(first_shot ? "first shot" : "second shot");
        Level1 l;
        EXPECT_EQ(l.pieces_shown(), 0);
        EXPECT_FALSE(l.party->Label->active_self());
        if (!first_shot) l.control->Required_hits = 1;  // as if a shot had been played before
        l.shoot(0.0f, 0.66f);                           // up the ramp and into the cup
        for (int f = 0; f < 60 * 10 && !l.control->IsCompleted; ++f) l.course.frames(1);
        ASSERT_TRUE(l.control->IsCompleted);
        l.course.frames(2);
        EXPECT_EQ(l.pieces_shown(), l.party->Count);
        EXPECT_EQ(l.party->Label->active_self(), first_shot);
        EXPECT_EQ(l.party->Label->active_in_hierarchy(), first_shot)
            << "the label shows over the completed panel";
        // Flung up from the ball: a moment later the pieces are above the hole.
        const float hole = l.control->Ball->transform().position().y;
        l.course.simulate(0.3f);
        int above = 0;
        for (eng::Transform* t : l.party->object().transform().children())
            above += t->object().active_self() && t->position().y > hole + 0.15f;
        EXPECT_GT(above, l.party->Count / 2);
        l.course.simulate(l.party->Life);
        EXPECT_EQ(l.pieces_shown(), 0) << "the confetti is gone once its time is up";
    }
}

TEST(Celebration, TheWallKnocksAsLoudAsItIsHit) {
    const Bounce_Sound defaults;
    EXPECT_EQ(defaults.volume_for(0.0f), 0.0f);
    EXPECT_EQ(defaults.volume_for(defaults.Min_Speed * 0.9f), 0.0f);
    EXPECT_FLOAT_EQ(defaults.volume_for(defaults.Min_Speed), defaults.Min_Volume);
    EXPECT_FLOAT_EQ(defaults.volume_for(defaults.Full_Speed), 1.0f);
    EXPECT_FLOAT_EQ(defaults.volume_for(defaults.Full_Speed * 3), 1.0f);

    auto first_knock = [](float fill) {
        Level1 l;
        l.shoot(90.0f, fill);  // straight at the side wall
        for (int f = 0; f < 60 * 3 && l.knock->Knocks == 0; ++f) l.course.frames(1);
        return l.knock->Knocks > 0 ? l.knock->Last_Volume : 0.0f;
    };
    const float soft = first_knock(0.3f), hard = first_knock(0.6f);
    EXPECT_GT(soft, 0.0f) << "a soft shot into the wall makes no sound";
    EXPECT_GT(hard, soft + 0.2f);

    // Rolling along the turf, no knock.
    Level1 l;
    l.shoot(0.0f, 0.3f);
    l.course.simulate(1.0f);
    EXPECT_EQ(l.knock->Knocks, 0);
}

}  // namespace
