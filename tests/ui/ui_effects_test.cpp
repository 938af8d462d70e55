/*
 * Runs small UI components through simulated frames and checks what they leave behind: text
 * colour, object scale, active flags, a saved integer and a spawned label. Fields are set before
 * the first frame runs, because the components act on them from then on. Tests that need a world
 * build a fresh one, so settings saved by one case cannot leak into the next. Frames are counted
 * at 60 per second, which is how frame counts below turn into seconds.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "tests/kit/test_world.h"
#include "ui/blink_text.h"
#include "ui/button_blink.h"
#include "ui/instructions_manager.h"
#include "ui/show_fps.h"
#include "tests/kit/param_name.h"

namespace {

// Dir 0 is the rise towards Max_Col and Dir 1 the fall towards Min_Col. With alpha running from
// 0.2 to 1.0, a turn has to happen within 0.05 of an end without reaching it: at 0.95 or more
// going up, at 0.25 or less going down.
TEST(BlinkText, TurnsByAlphaWithAMarginAtBothEnds) {
    kit::TestWorld t;
    eng::Object& o = t.world().create_object("Tap Label");
    auto* text = o.add_component<eng::Text>();
    auto* blink = o.add_component<Blink_Text>();
    blink->Min_Col = {1, 1, 1, 0.2f};
    blink->Max_Col = {1, 1, 1, 1.0f};
    blink->Col_Blank = {1, 1, 1, 0.5f};
    blink->Speed = 3.0f;
    blink->Start_On_Start = true;
    t.frames(1);
    EXPECT_TRUE(blink->enabled());
    float highest = 0, lowest_after = 1;
    bool turned_down = false, turned_up = false;
    for (int i = 0; i < 600; ++i) {
        // Read before the frame, so that a change of direction shows up in the same frame as the
        // alpha that caused it.
        int dir = blink->Dir;
        t.frames(1);
        float a = text->color.a;
        if (dir == 0 && blink->Dir == 1) {
            turned_down = true;
            EXPECT_GE(a, 0.95f);
        }
        if (dir == 1 && blink->Dir == 0) {
            turned_up = true;
            EXPECT_LE(a, 0.25f);
        }
        highest = std::max(highest, a);
        // Tracked only after the first downward turn: blinking starts at Min_Col, whose alpha of
        // exactly 0.2 would fail the strict comparison below.
        if (turned_down) lowest_after = std::min(lowest_after, a);
    }
    // The bounds inside the loop are checked only when a turn happens, so without this a blink
    // that never turned would pass them.
    EXPECT_TRUE(turned_down && turned_up);
    EXPECT_LT(highest, 1.0f);      // it turns before reaching the far end
    EXPECT_GT(lowest_after, 0.2f);
    blink->Stop_Blink();
    EXPECT_FALSE(blink->enabled());
    EXPECT_EQ(text->color, blink->Col_Blank);
}

// Start_On_Start is left at its default here, so the component disables itself and rests on
// Col_Blank. Start_Blink writes Min_Col at once; no frame runs between the call and the check.
TEST(BlinkText, OffUntilStartedShowsTheRestingColour) {
    kit::TestWorld t;
    eng::Object& o = t.world().create_object("Label");
    auto* text = o.add_component<eng::Text>();
    auto* blink = o.add_component<Blink_Text>();
    blink->Col_Blank = {0.1f, 0.2f, 0.3f, 1};
    blink->Min_Col = {1, 0, 0, 0.2f};
    t.frames(10);
    EXPECT_FALSE(blink->enabled());
    EXPECT_EQ(text->color, blink->Col_Blank);
    blink->Start_Blink();
    EXPECT_EQ(text->color, blink->Min_Col);
}

struct PulseCase {
    float max_scale;
    float expect_after_half_interval;  // the first target is the enlarged size
};

std::string case_name(const PulseCase& c) {
    std::ostringstream s;
    s << "max scale " << c.max_scale;
    return s.str();
}
// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const PulseCase& c, std::ostream* os) { *os << case_name(c); }

class ButtonBlinkPulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(ButtonBlinkPulse, FlipsBetweenNormalAndEnlarged) {
    kit::TestWorld t;
    eng::Object& o = t.world().create_object("Shoot");
    auto* pulse = o.add_component<Button_Blink>();
    pulse->Max_Scale = GetParam().max_scale;
    pulse->Interval = 0.5f;
    pulse->Speed = 20.0f;
    // Stops just short of the first flip. The high Speed lets the easing settle within the 0.01
    // tolerance by then. The next step ends at 0.95 s, again just before the flip due at 1.0 s.
    t.simulate(0.45f);
    EXPECT_NEAR(o.transform().local_scale().x, GetParam().expect_after_half_interval, 0.01f);
    t.simulate(0.5f);  // the first flip, at 0.5 s, turns back to normal size
    EXPECT_NEAR(o.transform().local_scale().x, 1.0f, 0.01f);
    t.world().time().time_scale = 0.0f;  // paused: no flips, no easing
    // The simulated second that follows would cross the 1.0 s flip if scaled time were running,
    // hence the exact comparison.
    eng::Vec3 held = o.transform().local_scale();
    t.simulate(1.0f);
    EXPECT_EQ(o.transform().local_scale(), held);
}

// With a maximum of 1.0 both targets are the same size, so the pulse must leave the scale
// unchanged.
INSTANTIATE_TEST_SUITE_P(Table, ButtonBlinkPulse, ::testing::Values(PulseCase{1.2f, 1.2f}, PulseCase{1.0f, 1.0f}),
                         kit::named_by<PulseCase>(&case_name));

TEST(InstructionsManager, OnceClosedTheHintNeverReturns) {
    kit::TestWorld t;
    eng::Object& hint = t.world().create_object("Canvas_Instruction");
    eng::Object& bar = t.world().create_object("Hint Power Bar");
    hint.add_component<Instructions_Manager>()->PowerBar = &bar;
    t.frames(1);
    EXPECT_TRUE(hint.active_self());
    // Closing hides the hint and its power bar and saves the flag that the second half of the test
    // relies on.
    hint.get_component<Instructions_Manager>()->Hide_Instruction();
    EXPECT_FALSE(hint.active_self());
    EXPECT_FALSE(bar.active_self());
    EXPECT_EQ(t.saved_int("Instructions_Shown", 0), 1);

    // The next level's hint removes itself at once.
    eng::Object& next = t.world().create_object("Canvas_Instruction 2");
    eng::Object& next_bar = t.world().create_object("Hint Power Bar 2");
    t.world().begin_batch();
    next.add_component<Instructions_Manager>()->PowerBar = &next_bar;
    // The object is destroyed by the end of the batch, without a frame being run, so its reference
    // must not be used afterwards; the handle can still report that. PowerBar is set inside the
    // batch for the same reason.
    eng::Handle<eng::Object> next_handle(&next);
    t.world().end_batch();
    EXPECT_FALSE(next_handle.alive());
    EXPECT_FALSE(next_bar.active_self());
}

// The milliseconds are 1000 divided by the rate: 1000 / 25 = 40.0, and 1000 / 60 = 16.67, rounded
// to 16.7.
TEST(ShowFps, LabelFormat) {
    EXPECT_EQ(ShowFps::label(25.0f), "40.0ms 25.00FPS");
    EXPECT_EQ(ShowFps::label(60.0f), "16.7ms 60.00FPS");
}

TEST(ShowFps, NothingInTheFirstIntervalThenOneRefreshPerInterval) {
    kit::TestWorld t;
    auto* fps = t.world().create_object("Stats").add_component<ShowFps>();
    t.frames(30);  // half a second at 60 frames per second
    EXPECT_EQ(t.world().find("FPS Display"), nullptr);
    t.frames(40);
    ASSERT_TRUE(fps->gui.get());
    // The first count also holds the frame the counting started in.
    EXPECT_EQ(fps->gui->text, ShowFps::label(61.0f));
    // Real time, not scaled time: a paused game still refreshes.
    t.world().time().time_scale = 0.0f;
    // Cleared so that the check proves a new refresh rather than text left from the first one. The
    // 61 frames span a whole one-second interval wherever the current one stands.
    fps->gui->text = "";
    t.frames(61);
    EXPECT_EQ(fps->gui->text, ShowFps::label(60.0f));
    fps->set_enabled(false);
    EXPECT_EQ(t.world().find("FPS Display"), nullptr);
}

// Following the setting: shown exactly while "Show_Fps" is 1, and gone again within a refresh
// after it is switched off.
TEST(ShowFps, FollowsTheSettingWhenToldTo) {
    struct Case {
        const char* stored;  // nullptr: never written
        int value;
        bool shown;
    };
    // Only the value 1 turns the display on: a missing key and 5 both count as off.
    const Case cases[] = {
        {nullptr, 0, false}, {"Show_Fps", 0, false}, {"Show_Fps", 1, true}, {"Show_Fps", 5, false}};
    for (const Case& c : cases) {
        kit::TestWorld t;
        if (c.stored) t.world().settings().set_int(c.stored, c.value);
        auto* fps = t.world().create_object("Stats").add_component<ShowFps>();
        fps->Follow_Setting = true;
        t.frames(70);
        EXPECT_EQ(t.world().find("FPS Display") != nullptr, c.shown) << c.value;
        // Hidden cases have no label to read, so they end here.
        if (!c.shown) continue;
        EXPECT_EQ(fps->gui->text, ShowFps::label(61.0f));
        t.world().settings().set_int("Show_Fps", 0);
        t.frames(61);
        EXPECT_EQ(t.world().find("FPS Display"), nullptr);
    }
}

}  // namespace
