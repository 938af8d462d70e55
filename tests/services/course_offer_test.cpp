// The video offer on the real course leaves the ball in sight: wherever a shot from the tee
// leaves it at rest, the prompt's card and the no-reward line are drawn clear of it.
#include <gtest/gtest.h>

#include <sstream>

#include "camera/check_cam_path.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_query.h"
#include "game_core/main_camera.h"
#include "gameplay/input_control.h"
#include "services/ad_test.h"
#include "tests/gameplay/course_fixture.h"

namespace {

TEST(CourseOffer, ThePromptAndTheNoRewardLineNeverCoverTheBall) {
    std::ostringstream faults;
    int rests = 0;
    for (int level : {1, 2, 7, 23}) {
        for (float yaw : {0.0f, 30.0f, -30.0f}) {
            CourseFixture course({{"Selected_Level", level}, {"Instructions_Shown", 1}});
            ASSERT_TRUE(course.ok);
            course.simulate(0.6f);
            course.component<Check_Cam_Path>().End_Walkthrough();
            course.simulate(2.5f);
            auto& control = course.component<Input_Control>();
            auto& offer = course.component<Ad_Test>();
            auto* pivot = control.Ball_Follower.get();
            pivot->transform().set_euler_angles({0, pivot->transform().euler_angles().y + yaw, 0});
            control.On_Shoot_Click();
            control.Image_Power->set_fill_amount(0.35f);
            control.On_Shoot_Click();
            auto* body = control.Ball->get_component<eng::RigidBody>();
            int f = 0;
            while (f < 60 * 15 && !(f > 30 && body->is_sleeping() && !control.Do_Check)) {
                course.frames(1);
                ++f;
            }
            if (control.IsCompleted || !body->is_sleeping()) continue;
            course.simulate(0.7f);  // the view's turn to the way on
            ++rests;
            offer.Show_Ad_Prompt();
            offer.No_Reward_Line->set_active(true);
            course.frames(1);
            eng::World& w = course.world();
            const auto* camera = main_camera::find_component<eng::Camera>(w);
            const eng::Vec3 s = camera->world_to_screen_point(control.Ball->transform().position());
            for (const char* name : {"Video_Prompt Card", "No_Reward_Line"}) {
                eng::Object* o = eng::find_interface_object(w, name);
                ASSERT_TRUE(o) << name;
                const auto r = eng::interface_screen_rect(w, *o);
                ASSERT_TRUE(r);
                // The ball's own radius on the screen, some 30 pixels, counts too.
                if (s.x > r->x - 30 && s.x < r->x_max() + 30 && s.y > r->y - 30 &&
                    s.y < r->y_max() + 30)
                    faults << "\n  level " << level << " aim +" << yaw << ": the ball at (" << s.x
                           << ", " << s.y << ") under " << name;
            }
        }
    }
    EXPECT_EQ(faults.str(), "");
    EXPECT_GE(rests, 8);
}

}  // namespace
