// A display cut-out's safe insets, as the platform layer reports them, keep every widget anchored
// to a point inside the safe area, on a screen-space canvas and through panels stretched over
// the screen, while stretched backgrounds still cover the whole screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "ui_test_util.h"

namespace {

using eng::Canvas;
using eng::RectTransform;
using eng::SafeInsets;
using eng::UiRect;
using eng::Vec3;

RectTransform& anchor(eng::Object& o, Vec3 min, Vec3 max, Vec3 pivot, Vec3 position, Vec3 size) {
    auto* rt = o.get_component<RectTransform>();
    rt->anchor_min = min, rt->anchor_max = max, rt->pivot = pivot;
    rt->position = position, rt->size = size;
    return *rt;
}

struct InsetCase {
    const char* name;
    int w, h;
    SafeInsets insets;
};

void PrintTo(const InsetCase& c, std::ostream* os) {
    *os << c.name;
}

class SafeArea : public ::testing::TestWithParam<InsetCase> {};

TEST_P(SafeArea, PointAnchoredWidgetsKeepTheirMarginsFromTheInsetEdges) {
    const InsetCase& c = GetParam();
    ui_test::UiWorld ui(c.w, c.h);
    ui.input().set_safe_insets(c.insets);
    Canvas& canvas = ui.canvas();
    canvas.reference_resolution = {1280, 720, 0};
    canvas.screen_match_mode = Canvas::ScreenMatchMode::Expand;
    eng::Object& root = canvas.object();
    const Vec3 centre{0.5f, 0.5f, 0}, bl{0, 0, 0}, tr{1, 1, 0}, tl{0, 1, 0};

    eng::Object& corner_bl = ui.widget("Quit", root, 0, 0, 0, 0);
    anchor(corner_bl, bl, bl, bl, {20, 30, 0}, {100, 80, 0});
    eng::Object& corner_tr = ui.widget("Sound", root, 0, 0, 0, 0);
    anchor(corner_tr, tr, tr, tr, {-20, -30, 0}, {100, 80, 0});
    eng::Object& card = ui.widget("Card", root, 0, 0, 0, 0);
    anchor(card, centre, centre, centre, {0, 0, 0}, {400, 300, 0});
    // A panel over the whole screen, and a corner button on it.
    eng::Object& panel = ui.widget("Panel", root, 0, 0, 0, 0);
    anchor(panel, bl, tr, centre, {0, 0, 0}, {0, 0, 0});
    eng::Object& on_panel = ui.widget("Back", panel, 0, 0, 0, 0);
    anchor(on_panel, tl, tl, tl, {20, -30, 0}, {80, 80, 0});
    // A bar across the top (stretched in x only) with a button at its left end.
    eng::Object& bar = ui.widget("Top Bar", root, 0, 0, 0, 0);
    anchor(bar, tl, tr, {0.5f, 1, 0}, {0, 0, 0}, {0, 100, 0});
    eng::Object& on_bar = ui.widget("Menu", bar, 0, 0, 0, 0);
    anchor(on_bar, {0, 0.5f, 0}, {0, 0.5f, 0}, {0, 0.5f, 0}, {14, 0, 0}, {80, 80, 0});
    // A panel drawn at half size about the screen's centre: its own left edge is clear of any
    // inset here, so its corner button sits at that edge.
    eng::Object& small = ui.widget("Small Panel", root, 0, 0, 0, 0);
    anchor(small, bl, tr, centre, {0, 0, 0}, {0, 0, 0});
    small.transform().set_local_scale({0.5f, 0.5f, 1});
    eng::Object& on_small = ui.widget("Small Back", small, 0, 0, 0, 0);
    anchor(on_small, bl, bl, bl, {20, 30, 0}, {80, 80, 0});
    ui.frame();

    const float W = float(c.w), H = float(c.h), k = canvas.scale_factor();
    const SafeInsets& in = c.insets;
    const UiRect safe{float(in.left), float(in.bottom), W - float(in.left + in.right),
                      H - float(in.top + in.bottom)};
    auto rect_of = [&](eng::Object& o) {
        auto r = eng::interface_screen_rect(ui.world(), o);
        EXPECT_TRUE(r) << o.name();
        return r.value_or(UiRect{});
    };
    constexpr float kTol = 1e-2f;
    UiRect r = rect_of(corner_bl);
    EXPECT_NEAR(r.x, safe.x + 20 * k, kTol);
    EXPECT_NEAR(r.y, safe.y + 30 * k, kTol);
    r = rect_of(corner_tr);
    EXPECT_NEAR(r.x_max(), safe.x_max() - 20 * k, kTol);
    EXPECT_NEAR(r.y_max(), safe.y_max() - 30 * k, kTol);
    r = rect_of(card);
    EXPECT_NEAR(r.center().x, safe.center().x, kTol);
    EXPECT_NEAR(r.center().y, safe.center().y, kTol);
    EXPECT_NEAR(r.width, 400 * k, kTol);
    r = rect_of(panel);  // a background still covers the whole screen
    EXPECT_NEAR(r.x, 0, kTol);
    EXPECT_NEAR(r.y, 0, kTol);
    EXPECT_NEAR(r.width, W, kTol);
    EXPECT_NEAR(r.height, H, kTol);
    r = rect_of(on_panel);
    EXPECT_NEAR(r.x, safe.x + 20 * k, kTol);
    EXPECT_NEAR(r.y_max(), safe.y_max() - 30 * k, kTol);
    r = rect_of(bar);
    EXPECT_NEAR(r.x, 0, kTol);
    EXPECT_NEAR(r.width, W, kTol);
    EXPECT_NEAR(r.y_max(), safe.y_max(), kTol);
    r = rect_of(on_bar);
    EXPECT_NEAR(r.x, safe.x + 14 * k, kTol);
    r = rect_of(on_small);
    EXPECT_NEAR(r.x, W / 4 + 20 * k / 2, kTol);
    EXPECT_NEAR(r.y, H / 4 + 30 * k / 2, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SafeArea,
    ::testing::Values(InsetCase{"none", 2400, 1080, {}},
                      InsetCase{"cut_out_on_the_left", 2400, 1080, {132, 0, 0, 0}},
                      InsetCase{"cut_out_on_the_right", 2340, 1080, {0, 0, 120, 0}},
                      InsetCase{"bars_above_and_below", 2048, 1536, {0, 48, 0, 60}},
                      InsetCase{"every_side", 1280, 720, {40, 20, 60, 30}}),
    [](const ::testing::TestParamInfo<InsetCase>& info) { return std::string(info.param.name); });

// Insets from a confused platform (negative, or more than the screen) never give a negative or
// non-finite rect: each is held to what is left of the screen.
TEST(SafeAreaInsets, OutOfRangeInsetsAreHeldToTheScreen) {
    struct Case {
        SafeInsets insets;
        UiRect want;  // screen pixels
    };
    const Case cases[] = {
        {{-50, -10, -1, -7}, {0, 0, 1280, 720}},
        {{5000, 0, 5000, 0}, {1280, 0, 0, 720}},
        {{1000, 900, 1000, 0}, {1000, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ui_test::UiWorld ui(1280, 720);
        ui.input().set_safe_insets(c.insets);
        Canvas& canvas = ui.canvas();
        canvas.reference_resolution = {1280, 720, 0};  // one canvas unit per pixel, centred
        UiRect s = canvas.safe_rect();
        EXPECT_NEAR(s.x + 640, c.want.x, 1e-3f);
        EXPECT_NEAR(s.y + 360, c.want.y, 1e-3f);
        EXPECT_NEAR(s.width, c.want.width, 1e-3f);
        EXPECT_NEAR(s.height, c.want.height, 1e-3f);
        eng::Object& w = ui.widget("Corner", canvas.object(), 10, 10, 50, 50);
        ui.frame();
        auto r = eng::interface_screen_rect(ui.world(), w);
        ASSERT_TRUE(r);
        EXPECT_TRUE(std::isfinite(r->x) && std::isfinite(r->y));
    }
}

}  // namespace
