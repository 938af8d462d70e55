#include "engine/ui/gl/gl_ui_painter.h"

#include <gtest/gtest.h>

#include "engine/render/frame_collector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/render/gl/gl_test_util.h"

namespace {

using eng::Color;
using eng::Vec3;
using gl_test::pixel;
using gl_test::Scene;

// An interface authored at 1280x720 on the 320x180 test screen: a quarter of the canvas units.
class Interface : public ::testing::Test {
protected:
    void SetUp() override {
        // The test program's one renderer draws the interface as its overlay.
        if (auto& renderer = gl_test::Context::get().renderer)
            renderer->set_overlay(std::make_unique<eng::GlUiPainter>(renderer->def().font_path));
        auto& c = s.t.world().create_object("Canvas");
        canvas = c.add_component<eng::Canvas>();
    }
    eng::Object& widget(const std::string& name, Vec3 position, Vec3 size) {
        auto& o = s.t.world().create_object(name, &canvas->object().transform());
        auto* rt = o.add_component<eng::RectTransform>();
        rt->position = position;
        rt->size = size;
        return o;
    }
    // Pixels in a screen rect whose colour passes `test`.
    template <class Fn>
    static int count(const eng::Texture& img, int x0, int y0, int x1, int y1, Fn test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(pixel(img, x, y));
        return n;
    }
    Scene s;
    eng::Canvas* canvas = nullptr;
};

TEST_F(Interface, ImagesCoverTheirRectAndFillCutsThem) {
    MG_REQUIRE_GL();
    auto* panel = widget("Panel", {0, 0, 0}, {400, 200, 0}).add_component<eng::Image>();
    panel->color = {0, 0.8f, 0, 1};
    auto* bar = widget("Bar", {0, -280, 0}, {800, 40, 0}).add_component<eng::Image>();
    bar->color = {1, 1, 0, 1};
    bar->fill_method = eng::Image::FillMethod::Horizontal;
    bar->set_fill_amount(0.25f);
    auto img = s.draw();
    // The panel: 100x50 pixels about the centre (160, 90).
    auto green = [](gl_test::Rgb c) { return c.g > 180 && c.r < 30 && c.b < 30; };
    EXPECT_EQ(count(img, 111, 66, 209, 114, green), 98 * 48);
    EXPECT_EQ(count(img, 100, 50, 220, 130, green), 100 * 50);
    // The bar: 200x10 pixels from x 60, y 15; a quarter filled from the left.
    auto yellow = [](gl_test::Rgb c) { return c.r > 200 && c.g > 200 && c.b < 40; };
    EXPECT_EQ(count(img, 60, 15, 110, 25, yellow), 50 * 10);
    EXPECT_EQ(count(img, 110, 15, 260, 25, yellow), 0);
}

TEST_F(Interface, TextIsDrawnInsideItsRectInItsColour) {
    MG_REQUIRE_GL();
    auto* label = widget("Shots", {0, 0, 0}, {1000, 200, 0}).add_component<eng::Text>();
    label->text = "Shots Remaining : 3";
    label->font_size = 80;  // 20 pixels here
    label->color = Color::black();
    label->alignment = eng::Text::Alignment::MiddleCenter;
    auto img = s.draw();
    auto dark = [](gl_test::Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; };
    // The label's rect is 250x50 pixels about the centre; the text is one line in its middle.
    const int inside = count(img, 35, 65, 285, 115, dark);
    EXPECT_GT(inside, 300);  // strokes of 17 glyphs
    EXPECT_EQ(count(img, 0, 0, 320, 65, dark) + count(img, 0, 115, 320, 180, dark), 0);
    EXPECT_EQ(count(img, 0, 65, 40, 115, dark), 0);  // centred: clear margins either side
    EXPECT_EQ(count(img, 280, 65, 320, 115, dark), 0);
    EXPECT_GT(gl_test::Context::get().renderer->last_frame().interface_items, 0);
}

TEST_F(Interface, TwoLineTextStacksItsLines) {
    MG_REQUIRE_GL();
    auto* label = widget("Title", {0, 0, 0}, {1200, 600, 0}).add_component<eng::Text>();
    label->text = "Level 50\nCompleted";
    label->font_size = 80;
    label->color = Color::black();
    label->alignment = eng::Text::Alignment::MiddleCenter;
    auto img = s.draw();
    auto dark = [](gl_test::Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; };
    EXPECT_GT(count(img, 0, 91, 320, 120, dark), 100);  // the first line above the middle
    EXPECT_GT(count(img, 0, 60, 320, 89, dark), 100);   // the second below it
}

}  // namespace

namespace {

// The interface comes with the packet: over a packet that names the world, not over the view of
// another camera (the editor's viewport); a sprite that does not load is said once and drawn as
// a plain rect.
TEST_F(Interface, IsDrawnOverAPacketThatNamesItsWorldAndAMissingSpriteIsSaidOnce) {
    MG_REQUIRE_GL();
    auto* panel = widget("Panel", {0, 0, 0}, {400, 200, 0}).add_component<eng::Image>();
    panel->color = {0, 0.8f, 0, 1};
    panel->sprite.name = "no such sprite";
    auto& ctx = gl_test::Context::get();
    eng::FrameCollector collector;
    const auto green_pixels = [&](const eng::FramePacket& packet) {
        ctx.renderer->render(packet);
        const std::string path = (s.t.dir().path() / "packet.png").string();
        EXPECT_TRUE(ctx.window.screenshot(path)) << ctx.window.error();
        auto green = [](gl_test::Rgb c) { return c.g > 180 && c.r < 30 && c.b < 30; };
        return count(eng::Texture::load(path), 100, 50, 220, 130, green);
    };
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_EQ(green_pixels(collector.collect(s.t.world(), gl_test::kWidth, gl_test::kHeight)),
                  100 * 50);
    EXPECT_EQ(s.t.world().content_error_count(), 1u);
    EXPECT_EQ(green_pixels(collector.collect_view(s.t.world(), *s.camera, gl_test::kWidth,
                                                  gl_test::kHeight)),
              0);
    EXPECT_EQ(ctx.renderer->last_frame().interface_items, 0);
}

}  // namespace
