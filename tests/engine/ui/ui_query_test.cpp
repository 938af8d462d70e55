#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>

#include "ui_test_util.h"

namespace {

// Two "Restart" buttons, one on each result panel; only the open panel's counts.
TEST(UiQuery, FindsTheActiveInterfaceObjectAndItsScreenCentre) {
    ui_test::UiWorld ui(1280, 720);
    eng::Canvas& canvas = ui.canvas();
    eng::Object& failed = ui.widget("Panel_Level_Failed", canvas.object(), 0, 0, 1280, 720);
    eng::Object& completed = ui.widget("Panel_Level_Completed", canvas.object(), 0, 0, 1280, 720);
    eng::Object& r1 = ui.widget("Restart", failed, 100, 100, 200, 50);
    eng::Object& r2 = ui.widget("Restart", completed, 600, 300, 100, 40);
    ui.world().create_object("Restart");  // a scene object, not an interface one

    failed.set_active(false);
    EXPECT_EQ(eng::find_interface_object(ui.world(), "Restart"), &r2);
    auto c = eng::interface_screen_center(ui.world(), "Restart");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->x, 650, 1e-3f);
    EXPECT_NEAR(c->y, 320, 1e-3f);

    failed.set_active(true);
    completed.set_active(false);
    EXPECT_EQ(eng::find_interface_object(ui.world(), "Restart"), &r1);
    failed.set_active(false);
    EXPECT_EQ(eng::find_interface_object(ui.world(), "Restart"), nullptr);
    EXPECT_FALSE(eng::interface_screen_center(ui.world(), "Restart"));
    EXPECT_FALSE(eng::interface_screen_center(ui.world(), "No_Such_Button"));
}

// Of two active objects with one name, the topmost is the one a player would touch.
TEST(UiQuery, PrefersTheTopmostOfTwoActiveNamesakes) {
    ui_test::UiWorld ui;
    eng::Canvas& low = ui.canvas("Low");
    eng::Canvas& high = ui.canvas("High");
    high.sort_order = 2;
    eng::Object& top = ui.widget("Close", high.object(), 10, 10, 10, 10);
    ui.widget("Close", low.object(), 50, 50, 10, 10);
    EXPECT_EQ(eng::find_interface_object(ui.world(), "Close"), &top);
}

}  // namespace
