// The plain sky, drawn as a dome coloured per vertex, against the gradient and sun worked out
// per pixel in the same way (the sky's own formula, as the textured sky still draws it).
#include "engine/render/gl/gl_sky_dome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gl_test_util.h"

namespace {

using eng::Vec3;
using gl_test::pixel;

constexpr float kFov = 60.0f;

struct Expected {
    float r, g, b;
};

// The colour the sky's formula gives for view direction `d` (unit), without the sun's disc.
Expected sky_formula(const eng::Sky& sky, Vec3 d, Vec3 to_sun, Vec3 sun_color) {
    const bool up = d.y >= 0;
    const eng::Color far = up ? sky.top : sky.bottom;
    const float t = std::pow(std::fabs(d.y), up ? 0.55f : 0.45f);
    const float glow = std::pow(std::max(eng::dot(d, to_sun), 0.0f), 12.0f) * 0.12f;
    const auto channel = [&](float h, float f, float s) {
        return std::clamp((h + (f - h) * t + s * glow) * 255.0f, 0.0f, 255.0f);
    };
    return {channel(sky.horizon.r, far.r, sun_color.x), channel(sky.horizon.g, far.g, sun_color.y),
            channel(sky.horizon.b, far.b, sun_color.z)};
}

// Direction through the centre of pixel row `y` (from the bottom) of the middle column, for a
// camera at the origin looking along +Z.
Vec3 row_direction(int y) {
    const float ndc = (static_cast<float>(y) + 0.5f) / gl_test::kHeight * 2.0f - 1.0f;
    const float half = std::tan(kFov * 0.5f * 3.14159265f / 180.0f);
    return Vec3{0.0f, ndc * half, 1.0f}.normalized();
}

struct SkyView {
    const char* name;
    float camera_pitch;  // degrees, positive looks down
    float near_clip;
};

void PrintTo(const SkyView& v, std::ostream* os) {
    *os << v.name;
}

class SkyDome : public ::testing::TestWithParam<SkyView> {};

// Every row of the middle column, from well below the horizon to well above it, within 4 levels
// of the per-pixel gradient and glow: the rings sit close enough where the curve is steepest, and
// the dome stays inside the clip planes whatever the camera's near plane.
TEST_P(SkyDome, MatchesThePerPixelGradientDownTheMiddleColumn) {
    MG_REQUIRE_GL();
    const SkyView& v = GetParam();
    gl_test::Scene s({0, 0, 0}, {0, 0, 1});
    s.camera->field_of_view = kFov;
    s.camera->near_clip_plane = v.near_clip;
    s.camera->far_clip_plane = v.near_clip * 1000.0f;
    s.camera->object().transform().set_euler_angles({v.camera_pitch, 0, 0});
    auto& sky = s.sky();
    sky.top = {0.1f, 0.3f, 0.9f};
    sky.horizon = {0.9f, 0.85f, 0.8f};
    sky.bottom = {0.2f, 0.5f, 0.2f};
    auto& sun_object = s.t.world().create_object("Sun");
    // Ahead and 20 degrees up, so its glow crosses the middle column.
    sun_object.transform().set_euler_angles({20, 180, 0});
    auto* light = sun_object.add_component<eng::Light>();
    light->shadows = false;
    light->color = eng::Color::white();
    light->intensity = 1.0f;
    const Vec3 to_sun = -light->direction();
    const eng::Quat pitch = s.camera->object().transform().rotation();
    const eng::Texture img = s.draw();
    int worst = 0, worst_row = -1;
    for (int y = 0; y < gl_test::kHeight; y += 3) {
        const Vec3 d = pitch * row_direction(y);
        // The disc itself is drawn per pixel; its square is left out here.
        if (eng::dot(d, to_sun) > 0.985f) continue;
        const Expected want = sky_formula(sky, d, to_sun, {1, 1, 1});
        const gl_test::Rgb got = pixel(img, gl_test::kWidth / 2, y);
        const int off = static_cast<int>(std::max(
            {std::fabs(got.r - want.r), std::fabs(got.g - want.g), std::fabs(got.b - want.b)}));
        if (off > worst) {
            worst = off;
            worst_row = y;
        }
    }
    EXPECT_LE(worst, 4) << "row " << worst_row;
}

INSTANTIATE_TEST_SUITE_P(Views, SkyDome,
                         ::testing::Values(SkyView{"level", 0.0f, 0.3f},
                                           SkyView{"looking_down", 25.0f, 0.3f},
                                           SkyView{"looking_up", -35.0f, 0.3f},
                                           SkyView{"far_near_plane", 0.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looking straight at the sun, its disc shows over the glow at the centre of the view, and a
// few degrees off it the sky is back to the dome's colour.
TEST(SkyDome, TheSunsDiscShowsWhereTheSunIs) {
    MG_REQUIRE_GL();
    gl_test::Scene s({0, 0, 0}, {0, 0, 1});
    s.camera->field_of_view = kFov;
    auto& sky = s.sky();
    sky.top = sky.horizon = sky.bottom = {0.2f, 0.3f, 0.5f};
    auto& sun_object = s.t.world().create_object("Sun");
    sun_object.transform().set_euler_angles({0, 180, 0});  // shining back along -Z, at the camera
    auto* light = sun_object.add_component<eng::Light>();
    light->shadows = false;
    light->color = eng::Color::white();
    const eng::Texture img = s.draw();
    const gl_test::Rgb centre = pixel(img, gl_test::kWidth / 2, gl_test::kHeight / 2);
    // 20 degrees off: beyond the disc's square, only the glow.
    const gl_test::Rgb aside = pixel(img, gl_test::kWidth / 2, gl_test::kHeight / 2 + 60);
    EXPECT_GE(centre.r, 250) << centre.r << " " << centre.g << " " << centre.b;
    EXPECT_LT(aside.r, 200) << aside.r << " " << aside.g << " " << aside.b;
}

}  // namespace
