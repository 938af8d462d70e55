// The phone's back key (Escape here) on the real course scene, in every state of a level.
#include <gtest/gtest.h>

#include <functional>

#include "camera/check_cam_path.h"
#include "engine/input/input_state.h"
#include "engine/scene/object.h"
#include "engine/scene/time_state.h"
#include "gameplay/ui_manager.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/param_name.h"

namespace {

struct Level {
    Level() : course({{"Instructions_Shown", 1}}) {
        if (!course.ok) throw std::runtime_error("the course scene did not load");
        course.frames(2);
        ui = &course.component<UI_Manager>();
        flight = &course.component<Check_Cam_Path>();
    }
    void back_key() {
        course.world().input().key_down("Escape");
        course.world().input().key_up("Escape");
        course.frames(1);
    }
    bool shown(const eng::Handle<eng::Object>& o) { return o.get() && o->active_in_hierarchy(); }
    void fly() {
        flight->Enable_Walkthrough();
        course.frames(2);
    }
    void play() {
        fly();
        flight->End_Walkthrough();
        course.simulate(2.5f);
    }
    CourseFixture course;
    UI_Manager* ui = nullptr;
    Check_Cam_Path* flight = nullptr;
};

struct BackKeyCase {
    const char* state;
    std::function<void(Level&)> reach;
    bool paused_after;   // the pause panel shows and time stands still
    bool playing_after;  // the in-game panel shows and time runs
    bool flight_after;   // the walkthrough is still flying
};

void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.state;
}

class BackKey : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(BackKey, DoesWhatTheStateOfTheLevelCallsFor) {
    const BackKeyCase& c = GetParam();
    Level level;
    c.reach(level);
    level.back_key();
    EXPECT_EQ(level.shown(level.ui->Panel_Pause), c.paused_after);
    EXPECT_EQ(level.shown(level.ui->Panel_In_Game_UI), c.playing_after);
    EXPECT_EQ(level.course.world().time().time_scale, c.paused_after ? 0.0f : 1.0f);
    EXPECT_EQ(level.shown(level.flight->Instantiated_Canvas), c.flight_after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackKey,
    ::testing::Values(
        // Behind the tap screen the flight has not begun: nothing happens.
        BackKeyCase{"waiting", [](Level&) {}, false, false, false},
        BackKeyCase{"waiting after a resume call", [](Level& l) { l.ui->On_Click_Resume(); }, false,
                    true, false},
        // The flight ends at once, and the same press does not pause the level that follows.
        BackKeyCase{"walkthrough", [](Level& l) { l.fly(); }, false, false, false},
        // A resume call during the flight shows the in-game panel early; the press still only
        // ends the flight (it used to pause as well, leaving the level paused behind the glide).
        BackKeyCase{"walkthrough after a resume call",
                    [](Level& l) {
                        l.fly();
                        l.ui->On_Click_Resume();
                    },
                    false, true, false},
        BackKeyCase{"intro glide",
                    [](Level& l) {
                        l.fly();
                        l.flight->End_Walkthrough();
                        l.course.simulate(0.5f);
                    },
                    false, false, false},
        BackKeyCase{"play", [](Level& l) { l.play(); }, true, false, false},
        BackKeyCase{"paused",
                    [](Level& l) {
                        l.play();
                        l.ui->On_Click_Pause();
                    },
                    false, true, false},
        // A result panel stays up with its replay behind it: the level is over, its buttons say
        // where to go next.
        BackKeyCase{"completed",
                    [](Level& l) {
                        l.play();
                        l.ui->Open_Panel_Level_Completed();
                    },
                    false, false, false},
        BackKeyCase{"failed",
                    [](Level& l) {
                        l.play();
                        l.ui->Open_Panel_Level_Failed();
                    },
                    false, false, false}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) {
        return kit::test_name(info.param.state);
    });

TEST(BackKey, EndingTheFlightLeadsIntoPlayThatTheNextPressPausesAndTheOneAfterResumes) {
    Level level;
    level.fly();
    level.back_key();
    level.course.simulate(2.5f);
    ASSERT_TRUE(level.shown(level.ui->Panel_In_Game_UI)) << "the intro glide did not end in play";
    EXPECT_FALSE(level.shown(level.ui->Panel_Pause));
    level.back_key();
    EXPECT_TRUE(level.shown(level.ui->Panel_Pause));
    level.back_key();
    EXPECT_FALSE(level.shown(level.ui->Panel_Pause));
    EXPECT_TRUE(level.shown(level.ui->Panel_Gizmos));
    EXPECT_EQ(level.course.world().time().time_scale, 1.0f);
}

}  // namespace
