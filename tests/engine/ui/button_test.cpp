/*
 * Checks a button from scene file to bound call. A scene text with the given button fields is
 * written to a temporary file and loaded; simulated pointer input then runs through the UI, and
 * the Recorder component leaves a line that take() returns. Because take() also empties the
 * record, each expectation covers what happened since the last one. Bindings are checked at load,
 * where a broken one is reported.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_draw_list.h"
#include "ui_test_util.h"

namespace {

using Lines = std::vector<std::string>;

// Cam_UI carries the Recorder the button calls; the Shoot button (100..300 x 100..200 on a
// 1280x720 screen) has a full-size label child on top of it, as real buttons do.
std::string scene_with_button(const std::string& button_fields) {
    // button_fields is a complete JSON object, put in as the value of the Button's fields. Object
    // 5 has no Recorder, for the binding whose target lacks the component.
    return R"({"format": "minigolf-scene", "version": 1, "objects": [
  {"id": 1, "name": "Cam_UI", "components": [{"type": "Recorder"}]},
  {"id": 5, "name": "Plain"},
  {"id": 2, "name": "Canvas", "components": [{"type": "Canvas", "fields": {"reference_resolution": [1280, 720, 0]}}],
   "children": [
    {"id": 3, "name": "Shoot", "components": [
      {"type": "RectTransform", "fields": {"anchor_min": [0, 0, 0], "anchor_max": [0, 0, 0], "pivot": [0, 0, 0],
                                           "size": [200, 100, 0], "position": [100, 100, 0]}},
      {"type": "Image", "fields": {"color": [1, 0.5, 0.25, 1]}},
      {"type": "Button", "fields": )" +
           button_fields + R"(}],
     "children": [
      {"id": 4, "name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchor_min": [0, 0, 0], "anchor_max": [1, 1, 0], "size": [0, 0, 0]}},
        {"type": "Text", "fields": {"text": "Shoot"}}]}]}]}]})";
}

// Arguments are text in the scene and are checked against the operation at load, which is where
// "x" is rejected.
const char* kAddThree =
    R"({"target": {"object": 1}, "component": "Recorder", "operation": "Add", "arguments": ["3"]})";

class ButtonTest : public ::testing::Test {
protected:
    // Loads the scene and returns the log lines of the load.
    Lines load(const std::string& button_fields) {
        std::random_device rd;
        file_ = std::filesystem::temp_directory_path() /
                ("mg_ui_button_" + std::to_string(rd()) + ".scene");
        std::ofstream(file_) << scene_with_button(button_fields);
        ui.world().scenes().set_build_list({file_});
        // Drops lines left from before, so that the returned ones belong to this load.
        ui.take();
        EXPECT_TRUE(ui.world().scenes().load_now(0));
        std::filesystem::remove(file_);
        // One frame passes before the lines are collected, so messages from the scene's first
        // frame are included.
        ui.frame();
        return ui.take();
    }
    eng::Button& button() { return *ui.world().find_first_component<eng::Button>(); }
    // Finds the colour the button's image is drawn with, tint included. The image test leaves out
    // text items, and clear is returned when the button is not drawn.
    eng::Color drawn_color() {
        for (const auto& item : eng::ui_draw_list(ui.world()))
            if (item.image && item.object->name() == "Shoot") return item.color;
        return eng::Color::clear();
    }

    ui_test::UiWorld ui;
    std::filesystem::path file_;
};

TEST_F(ButtonTest, AClickCallsTheBoundOperationWithItsArgument) {
    struct Gesture {
        const char* name;
        std::vector<std::pair<float, float>>
            path;  // press at the first point, move through the rest
        // The button spans x 100 to 300, so the point at x = 500 is outside. What counts is that
        // press and release are both on it; leaving in between does no harm.
        int calls;
    } gestures[] = {
        {"press and release in place", {{200, 150}}, 1},
        {"slide within the button", {{120, 110}, {250, 180}, {290, 190}}, 1},
        {"slide off and let go outside", {{200, 150}, {500, 150}}, 0},
        {"press outside, let go on it", {{500, 150}, {200, 150}}, 0},
        {"slide off and back on", {{200, 150}, {500, 150}, {210, 160}}, 1},
    };
    load(kAddThree);
    for (const auto& g : gestures) {
        ui.press(g.path[0].first, g.path[0].second);
        for (size_t i = 1; i < g.path.size(); ++i) ui.move(g.path[i].first, g.path[i].second);
        ui.release();
        // Builds as many copies as calls expected, so 0 gives an empty list and nothing may be
        // recorded.
        Lines expected(g.calls, "Cam_UI Add 3");
        EXPECT_EQ(ui.take(), expected) << g.name;
    }
    ui.tap(200, 150);  // within one frame, as the script clicks
    EXPECT_EQ(ui.take(), Lines{"Cam_UI Add 3"});
}

TEST_F(ButtonTest, ANonInteractableOrDisabledButtonCallsNothingAndLooksDisabled) {
    load(kAddThree);
    // Must match the Image colour in the scene text, since the drawn colour is this times the
    // button's state colour.
    eng::Color image_color{1, 0.5f, 0.25f, 1};
    button().interactable = false;
    ui.tap(200, 150);
    EXPECT_TRUE(ui.take().empty());
    EXPECT_EQ(drawn_color(), image_color * button().disabled_color);

    button().interactable = true;
    button().set_enabled(false);
    ui.tap(200, 150);
    EXPECT_TRUE(ui.take().empty());

    button().set_enabled(true);
    ui.press(200, 150);
    EXPECT_EQ(drawn_color(), image_color * button().pressed_color);
    ui.release();
    EXPECT_EQ(drawn_color(), image_color * button().normal_color);
    EXPECT_EQ(ui.take(), Lines{"Cam_UI Add 3"});
}

TEST_F(ButtonTest, ABrokenBindingIsAContentErrorNamingClassAndName) {
    struct Case {
        std::string fields;
        std::string message;
    } cases[] = {
        {R"({"target": {"object": 1}, "component": "Recorder", "operation": "Ad"})",
         "Button on 'Canvas/Shoot': click binding: Recorder has no operation 'Ad'"},
        {R"({"target": {"object": 1}, "component": "Recordr", "operation": "Poke"})",
         "unknown component class 'Recordr'"},
        {R"({"target": {"object": 1}, "component": "Recorder", "operation": "Add", "arguments": ["x"]})",
         "Recorder.Add: Add argument 1: 'x' is not a valid"},
        {R"({"target": {"object": 1}, "component": "Recorder", "operation": "Add"})",
         "Recorder.Add: Add takes 1 argument(s), got 0"},
        {R"({"target": {"object": 5}, "component": "Recorder", "operation": "Poke"})",
         "target object 'Plain' has no Recorder component"},
        {R"({"component": "Recorder", "operation": "Poke"})",
         "no live target object for Recorder.Poke"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // Each case loads its scene into the same world, and the error count runs on, so it is
        // compared with the value before the load.
        size_t errors_before = ui.world().content_error_count();
        Lines during_load = load(c.fields);
        EXPECT_EQ(ui.world().content_error_count(), errors_before + 1);
        // back() on an empty list is undefined, so the test stops here if nothing was logged.
        ASSERT_FALSE(during_load.empty());
        EXPECT_NE(during_load.back().find(c.message), std::string::npos) << during_load.back();
        ui.tap(200, 150);  // reported once, at load; the click itself calls nothing
        EXPECT_TRUE(ui.take().empty());
        EXPECT_EQ(ui.world().content_error_count(), errors_before + 1);
    }
}

}  // namespace
