#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "ui_test_util.h"

namespace {

using eng::Canvas;
using eng::RectTransform;
using eng::UiRect;
using eng::Vec3;

struct ScaleCase {
    float screen_w, screen_h, ref_w, ref_h, match, expected;
};

TEST(CanvasScale, MatchesWidthOrHeightGeometrically) {
    const ScaleCase cases[] = {
        {1280, 720, 1280, 720, 0.5f, 1.0f},     // the reference screen
        {2560, 1440, 1280, 720, 0.5f, 2.0f},    // same aspect, twice the pixels
        {2400, 1080, 1280, 720, 0.0f, 1.875f},  // wide phone, fit the width
        {2400, 1080, 1280, 720, 1.0f, 1.5f},    // wide phone, fit the height
        {2400, 1080, 1280, 720, 0.5f, std::sqrt(1.875f * 1.5f)},
        {2400, 1080, 1280, 720, 3.0f, 1.5f},     // match beyond 1 counts as 1
        {2400, 1080, 1280, 720, -1.0f, 1.875f},  // and below 0 as 0
        {640, 360, 1280, 720, 0.25f, 0.5f},      // smaller screen shrinks
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::scale_for(c.screen_w, c.screen_h, c.ref_w, c.ref_h, c.match),
                    c.expected, 1e-5f)
            << c.screen_w << "x" << c.screen_h << " match " << c.match;
}

// Expand fits the shorter side for the aspect: the canvas never has fewer units than the
// reference across or down, and exactly as many along one of them.
TEST(CanvasScale, ExpandNeverGivesASideFewerUnitsThanTheReference) {
    struct Case {
        int w, h;
        float expected;
    };
    const Case cases[] = {
        {1280, 720, 1.0f},    {1920, 1080, 1.5f}, {2340, 1080, 1.5f},      {2400, 1080, 1.5f},
        {1024, 768, 0.8f},    {2048, 1536, 1.6f}, {2732, 2048, 2.134375f}, {640, 360, 0.5f},
        {720, 1280, 0.5625f},  // a portrait screen fits its width
    };
    for (const Case& c : cases) {
        ui_test::UiWorld ui(c.w, c.h);
        Canvas& canvas = ui.canvas();
        canvas.reference_resolution = {1280, 720, 0};
        canvas.screen_match_mode = Canvas::ScreenMatchMode::Expand;
        canvas.match_width_or_height = 1.0f;  // read only by the other mode
        EXPECT_NEAR(canvas.scale_factor(), c.expected, 1e-5f) << c.w << "x" << c.h;
        UiRect r = canvas.rect();
        EXPECT_GE(r.width, 1280 - 1e-2f) << c.w << "x" << c.h;
        EXPECT_GE(r.height, 720 - 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(std::min(r.width / 1280, r.height / 720), 1.0f, 1e-4f) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(std::isfinite(Canvas::expand_scale_for(0, 0, 0, -5)));
}

TEST(CanvasScale, DegenerateSizesGiveAFiniteScale) {
    for (float s :
         {Canvas::scale_for(0, 0, 1280, 720, 0.5f), Canvas::scale_for(1280, 720, 0, -5, 0.5f)})
        EXPECT_TRUE(std::isfinite(s) && s > 0) << s;
}

// A corner button keeps its distance from the corner, in canvas units, on every screen shape,
// and a full-screen panel covers the screen exactly.
TEST(CanvasLayout, AnchorsFollowTheScreenEdges) {
    struct Screen {
        int w, h;
    };
    for (Screen s : {Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}, Screen{640, 360}}) {
        ui_test::UiWorld ui(s.w, s.h);
        Canvas& canvas = ui.canvas();
        canvas.reference_resolution = {1280, 720, 0};
        canvas.match_width_or_height = 0.5f;
        eng::Object& root = canvas.object();

        eng::Object& shoot = ui.widget("Shoot", root, 0, 0, 100, 80);
        auto* rt = shoot.get_component<RectTransform>();
        rt->anchor_min = rt->anchor_max = rt->pivot = {1, 0, 0};
        rt->position = {-20, 30, 0};
        eng::Object& panel = ui.widget("Panel", root, 0, 0, 0, 0);
        auto* prt = panel.get_component<RectTransform>();
        prt->anchor_min = {0, 0, 0};
        prt->anchor_max = {1, 1, 0};

        float k = canvas.scale_factor();
        auto r = eng::interface_screen_rect(ui.world(), shoot);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->x_max(), s.w - 20 * k, 1e-2f) << s.w << "x" << s.h;
        EXPECT_NEAR(r->y, 30 * k, 1e-2f);
        EXPECT_NEAR(r->width, 100 * k, 1e-2f);
        EXPECT_NEAR(r->height, 80 * k, 1e-2f);
        auto pr = eng::interface_screen_rect(ui.world(), panel);
        ASSERT_TRUE(pr);
        EXPECT_NEAR(pr->x, 0, 1e-2f);
        EXPECT_NEAR(pr->y, 0, 1e-2f);
        EXPECT_NEAR(pr->width, float(s.w), 1e-2f);
        EXPECT_NEAR(pr->height, float(s.h), 1e-2f);
    }
}

// Game code moves a handle through its transform; the layout keeps the move, and after the
// screen changes the handle keeps its offset from its anchor instead of jumping back.
TEST(CanvasLayout, AMoveThroughTheTransformIsKept) {
    ui_test::UiWorld ui(1280, 720);
    Canvas& canvas = ui.canvas();
    eng::Object& handle = ui.widget("Handle", canvas.object(), 0, 0, 50, 50);
    auto* rt = handle.get_component<RectTransform>();
    rt->anchor_min = rt->anchor_max = rt->pivot = {0.5f, 0, 0};
    rt->position = {0, 100, 0};
    ui.frame();
    Vec3 moved = handle.transform().position() + Vec3{80, 10, 0};
    handle.transform().set_position(moved);
    ui.frame();
    EXPECT_EQ(handle.transform().position(), moved);
    EXPECT_NEAR(rt->position.x, 80, 1e-3f);
    EXPECT_NEAR(rt->position.y, 110, 1e-3f);

    ui.input().set_screen_size(1600, 720);  // wider: the bottom-centre anchor moves right
    ui.frame();
    auto r = eng::interface_screen_rect(ui.world(), handle);
    ASSERT_TRUE(r);
    float k = canvas.scale_factor();
    EXPECT_NEAR(r->center().x, 800 + 80 * k, 1e-2f);
    EXPECT_NEAR(r->y, 110 * k, 1e-2f);
}

// The interface camera's screen_to_world_point and the widgets' world positions agree: the
// world point under a widget's screen centre (depth 0) has the widget's x and y. Shot control
// compares the two to move the direction handle.
TEST(CanvasLayout, ACameraCanvasAgreesWithTheCamerasScreenToWorld) {
    ui_test::UiWorld ui(1920, 1080);
    eng::Object& cam_object = ui.world().create_object("Cam_UI");
    auto* cam = cam_object.add_component<eng::Camera>();
    cam->orthographic = true;
    cam->orthographic_size = 4;
    Canvas& canvas = ui.canvas();
    canvas.reference_resolution = {1280, 720, 0};
    canvas.camera = cam;
    canvas.plane_distance = 5;

    struct Spot {
        Vec3 anchor;
        Vec3 position;
    };
    const Spot spots[] = {
        {{0.5f, 0.5f, 0}, {0, 0, 0}}, {{0, 0, 0}, {60, 40, 0}}, {{1, 1, 0}, {-90, -30, 0}}};
    for (Vec3 cam_at : {Vec3{3, -2, -20}, Vec3{-7, 4, -30}}) {  // the canvas follows a moved camera
        cam_object.transform().set_position(cam_at);
        for (Spot s : spots) {
            eng::Object& w = ui.widget("W", canvas.object(), 0, 0, 40, 40);
            auto* rt = w.get_component<RectTransform>();
            rt->anchor_min = rt->anchor_max = s.anchor;
            rt->pivot = {0.5f, 0.5f, 0};
            rt->position = s.position;
            ui.frame();
            auto r = eng::interface_screen_rect(ui.world(), w);
            ASSERT_TRUE(r);
            Vec3 on_camera_plane = cam->screen_to_world_point(r->center());
            EXPECT_NEAR(on_camera_plane.x, w.transform().position().x, 1e-3f);
            EXPECT_NEAR(on_camera_plane.y, w.transform().position().y, 1e-3f);
            EXPECT_NEAR(w.transform().position().z, cam_at.z + 5, 1e-3f);  // on the canvas plane
            ui.world().destroy_immediate(w);
        }
    }
    // The canvas fills the camera's view: the full height of 8 world units is 720 canvas units.
    EXPECT_NEAR(canvas.transform().lossy_scale().y * canvas.rect().height, 8.0f, 1e-3f);
}

TEST(CanvasLayout, ANonPositiveReferenceResolutionIsAContentError) {
    ui_test::UiWorld ui;
    eng::Object& o = ui.world().create_object("Broken");
    ui.world().begin_batch();
    auto* c = o.add_component<Canvas>();
    c->reference_resolution = {0, 720, 0};
    ui.world().end_batch();
    EXPECT_EQ(ui.world().content_error_count(), 1u);
    ASSERT_FALSE(ui.log().lines().empty());
    EXPECT_NE(ui.log().lines().back().find("Canvas on 'Broken': reference_resolution"),
              std::string::npos)
        << ui.log().lines().back();
}

}  // namespace
