/*
 * Checks how mouse events in window points and finger events in fractions become one pointer and a
 * touch count in InputState. With 640x360 points over 1280x720 pixels a point is two pixels wide,
 * and y is flipped, so pixel y is 720 - 2 * y. The tests send events by hand and read the state
 * straight back, ending a frame only where an earlier per-frame flag could blur the result.
 */
#include "engine/window/window_input.h"

#include <gtest/gtest.h>

#include "engine/input/input_state.h"

namespace {

using eng::InputState;
using eng::Vec3;
using eng::WindowInput;

// A 640x360 point window on a screen of twice the density: 1280x720 drawable pixels.
class Pointer : public ::testing::Test {
protected:
    void SetUp() override { w.set_sizes(640, 360, 1280, 720); }
    WindowInput w;
    InputState in;
};

TEST_F(Pointer, PositionsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        float x, y;
        Vec3 window_px, finger_px;  // as window points / as 0..1 finger coordinates
    };
    // Both conversions get the same x and y. In the last row 0.5 and 0.25 as points give 0.5 * 2 =
    // 1 and 720 - 0.5 = 719.5; as fractions they give 640 and 720 - 180 = 540. The middle row is
    // far outside 0..1 for a finger and shows that the result is not clamped.
    const Case cases[] = {
        {0, 0, {0, 720, 0}, {0, 720, 0}},
        {320, 180, {640, 360, 0}, {320 * 1280.0f, 720 - 180 * 720.0f, 0}},
        {0.5f, 0.25f, {1, 719.5f, 0}, {640, 540, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(w.from_window(c.x, c.y), c.window_px) << c.x << "," << c.y;
        EXPECT_EQ(w.from_finger(c.x, c.y), c.finger_px) << c.x << "," << c.y;
    }
}

TEST_F(Pointer, MouseIsOneTouchWhileHeld) {
    w.mouse_down(in, 100, 50);
    EXPECT_EQ(in.touch_count(), 1);
    EXPECT_TRUE(in.pointer_held());
    EXPECT_TRUE(in.pointer_pressed_this_frame());
    EXPECT_EQ(in.pointer_position(), Vec3(200, 620, 0));
    w.mouse_move(in, 110, 50);
    EXPECT_EQ(in.pointer_position(), Vec3(220, 620, 0));
    // The release carries a position of its own, and the pointer must end there: 120 * 2 = 240 and
    // 720 - 60 * 2 = 600.
    w.mouse_up(in, 120, 60);
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.pointer_held());
    EXPECT_TRUE(in.pointer_released_this_frame());
    EXPECT_EQ(in.pointer_position(), Vec3(240, 600, 0));
}

TEST_F(Pointer, FingersCountAndTheFirstDrivesThePointer) {
    // Finger 7 sets the pointer to 0.25 * 1280 = 320 and 720 - 0.5 * 720 = 360; finger 9 would
    // have put x at 960.
    w.finger_down(in, 7, 0.25f, 0.5f);
    w.finger_down(in, 9, 0.75f, 0.5f);
    EXPECT_EQ(in.touch_count(), 2);
    EXPECT_EQ(in.pointer_position(), Vec3(320, 360, 0));
    w.finger_move(in, 9, 0.9f, 0.1f);  // the second finger does not move the pointer
    EXPECT_EQ(in.pointer_position(), Vec3(320, 360, 0));
    w.finger_move(in, 7, 0.5f, 0.5f);
    EXPECT_EQ(in.pointer_position(), Vec3(640, 360, 0));
    // A new frame, so a release flag seen below can only come from the lifts that follow.
    in.end_frame();
    w.finger_up(in, 9, 0.9f, 0.1f);
    EXPECT_EQ(in.touch_count(), 1);
    EXPECT_TRUE(in.pointer_held());
    EXPECT_FALSE(in.pointer_released_this_frame());
    w.finger_up(in, 7, 0.5f, 0.5f);
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_TRUE(in.pointer_released_this_frame());
    w.finger_up(in, 7, 0.5f, 0.5f);  // a repeated lift changes nothing
    EXPECT_EQ(in.touch_count(), 0);
}

TEST_F(Pointer, LosingTheWindowMidTouchReleasesThePointer) {
    w.mouse_down(in, 10, 10);
    w.finger_down(in, 1, 0.5f, 0.5f);
    EXPECT_EQ(in.touch_count(), 2);
    // Mouse and finger were counted together as 2, and reset must drop both without waiting for
    // their own release events.
    w.reset(in);
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.pointer_held());
    w.mouse_up(in, 10, 10);  // the late release of the forgotten button is ignored
    EXPECT_EQ(in.touch_count(), 0);
}

}  // namespace
