/*
 * Checks that a camera's screen-to-world mapping, the way back and its view and projection
 * matrices all describe the same view, in perspective and in orthographic mode. The fixture holds
 * a world with a 1920 by 1080 screen, and make() adds a camera in a given pose to it. Screen
 * points carry pixels from the bottom left in x and y and the depth in front of the camera in z.
 * Agreement alone would not reveal a shared wrong scale, so further tests compare with sizes
 * worked out by hand.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "tests/engine/ui/ui_test_util.h"

namespace {

using eng::Vec3;

struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    bool orthographic;
    // The vertical field of view in degrees, or for an orthographic camera half the height of the
    // view in world units.
    float fov_or_size;
};

const Pose kPoses[] = {
    {"perspective at origin", {0, 0, 0}, {0, 0, 0}, false, 60},
    {"perspective, turned and tilted", {4, 3, -10}, {25, 140, 10}, false, 35},
    {"orthographic", {-2, 5, 1}, {0, 90, 0}, true, 6},
    {"orthographic, rolled", {0, 0, -50}, {10, 0, 30}, true, 2.5f},
};

class CameraTest : public ::testing::Test {
protected:
    // Each call adds one more object, so cameras of earlier poses stay in the world while a test
    // loops. The tests use the returned camera directly and do not look it up.
    eng::Camera& make(const Pose& p) {
        eng::Object& o = ui.world().create_object(p.name);
        o.transform().set_position(p.position);
        o.transform().set_euler_angles(p.euler);
        auto* cam = o.add_component<eng::Camera>();
        cam->orthographic = p.orthographic;
        if (p.orthographic)
            cam->orthographic_size = p.fov_or_size;
        else
            cam->field_of_view = p.fov_or_size;
        return *cam;
    }
    ui_test::UiWorld ui{1920, 1080};
};

TEST_F(CameraTest, ScreenToWorldAndBackReturnsTheScreenPoint) {
    // Depths are above zero because in perspective all pixels at depth 0 fall on the camera's own
    // position, from which there is no way back.
    const Vec3 screen_points[] = {
        {0, 0, 1}, {1920, 1080, 7.5f}, {960, 540, 0.3f}, {123, 987, 250}, {1500, 20, 3}};
    for (const Pose& p : kPoses) {
        eng::Camera& cam = make(p);
        for (Vec3 s : screen_points) {
            Vec3 w = cam.screen_to_world_point(s);
            Vec3 back = cam.world_to_screen_point(w);
            EXPECT_NEAR(back.x, s.x, 1e-2f) << p.name;
            EXPECT_NEAR(back.y, s.y, 1e-2f) << p.name;
            EXPECT_NEAR(back.z, s.z, 1e-3f) << p.name;
            // Depth is measured along the camera's forward axis.
            EXPECT_NEAR(dot(w - cam.transform().position(), cam.transform().forward()), s.z, 1e-3f)
                << p.name;
        }
    }
}

// The renderer draws with view and projection matrices; a point must land on the same pixel
// through them as through world_to_screen_point.
TEST_F(CameraTest, TheMatricesAgreeWithWorldToScreen) {
    const Vec3 world_points[] = {{1, 2, 30}, {-5, 0.5f, 8}, {0, -3, 12}};
    for (const Pose& p : kPoses) {
        eng::Camera& cam = make(p);
        // The view matrix stands on the right because it acts on the point first, taking it from
        // world to camera space before the projection.
        eng::Mat4 vp = cam.projection_matrix(1920.0f / 1080.0f) * cam.view_matrix();
        for (Vec3 local : world_points) {
            Vec3 w = cam.transform().transform_point(local);  // in front of the camera
            Vec3 ndc = vp.transform_point(w);
            Vec3 s = cam.world_to_screen_point(w);
            // Normalised coordinates run from -1 to 1 across the screen, so 0 lands on pixel (0 +
            // 1) * 0.5 * 1920 = 960.
            EXPECT_NEAR((ndc.x + 1) * 0.5f * 1920, s.x, 1e-1f) << p.name;
            EXPECT_NEAR((ndc.y + 1) * 0.5f * 1080, s.y, 1e-1f) << p.name;
        }
    }
}

TEST_F(CameraTest, TheScreenCornersSpanTheFieldOfView) {
    eng::Camera& cam = make(kPoses[0]);
    cam.field_of_view = 90;  // at depth d the view is 2d high
    Vec3 bottom = cam.screen_to_world_point({960, 0, 10});
    Vec3 top = cam.screen_to_world_point({960, 1080, 10});
    EXPECT_NEAR(top.y - bottom.y, 20, 1e-3f);
    // Half the height at depth 10 is 10, and half the width is that times the aspect: 10 * 1.778 =
    // 17.78.
    Vec3 right = cam.screen_to_world_point({1920, 540, 10});
    EXPECT_NEAR(right.x, 10 * 1920.0f / 1080.0f, 1e-3f);
}

// With min_aspect a screen narrower than it keeps the view's width there and shows more above
// and below; a wider one keeps the height as set. The matrices the renderer draws with agree.
TEST_F(CameraTest, MinAspectKeepsTheSidesOnANarrowerScreen) {
    struct Screen {
        float w, h;
    };
    const float kMin = 16.0f / 9.0f;
    for (bool ortho : {false, true}) {
        eng::Camera& cam = make({"unturned", {0, 0, 0}, {0, 0, 0}, ortho, ortho ? 3.0f : 46.0f});
        cam.min_aspect = kMin;
        // The view's height at depth 10: twice the size of 3 for orthographic, and 2 * 10 * tan(23
        // degrees), about 8.49, for perspective.
        const float set_height =
            ortho ? 6.0f : 2 * 10 * std::tan(46.0f * 0.5f * eng::mathf::kDeg2Rad);
        for (Screen s : {Screen{2400, 1080}, Screen{1920, 1080}, Screen{2048, 1536},
                         Screen{1080, 1080}, Screen{720, 1280}}) {
            const float aspect = s.w / s.h;
            // The screen size is passed in because the fixture's own screen stays at 1920 by 1080
            // for all these shapes.
            Vec3 left = cam.screen_to_world_point({0, s.h / 2, 10}, s.w, s.h);
            Vec3 right = cam.screen_to_world_point({s.w, s.h / 2, 10}, s.w, s.h);
            Vec3 bottom = cam.screen_to_world_point({s.w / 2, 0, 10}, s.w, s.h);
            Vec3 top = cam.screen_to_world_point({s.w / 2, s.h, 10}, s.w, s.h);
            // For 2048x1536 the aspect is 1.333, so an orthographic height of 6 grows to 6 * 1.778
            // / 1.333 = 8, and the width stays 8 * 1.333 = 10.67, the same as at 16:9.
            const float want_h = aspect >= kMin ? set_height : set_height * kMin / aspect;
            EXPECT_NEAR(top.y - bottom.y, want_h, 1e-3f) << s.w << "x" << s.h << " ortho " << ortho;
            EXPECT_NEAR(right.x - left.x, want_h * aspect, 1e-3f) << s.w << "x" << s.h;

            eng::Mat4 vp = cam.projection_matrix(aspect) * cam.view_matrix();
            for (Vec3 w : {Vec3{1, 2, 10}, Vec3{-3, -1, 10}}) {
                Vec3 ndc = vp.transform_point(w);
                Vec3 p = cam.world_to_screen_point(w, s.w, s.h);
                EXPECT_NEAR((ndc.x + 1) * 0.5f * s.w, p.x, 1e-1f) << s.w << "x" << s.h;
                EXPECT_NEAR((ndc.y + 1) * 0.5f * s.h, p.y, 1e-1f) << s.w << "x" << s.h;
            }
        }
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    make(kPoses[2]);  // an untagged camera is never the main one
    EXPECT_EQ(eng::Camera::main(ui.world()), nullptr);
    eng::Camera& first = make(kPoses[0]);
    eng::Camera& second = make(kPoses[1]);
    first.object().set_tag("MainCamera");
    second.object().set_tag("MainCamera");
    // The disabled camera is the one made first, so a search that stopped at the first tag would
    // not return the second.
    first.set_enabled(false);
    EXPECT_EQ(eng::Camera::main(ui.world()), &second);
}

}  // namespace
