/*
 * Checks what the draw list reports for images and labels, and the value rules of the components
 * behind it. The layout tests build a small interface world, set fields on a widget, ask for the
 * draw list and look the widget's item up by name. They then compare its pixel rects, texture
 * range or font size with numbers worked out by hand. The remaining tests need no world: they use
 * a bare image or text object and check fill clamping, line splitting and alignment decoding.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "ui_test_util.h"

namespace {

using eng::Image;
using eng::UiRect;

// Returns the first item whose object has this name, or null if there is none. The pointer refers
// into the caller's vector, so the vector must be a named local that outlives it and is not
// changed meanwhile.
const eng::UiDrawItem* item_of(const std::vector<eng::UiDrawItem>& items, std::string_view name) {
    // Iterating by reference matters: with a copy, the returned address would be that of a loop
    // variable that is gone after the return.
    for (const auto& i : items)
        if (i.object->name() == name) return &i;
    return nullptr;
}

// The power bar: a 100x200 image at (10, 20) on a 1280x720 screen at scale 1.
TEST(DrawList, AFilledImageShowsItsFillFromItsOrigin) {
    // The visible rect and the uv range must shrink together, or the picture would be squeezed
    // instead of cut. From the top at 0.25, 50 of 200 pixels remain, so y is 20 + 200 - 50 = 170
    // and v starts at 1 - 0.25 = 0.75. An amount of 7 acts as 1; -1 acts as 0 and still yields an
    // item, with zero height.
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        UiRect visible;
        float u0, v0, u1, v1;
    } cases[] = {
        {Image::FillMethod::None,
         Image::FillOrigin::LeftOrBottom,
         0.3f,
         {10, 20, 100, 200},
         0,
         0,
         1,
         1},
        {Image::FillMethod::Vertical,
         Image::FillOrigin::LeftOrBottom,
         0.25f,
         {10, 20, 100, 50},
         0,
         0,
         1,
         0.25f},
        {Image::FillMethod::Vertical,
         Image::FillOrigin::RightOrTop,
         0.25f,
         {10, 170, 100, 50},
         0,
         0.75f,
         1,
         1},
        {Image::FillMethod::Horizontal,
         Image::FillOrigin::LeftOrBottom,
         0.5f,
         {10, 20, 50, 200},
         0,
         0,
         0.5f,
         1},
        {Image::FillMethod::Horizontal,
         Image::FillOrigin::RightOrTop,
         0.1f,
         {100, 20, 10, 200},
         0.9f,
         0,
         1,
         1},
        {Image::FillMethod::Vertical,
         Image::FillOrigin::LeftOrBottom,
         7.0f,
         {10, 20, 100, 200},
         0,
         0,
         1,
         1},
        {Image::FillMethod::Vertical,
         Image::FillOrigin::LeftOrBottom,
         -1.0f,
         {10, 20, 100, 0},
         0,
         0,
         1,
         0},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps a single "Bar" in the list, so the lookup by name is
        // unambiguous.
        ui_test::UiWorld ui;
        auto* img = ui.widget("Bar", ui.canvas().object(), 10, 20, 100, 200).get_component<Image>();
        img->fill_method = c.method;
        img->fill_origin = c.origin;
        img->fill_amount = c.amount;  // as a scene file may set it, out of range included
        auto items = eng::ui_draw_list(ui.world());
        const auto* item = item_of(items, "Bar");
        ASSERT_TRUE(item);
        SCOPED_TRACE(std::to_string(int(c.method)) + " " + std::to_string(int(c.origin)) + " " +
                     std::to_string(c.amount));
        EXPECT_EQ(item->screen_rect, (UiRect{10, 20, 100, 200}));  // the pointer hits it all
        EXPECT_NEAR(item->visible_rect.x, c.visible.x, 1e-3f);
        EXPECT_NEAR(item->visible_rect.y, c.visible.y, 1e-3f);
        EXPECT_NEAR(item->visible_rect.width, c.visible.width, 1e-3f);
        EXPECT_NEAR(item->visible_rect.height, c.visible.height, 1e-3f);
        EXPECT_NEAR(item->uv_min_x, c.u0, 1e-6f);
        EXPECT_NEAR(item->uv_min_y, c.v0, 1e-6f);
        EXPECT_NEAR(item->uv_max_x, c.u1, 1e-6f);
        EXPECT_NEAR(item->uv_max_y, c.v1, 1e-6f);
    }
}

// Shot control flips the bar's direction when the fill it reads back equals its target exactly.
TEST(DrawList, FillAmountsInRangeReadBackExactly) {
    Image img;
    // The comparison is exact on purpose: 0.1f has no exact binary form, so a setter that rounded
    // or rescaled the value could fail here.
    for (float v : {0.01f, 0.1f, 0.99f, 0.0f, 1.0f}) {
        img.set_fill_amount(v);
        EXPECT_EQ(img.get_fill_amount(), v);
    }
    img.set_fill_amount(1.5f);
    EXPECT_EQ(img.get_fill_amount(), 1.0f);
    img.set_fill_amount(-0.5f);
    EXPECT_EQ(img.get_fill_amount(), 0.0f);
}

// On a screen twice the reference size, a 20-unit label scaled up 1.5 (a pulsing text) is drawn
// 60 pixels high.
TEST(DrawList, FontSizeFollowsCanvasAndObjectScale) {
    ui_test::UiWorld ui(2560, 1440);
    eng::Canvas& canvas = ui.canvas();
    // Width and height both give a ratio of 2, so the canvas scale is 2 however the two are
    // weighted.
    canvas.reference_resolution = {1280, 720, 0};
    eng::Object& label = ui.widget("Shots", canvas.object(), 100, 100, 300, 40);
    label.transform().set_local_scale({1.5f, 1.5f, 1});
    // The widget comes with an image; removing it leaves the text as the graphic that the item
    // must describe.
    ui.world().destroy_immediate(*label.get_component<Image>());
    auto* text = label.add_component<eng::Text>();
    text->font_size = 20;
    auto items = eng::ui_draw_list(ui.world());
    const auto* item = item_of(items, "Shots");
    ASSERT_TRUE(item && item->text == text);
    EXPECT_NEAR(item->font_size_pixels, 60, 1e-3f);
    EXPECT_NEAR(item->screen_rect.width, 300 * 2 * 1.5f, 1e-2f);
}

TEST(TextLabel, SplitsLinesAtLineBreaks) {
    // Each break ends one line and starts another, so three breaks give four lines, the last one
    // empty after a trailing break. Empty text is still one empty line, and spaces beside a break
    // are kept.
    struct Case {
        std::string text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"Shots Remaining : 3", {"Shots Remaining : 3"}},
        {"Congratulations!! \n You have completed all levels..",
         {"Congratulations!! ", " You have completed all levels.."}},
        {"", {""}},
        {"a\n\nb\n", {"a", "", "b", ""}},
    };
    eng::Text t;
    for (const auto& c : cases) {
        t.text = c.text;
        EXPECT_EQ(t.lines(), c.lines) << c.text;
    }
}

TEST(TextLabel, AlignmentSplitsIntoRowAndColumn) {
    eng::Text t;
    // The stored number is row * 3 + column: 5 gives column 2, row 1. Values outside 0 to 8 fall
    // back to column 0, row 0, rather than 9 becoming row 3.
    struct Case {
        int stored, horizontal, vertical;
    } cases[] = {{0, 0, 0}, {4, 1, 1}, {5, 2, 1}, {6, 0, 2}, {8, 2, 2}, {9, 0, 0}, {-3, 0, 0}};
    for (const auto& c : cases) {
        t.alignment = static_cast<eng::Text::Alignment>(c.stored);  // as a scene file stores it
        EXPECT_EQ(t.horizontal_alignment(), c.horizontal) << c.stored;
        EXPECT_EQ(t.vertical_alignment(), c.vertical) << c.stored;
    }
}

}  // namespace
