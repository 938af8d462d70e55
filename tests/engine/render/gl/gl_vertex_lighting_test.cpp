// Matte surfaces are lit per vertex, shiny ones per pixel. A highlight too faint to show turns a
// matte surface into a shiny one, so the two pictures of the same scene must agree: closely on a
// curved surface (a ball, where the vertices' light is interpolated), and exactly where the
// surface is flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "gl_test_util.h"

namespace {

using eng::Color;
using eng::ShaderKind;
using eng::Vec3;
using gl_test::pixel;

// A UV sphere of radius 1 around the origin, 24 x 48 quads, clockwise seen from outside.
std::shared_ptr<eng::Mesh> sphere() {
    constexpr int kRows = 24, kCols = 48;
    auto m = std::make_shared<eng::Mesh>();
    for (int i = 0; i <= kRows; ++i)
        for (int j = 0; j <= kCols; ++j) {
            const float lat = 3.14159265f * (float(i) / kRows - 0.5f);
            const float lon = 6.2831853f * float(j) / kCols;
            const Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat),
                         std::cos(lat) * std::cos(lon)};
            m->positions.push_back(n);
            m->normals.push_back(n);
            m->uvs.push_back({float(j) / kCols, float(i) / kRows});
        }
    const auto at = [](int i, int j) { return uint32_t(i * (kCols + 1) + j); };
    for (int i = 0; i < kRows; ++i)
        for (int j = 0; j < kCols; ++j)
            m->indices.insert(m->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                                 at(i + 1, j + 1), at(i + 1, j)});
    m->submeshes = {{0, uint32_t(m->indices.size())}};
    m->recalculate_bounds();
    return m;
}

struct LightingCase {
    const char* name;
    bool curved;     // the ball, else a flat square
    bool two_sided;  // the square seen from its back
    int tolerance;   // largest difference of a channel, in levels
    int most;        // the difference that all but 1 % of the surface's pixels stay within
};

void PrintTo(const LightingCase& c, std::ostream* os) {
    *os << c.name;
}

eng::Texture draw(const LightingCase& c, float specular) {
    // Looking along +Z from 3 m; the sun comes from the upper left, ahead of the camera.
    gl_test::Scene s({0, 0, -3});
    auto& sun = s.t.world().create_object("Sun");
    sun.transform().set_euler_angles({35, 30, 0});
    auto* light = sun.add_component<eng::Light>();
    light->shadows = false;
    light->ambient = {0.3f, 0.3f, 0.35f};
    auto m = gl_test::material(ShaderKind::Opaque, Color{0.8f, 0.5f, 0.3f, 1.0f});
    m->specular = specular;
    m->two_sided = c.two_sided;
    auto& o = s.object("Surface", c.curved ? sphere() : gl_test::quad_mesh(2.0f), {m});
    // The square faces -Z, the camera; turned half round, its back faces the camera.
    o.transform().set_euler_angles({20, c.two_sided ? 200.0f : 20.0f, 0});
    return s.draw();
}

class VertexLighting : public ::testing::TestWithParam<LightingCase> {};

TEST_P(VertexLighting, MatchesPerPixelLighting) {
    MG_REQUIRE_GL();
    const LightingCase& c = GetParam();
    const eng::Texture matte = draw(c, 0.0f);
    const eng::Texture shiny = draw(c, 1e-6f);
    int worst = 0, lit = 0, beyond_most = 0;
    for (int y = 0; y < matte.height; ++y)
        for (int x = 0; x < matte.width; ++x) {
            const auto a = pixel(matte, x, y), b = pixel(shiny, x, y);
            const int off =
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, off);
            beyond_most += off > c.most;
            lit += a.r > 120;  // the surface's lit side, well above its ambient-only side
        }
    EXPECT_LE(worst, c.tolerance);
    EXPECT_LE(beyond_most, lit / 100) << "pixels off by more than " << c.most;
    // The surface is there and faces the sun where it should: a picture of nothing would pass.
    EXPECT_GT(lit, 2000);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, VertexLighting,
                         // On the ball the light is interpolated between vertices 7.5
                         // degrees apart; it differs most along the line where the sun's
                         // light ends, which the vertices soften.
                         ::testing::Values(LightingCase{"flat", false, false, 1, 1},
                                           LightingCase{"flat_back_face", false, true, 1, 1},
                                           LightingCase{"ball", true, false, 16, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
