#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "ui_test_util.h"

namespace {

using eng::Vec3;

// Overlapping widgets on two canvases (pixels from the bottom-left, 1280x720 screen):
//   Back (0..400 x 0..400)
//     Child (100..300 x 100..300)
//   Front (200..500 x 200..500), a later sibling of Back
//   Hidden (0..100 x 0..100), inactive, above everything else in its canvas
//   Glass (350..450 x 50..150), not a raycast target
//   Label (600..700 x 0..100), a Text only
//   Overlay canvas (sort order 1, created first): Top (450..550 x 450..550)
class HitTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Canvas& overlay = ui.canvas("Overlay");
        overlay.sort_order = 1;
        ui.widget("Top", overlay.object(), 450, 450, 100, 100);
        eng::Canvas& main = ui.canvas("Main");
        eng::Object& back = ui.widget("Back", main.object(), 0, 0, 400, 400);
        ui.widget("Child", back, 100, 100, 200, 200);
        ui.widget("Front", main.object(), 200, 200, 300, 300);
        ui.widget("Hidden", main.object(), 0, 0, 100, 100).set_active(false);
        ui.widget("Glass", main.object(), 350, 50, 100, 100)
            .get_component<eng::Image>()
            ->raycast_target = false;
        eng::Object& label = ui.widget("Label", main.object(), 600, 0, 100, 100);
        ui.world().destroy_immediate(*label.get_component<eng::Image>());
        label.add_component<eng::Text>()->text = "Shots";
    }
    std::string hit_at(float x, float y) {
        auto items = eng::ui_draw_list(ui.world());
        const eng::UiDrawItem* hit = eng::ui_hit_test(items, {x, y, 0});
        return hit ? hit->object->name() : "-";
    }
    ui_test::UiWorld ui;
};

TEST_F(HitTest, TakesTheTopmostActiveRaycastWidget) {
    struct Case {
        float x, y;
        const char* expected;
    } cases[] = {
        {50, 50, "Back"},     // Hidden lies on top here but is inactive
        {150, 150, "Child"},  // a child draws over its parent
        {250, 250, "Front"},  // a later sibling draws over the earlier one and its children
        {390, 100, "Back"},   // Glass is drawn here but lets the pointer through
        {500, 500, "Top"},    // the canvas with the higher sort order is on top
        {650, 50, "Label"},   // a text label is a raycast target by default
        {800, 600, "-"},      // nothing there
        {400, 10, "-"},       // the max edge belongs to the next pixel, not to Back
    };
    for (const auto& c : cases) EXPECT_EQ(hit_at(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST_F(HitTest, DrawOrderIsHierarchyOrderWithParentsFirst) {
    std::string order;
    for (const auto& item : eng::ui_draw_list(ui.world())) order += item.object->name() + " ";
    EXPECT_EQ(order, "Back Child Front Glass Label Top ");
}

TEST_F(HitTest, ReactivatingAWidgetMakesItHittableAgain) {
    EXPECT_EQ(hit_at(50, 50), "Back");
    for (eng::Object* o : ui.world().objects())
        if (o && o->name() == "Hidden") o->set_active(true);
    EXPECT_EQ(hit_at(50, 50), "Hidden");
}

}  // namespace
