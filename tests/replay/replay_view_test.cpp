// The replay a player can see, on the real course: a recording that holds a wait of several
// seconds before the closing shot starts each pass of its loop at that shot, the replay camera
// keeps the ball in the view in every frame of a pass, and the result card is never over it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "camera/check_cam_path.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_query.h"
#include "game_core/main_camera.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"
#include "replay/replay_system.h"
#include "tests/gameplay/course_fixture.h"

namespace {

using Status = Replay_System::Replay_Status;

constexpr float kWait = 4.0f;  // seconds the ball sits recorded before the closing shot

TEST(ReplayView, StartsAtTheClosingShotAndKeepsTheBallInViewAndClearOfTheCard) {
    CourseFixture course({{"Selected_Level", 1}, {"Instructions_Shown", 1}});
    ASSERT_TRUE(course.ok);
    course.simulate(0.6f);
    course.component<Check_Cam_Path>().End_Walkthrough();
    course.simulate(2.5f);
    auto& control = course.component<Input_Control>();
    auto* replay = main_camera::find_component<Replay_System>(course.world());
    ASSERT_TRUE(replay);
    eng::Object* pivot = control.Ball_Follower.get();
    ASSERT_TRUE(control.Ball->get_component<eng::RigidBody>()->is_sleeping());
    // As the rest check does once the ball has passed the replay trigger: the recording starts
    // with the ball at rest, and goes on while the player takes their time.
    replay->Start_Recording_Replay();
    course.simulate(kWait);
    const eng::Vec3 tee = pivot->transform().position();
    control.On_Shoot_Click();
    control.Image_Power->set_fill_amount(0.66f);  // up the ramp and into the cup
    control.On_Shoot_Click();
    for (int f = 0; f < 60 * 10 && !control.IsCompleted; ++f) course.frames(1);
    ASSERT_TRUE(control.IsCompleted) << "the closing shot missed the hole";

    // The first pass: from its snap to the first sample to its last step.
    for (int f = 0; f < 60 * 6 && replay->replayStatus != Status::ReadyToPlay; ++f)
        course.frames(1);
    ASSERT_EQ(replay->replayStatus, Status::ReadyToPlay);
    EXPECT_GE(replay->Start_Index, int(kWait * replay->Frame_Rate) - 2)
        << "the loop starts in the wait before the shot";
    EXPECT_EQ(replay->Current_Index, replay->Start_Index);
    EXPECT_LT((replay->Cam_Pos[size_t(replay->Start_Index)] - tee).length(), 0.01f)
        << "the first replayed sample is not where the closing shot started";
    EXPECT_GT((replay->Cam_Pos[size_t(replay->Start_Index) + 2] - tee).length(), 0.002f)
        << "the first samples after the start do not move: the pass starts in a wait";
    course.frames(1);
    EXPECT_LT((pivot->transform().position() - tee).length(), 0.01f);

    eng::World& w = course.world();
    eng::Object* card = eng::find_interface_object(w, "Panel_Level_Completed Card");
    ASSERT_TRUE(card);
    const auto* camera = main_camera::find_component<eng::Camera>(w);
    const auto& in = w.input();
    std::ostringstream faults;
    int frames = 0;
    bool played = false;
    while (frames < 60 * 20) {
        course.frames(1);
        ++frames;
        played = played || replay->replayStatus == Status::Playing;
        if (played && replay->replayStatus == Status::ReadyToPlay) break;  // the next pass
        const eng::Vec3 s = camera->world_to_screen_point(control.Ball->transform().position());
        const auto rect = eng::interface_screen_rect(w, *card);
        ASSERT_TRUE(rect);
        const bool in_view = s.z > 0 && s.x >= 0 && s.x <= float(in.screen_width()) && s.y >= 0 &&
                             s.y <= float(in.screen_height());
        const bool under_card =
            s.x >= rect->x && s.x <= rect->x_max() && s.y >= rect->y && s.y <= rect->y_max();
        if (!in_view || under_card)
            faults << "\n  frame " << frames << " (sample " << replay->Current_Index
                   << "): the ball at (" << s.x << ", " << s.y << ")"
                   << (in_view ? " under the card" : " out of the view");
    }
    EXPECT_TRUE(played);
    EXPECT_LT(frames, 60 * 20) << "the pass never ended";
    EXPECT_EQ(faults.str(), "");
}

// The start of the closing shot within a recording, as a table: waits, earlier shots, a ball
// that only slows for a moment and the ball still in the cup at the end. "w" is a wait as long
// as a rest (six still samples), "m" a sample a metre on, "s" one that barely moved.
TEST(ReplayView, ClosingShotStartTable) {
    auto samples = [](const std::string& steps) {
        std::vector<eng::Vec3> out{eng::Vec3{}};
        for (char c : steps) {
            const int n = c == 'w' ? Replay_System::kRestSamples : 1;
            for (int k = 0; k < n; ++k)
                out.push_back(out.back() + eng::Vec3{0, 0,
                                                     c == 'm'   ? 1.0f
                                                     : c == 's' ? 0.001f
                                                                : 0});
        }
        return out;
    };
    struct Case {
        const char* steps;
        int start;
    };
    const int w = Replay_System::kRestSamples;
    const Case cases[] = {
        {"", 0},                // one sample
        {"mmm", 0},             // moving from the first sample
        {"w", 0},               // never moving
        {"wmm", w},             // a wait, then the shot: its last still sample
        {"wmmww", w},           // the ball still in the cup after the shot
        {"wmmwmm", 2 * w + 2},  // two shots: the closing one
        {"wmsmsm", w},          // slowing for a moment is no rest
        {"mwsmm", 1 + w + 1},   // a drift under the still distance is still
    };
    for (const Case& c : cases) {
        const auto p = samples(c.steps);
        EXPECT_EQ(Replay_System::closing_shot_start(p, int(p.size())), c.start) << c.steps;
    }
}

}  // namespace
