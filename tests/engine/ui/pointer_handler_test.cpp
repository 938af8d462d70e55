#include "engine/ui/pointer_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_test_util.h"

namespace {

using Lines = std::vector<std::string>;

// The direction handle of shot control: drag moves it, release puts it back; the recorder
// stands in for the component the handle drives.
class PointerHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Object& target = ui.world().create_object("Cam_UI");
        target.add_component<ui_test::Recorder>();
        eng::Canvas& canvas = ui.canvas();
        panel = &ui.widget("Panel_Gizmos", canvas.object(), 0, 0, 1280, 720);
        panel->get_component<eng::Image>()->raycast_target = false;
        handle = &ui.widget("Handle", *panel, 100, 100, 100, 100);
        ui.widget("Knob", *handle, 25, 25, 50, 50);  // a child graphic: presses on it count too
        auto* h = handle->add_component<eng::PointerHandler>();
        h->drag_target = h->release_target = h->click_target = &target;
        h->drag_component = h->release_component = h->click_component = "Recorder";
        h->drag_operation = "Poke";
        h->release_operation = "Say";
        h->release_arguments = {"released"};
        h->click_operation = "Add";
        h->click_arguments = {"1"};
        ui.take();
    }
    ui_test::UiWorld ui;
    eng::Object* panel = nullptr;
    eng::Object* handle = nullptr;
};

TEST_F(PointerHandlerTest, DragsEachFrameThePointerMovesThenReleases) {
    ui.press(150, 150);
    EXPECT_TRUE(ui.take().empty());  // a press alone is not a drag
    ui.move(160, 150);
    ui.move(170, 155);
    ui.frame();         // held still: no drag
    ui.move(900, 600);  // far outside the handle: still the same drag
    EXPECT_EQ(ui.take(), (Lines{"Cam_UI Poke", "Cam_UI Poke", "Cam_UI Poke"}));
    ui.release();
    EXPECT_EQ(ui.take(), Lines{"Cam_UI Say released"});  // away from the handle: no click
}

TEST_F(PointerHandlerTest, APressOnAChildGraphicReachesTheHandlerAndClicks) {
    ui.press(150, 150);  // on Knob
    ui.release();
    EXPECT_EQ(ui.take(), (Lines{"Cam_UI Say released", "Cam_UI Add 1"}));
    ui.tap(500, 500);  // on nothing that takes pointer events
    EXPECT_TRUE(ui.take().empty());
}

// The level ends mid-drag and its panel is hidden: no more drags, but the release still comes,
// so the handle is not left held.
TEST_F(PointerHandlerTest, HidingTheHandleMidDragStillDeliversTheRelease) {
    ui.press(150, 150);
    ui.move(160, 150);
    panel->set_active(false);
    ui.move(170, 150);
    ui.release();
    EXPECT_EQ(ui.take(), (Lines{"Cam_UI Poke", "Cam_UI Say released"}));
}

TEST_F(PointerHandlerTest, ADisabledHandlerGetsNothing) {
    handle->get_component<eng::PointerHandler>()->set_enabled(false);
    ui.press(150, 150);
    ui.move(160, 150);
    ui.release();
    EXPECT_TRUE(ui.take().empty());
}

}  // namespace
