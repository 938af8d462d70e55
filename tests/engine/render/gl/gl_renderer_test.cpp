#include "engine/render/gl/gl_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/trail_renderer.h"
#include "gl_test_util.h"

namespace {

using eng::Color;
using eng::ShaderKind;
using eng::Vec3;
using gl_test::luminance;
using gl_test::pixel;
using gl_test::Scene;

// A sun shining straight down on a 10 m floor, and a 1 m lid 1 m above the floor at x = 2.
std::pair<eng::Light*, eng::Object*> sun_over_floor_and_lid(Scene& s) {
    auto& sun = s.t.world().create_object("Sun");
    sun.transform().set_euler_angles({90, 0, 0});
    auto* light = sun.add_component<eng::Light>();
    // Shadow strength and ambient light leave the shaded floor dim rather than black, so the tests
    // compare it with lit floor instead of with zero.
    light->shadow_strength = 0.8f;
    light->ambient = {0.2f, 0.2f, 0.2f};
    // An unturned quad faces the camera on the -Z side; this turn lays it flat with its face up,
    // towards the sun.
    const auto up = eng::Quat::from_euler({90, 0, 0});
    s.object("Floor", gl_test::quad_mesh(10.0f),
             {gl_test::material(ShaderKind::Opaque, Color::white())})
        .transform()
        .set_rotation(up);
    auto& lid = s.object("Lid", gl_test::quad_mesh(1.0f),
                         {gl_test::material(ShaderKind::Opaque, Color::white())}, {2, 1, 0});
    lid.transform().set_rotation(up);
    // Both pointers belong to the scene's world, so they are good only as long as the scene passed
    // in.
    return {light, &lid};
}

TEST(GlRenderer, UnlitQuadInTheCentreAndSkyAboveAndBelow) {
    MG_REQUIRE_GL();
    Scene s;
    auto& sky = s.sky();
    sky.top = {0.1f, 0.3f, 0.9f};
    sky.horizon = {0.9f, 0.9f, 0.9f};
    sky.bottom = {0.2f, 0.5f, 0.2f};
    s.object("Red", gl_test::quad_mesh(1.0f), {gl_test::material(ShaderKind::Unlit, Color::red())});
    auto img = s.draw();
    ASSERT_EQ(img.width, gl_test::kWidth);
    ASSERT_EQ(img.height, gl_test::kHeight);
    // Unlit means the colour arrives as set, whatever the light; the limits leave a few levels for
    // rounding.
    auto centre = pixel(img, 160, 90);
    EXPECT_GE(centre.r, 250);
    EXPECT_LE(centre.g, 5);
    EXPECT_LE(centre.b, 5);
    // Looking level: blue overhead at the top edge, ground colour at the bottom edge.
    auto top = pixel(img, 10, 179), bottom = pixel(img, 10, 0);
    EXPECT_GT(top.b, top.r + 60) << top.r << " " << top.g << " " << top.b;
    EXPECT_GT(bottom.g, bottom.r + 40) << bottom.r << " " << bottom.g << " " << bottom.b;
    EXPECT_GT(pixel(img, 10, 90).r, 150);  // the pale horizon across the middle
}

TEST(GlRenderer, NarrowerFieldOfViewShowsTheQuadLarger) {
    MG_REQUIRE_GL();
    // Counts the red pixels of the middle row in a scene of its own. The quad is as wide as it is
    // high, so the count can be compared with its height on screen: 180 / (10 * tan(30 degrees))
    // is 31.2, and with tan(15 degrees) it is 67.2.
    auto red_width = [](float fov) {
        Scene s;
        s.camera->field_of_view = fov;
        s.object("Red", gl_test::quad_mesh(1.0f),
                 {gl_test::material(ShaderKind::Unlit, Color::red())});
        auto img = s.draw();
        int n = 0;
        for (int x = 0; x < img.width; ++x)
            n += pixel(img, x, 90).r > 200 && pixel(img, x, 90).g < 50;
        return n;
    };
    const int wide = red_width(60), narrow = red_width(30);
    // The quad's height on screen is 1 / (2 * 5 * tan(fov / 2)) of the view: 31 and 67 pixels.
    EXPECT_NEAR(wide, 31, 2);
    EXPECT_NEAR(narrow, 67, 2);
}

TEST(GlRenderer, TransparentSurfacesBlendFarthestFirst) {
    MG_REQUIRE_GL();
    Scene s;
    auto& sun = s.t.world().create_object("Sun");  // shining along +Z: the quads face it fully
    // The near quad stands between this light and the others, so with shadows on it could darken
    // them and upset the blend.
    sun.add_component<eng::Light>()->shadows = false;
    // Listed near first, so a renderer that drew in list order would get the order wrong.
    s.object("Near blue", gl_test::quad_mesh(2.0f),
             {gl_test::material(ShaderKind::Transparent, {0, 0, 1, 0.5f})}, {0, 0, -1});
    s.object("Far green", gl_test::quad_mesh(2.0f),
             {gl_test::material(ShaderKind::Transparent, {0, 1, 0, 0.5f})}, {0, 0, 1});
    s.object("Back red", gl_test::quad_mesh(4.0f),
             {gl_test::material(ShaderKind::Unlit, Color::red())}, {0, 0, 3});
    auto c = pixel(s.draw(), 160, 90);
    // Red, then green over it, then blue over both: (1/4, 1/4, 1/2). Drawn in list order it
    // would be (1/4, 1/2, 1/4).
    EXPECT_GT(c.b, c.g + 40) << c.r << " " << c.g << " " << c.b;
    // Each quad of alpha 0.5 halves what lies behind it, so the red falls from 255 to 128 and then
    // to 64.
    EXPECT_NEAR(c.r, 64, 6);  // the opaque quad shows through both
}

// A guide drawn on top (the aim line) shows through a wall in front of it; without the flag the
// wall hides it.
TEST(GlRenderer, ASurfaceDrawnOnTopShowsThroughWhatStandsBeforeIt) {
    MG_REQUIRE_GL();
    auto centre = [](bool on_top) {
        Scene s;
        auto& sun = s.t.world().create_object("Sun");
        sun.add_component<eng::Light>()->shadows = false;
        s.object("Wall", gl_test::quad_mesh(4.0f),
                 {gl_test::material(ShaderKind::Unlit, Color::red())}, {0, 0, -1});
        auto guide = gl_test::material(ShaderKind::Transparent, {0, 0, 1, 0.9f});
        guide->on_top = on_top;
        s.object("Guide", gl_test::quad_mesh(1.0f), {guide}, {0, 0, 2});
        return pixel(s.draw(), 160, 90);
    };
    const auto shown = centre(true), hidden = centre(false);
    EXPECT_GT(shown.b, shown.r + 100) << shown.r << " " << shown.g << " " << shown.b;
    EXPECT_GT(hidden.r, 240) << hidden.r << " " << hidden.g << " " << hidden.b;
    EXPECT_LT(hidden.b, 10);
}

TEST(GlRenderer, SunCastsAShadowBelowAnObject) {
    MG_REQUIRE_GL();
    Scene s({0, 6, -6});
    auto [light, lid] = sun_over_floor_and_lid(s);
    auto img = s.draw();
    // Finds the pixel where a floor point appears. It holds img by reference, so after the second
    // draw the same lambda reads the new image.
    auto at = [&](Vec3 world) {
        Vec3 p = s.camera->world_to_screen_point(world, gl_test::kWidth, gl_test::kHeight);
        return pixel(img, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The first point lies right under the lid and the second is its mirror image, so without a
    // shadow both would look alike.
    const float shaded = luminance(at({2, 0, 0})), open = luminance(at({-2, 0, 0}));
    EXPECT_LT(shaded, open * 0.5f) << shaded << " vs " << open;
    light->shadows = false;
    img = s.draw();
    // Drawn again without shadows, the two points must match, which shows that the difference
    // above came from the shadow and not from the angle or the floor.
    EXPECT_NEAR(luminance(at({2, 0, 0})), luminance(at({-2, 0, 0})), 3.0f);
}

TEST(GlRenderer, TrailIsDrawnAlongItsPathAndNotWhenDisabled) {
    MG_REQUIRE_GL();
    Scene s;
    auto& o = s.t.world().create_object("Pivot");
    auto* trail = o.add_component<eng::TrailRenderer>();
    // Long enough that no part of the trail laid down in these 21 frames has run out when it is
    // drawn.
    trail->time = 10;
    trail->width = 0.3f;
    // The same colour at both ends, so one colour test holds along the whole length.
    trail->color = trail->end_color = {1, 0, 1, 1};
    for (int i = 0; i <= 20; ++i) {  // left to right across the view, 2.5 units in all
        o.transform().set_position({-1.25f + 0.125f * i, 0, 0});
        // A frame must pass after each move, because the trail picks up the object's position as
        // the world updates.
        s.t.frames(1);
    }
    auto magenta = [](gl_test::Rgb c) { return c.r > 200 && c.b > 200 && c.g < 60; };
    auto img = s.draw();
    int across = 0;
    for (int x = 0; x < img.width; ++x) across += magenta(pixel(img, x, 90));
    // The view is 5.77 units high at that distance, over 180 pixels, so 2.5 units cover 2.5 / 5.77
    // * 180 = 78.
    EXPECT_NEAR(across, 78, 4);  // 2.5 units at 5 units' distance, 60 degrees of view
    // Row 120 is 30 pixels above the middle, or about 0.96 units, while the trail reaches 0.15 to
    // either side.
    EXPECT_FALSE(magenta(pixel(img, 160, 120)));  // 0.3 wide: not far above the path
    trail->set_enabled(false);
    EXPECT_FALSE(magenta(pixel(s.draw(), 160, 90)));
}

TEST(GlRenderer, DrawsNothingButClearsWithoutACamera) {
    MG_REQUIRE_GL();
    Scene s;
    s.camera->set_enabled(false);
    s.object("Red", gl_test::quad_mesh(1.0f), {gl_test::material(ShaderKind::Unlit, Color::red())});
    auto c = pixel(s.draw(), 160, 90);
    EXPECT_LT(c.r, c.b);  // the clear colour, not the quad
    // The count tells a frame in which nothing was drawn from one whose quad merely missed the
    // middle pixel.
    EXPECT_EQ(gl_test::Context::get().renderer->last_frame().triangles, 0);
}

}  // namespace

TEST(GlRenderer, ARenderScaleBelowOneStillFillsTheWindowWithTheSameView) {
    MG_REQUIRE_GL();
    auto& ctx = gl_test::Context::get();
    // With anti-aliasing the scene is resolved and blitted; without, its colour is a texture
    // the renderer stretches over the window itself.
    eng::RendererDef plain_def = gl_test::renderer_def();
    plain_def.msaa_samples = 0;
    eng::GlRenderer plain(plain_def);
    std::string error;
    ASSERT_TRUE(plain.init(error)) << error;
    for (eng::GlRenderer* renderer : {ctx.renderer.get(), &plain})
        for (float scale : {1.0f, 0.75f, 0.5f}) {
            SCOPED_TRACE(renderer == &plain ? "without anti-aliasing"
                                            : "anti-aliased when offered");
            renderer->set_render_scale(scale);
            Scene s;
            s.object("Red", gl_test::quad_mesh(1.0f),
                     {gl_test::material(ShaderKind::Unlit, Color::red())});
            renderer->render(s.t.world(), gl_test::kWidth, gl_test::kHeight);
            const std::string path = (s.t.dir().path() / "frame.png").string();
            ASSERT_TRUE(ctx.window.screenshot(path)) << ctx.window.error();
            const auto img = eng::Texture::load(path);
            int first = -1, n = 0;
            for (int x = 0; x < img.width; ++x)
                if (pixel(img, x, 90).r > 200 && pixel(img, x, 90).g < 50) {
                    if (first < 0) first = x;
                    ++n;
                }
            // 31 pixels wide around the centre, as at full size; the sky reaches the far corner.
            EXPECT_NEAR(n, 31, 3) << scale;
            EXPECT_NEAR(first, 160 - 15, 2) << scale;
            EXPECT_GT(pixel(img, img.width - 1, img.height - 1).b, 150) << scale;
            EXPECT_GT(pixel(img, 0, 0).b, 150) << scale;
        }
    ctx.renderer->set_render_scale(1.0f);
}

TEST(GlRenderer, ShadowsFollowAMovingCasterOverAKeptMapAndTheKeptMapFollowsEdits) {
    MG_REQUIRE_GL();
    Scene s({0, 6, -6});
    eng::Object& lid = *sun_over_floor_and_lid(s).second;
    // Compares a floor point with the one at (0, 0, 2) in the same image. The lid moves along x
    // and reaches no further than 0.5 in z, so that reference point stays in the sun.
    auto shaded = [&](const eng::Texture& img, Vec3 world) {
        Vec3 p = s.camera->world_to_screen_point(world, gl_test::kWidth, gl_test::kHeight);
        const float dark = luminance(pixel(img, static_cast<int>(p.x), static_cast<int>(p.y)));
        Vec3 q = s.camera->world_to_screen_point({0, 0, 2}, gl_test::kWidth, gl_test::kHeight);
        return dark < 0.5f * luminance(pixel(img, static_cast<int>(q.x), static_cast<int>(q.y)));
    };
    // Still for long enough to be kept, then moving each frame, then still again and kept.
    for (int i = 0; i < 40; ++i) s.draw();
    EXPECT_TRUE(shaded(s.draw(), {2, 0, 0}));
    // The first step already clears the old place: at x = 1 the lid covers 0.5 to 1.5, so the
    // floor at x = 2 must be lit in that very frame. A shadow still there would come from the kept
    // map.
    for (float x : {1.0f, 0.5f, 0.0f, -0.5f, -1.0f, -1.5f, -2.0f}) {
        lid.transform().set_position({x, 1, 0});
        auto img = s.draw();
        EXPECT_TRUE(shaded(img, {x, 0, 0})) << x;
        EXPECT_FALSE(shaded(img, {2, 0, 0})) << x;  // no shadow left where it stood
    }
    for (int i = 0; i < 40; ++i) s.draw();
    EXPECT_TRUE(shaded(s.draw(), {-2, 0, 0}));
    // A still caster switched off leaves the kept map too.
    lid.set_active(false);
    // Read from the first image after the switch, so the kept map may not lag even one frame
    // behind.
    EXPECT_FALSE(shaded(s.draw(), {-2, 0, 0}));
}

TEST(GlRenderer, AMoverPassingOverAStillShadowLeavesItWhole) {
    MG_REQUIRE_GL();
    Scene s({0, 6, -6});
    auto [light, still] = sun_over_floor_and_lid(s);  // the still lid at x = 2
    auto& mover = s.object("Mover", gl_test::quad_mesh(1.0f),
                           {gl_test::material(ShaderKind::Opaque, Color::white())}, {-3, 1.5f, 0});
    mover.transform().set_rotation(eng::Quat::from_euler({90, 0, 0}));
    auto shaded = [&](const eng::Texture& img, Vec3 world) {
        Vec3 p = s.camera->world_to_screen_point(world, gl_test::kWidth, gl_test::kHeight);
        const float dark = luminance(pixel(img, static_cast<int>(p.x), static_cast<int>(p.y)));
        Vec3 q = s.camera->world_to_screen_point({0, 0, 2}, gl_test::kWidth, gl_test::kHeight);
        return dark < 0.5f * luminance(pixel(img, static_cast<int>(q.x), static_cast<int>(q.y)));
    };
    for (int i = 0; i < 40; ++i) s.draw();
    // Across the still lid's shadow and out the other side, then back part way.
    for (float x : {-2.0f, -1.0f, 0.0f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 2.0f, 0.0f, -2.0f}) {
        mover.transform().set_position({x, 1.5f, 0});
        auto img = s.draw();
        EXPECT_TRUE(shaded(img, {x, 0, 0.3f})) << x;
        EXPECT_TRUE(shaded(img, {2.3f, 0, -0.3f})) << x << ": the still lid's shadow stays";
        if (std::fabs(x + 2.0f) > 1.0f) {
            EXPECT_FALSE(shaded(img, {-2, 0, 0})) << x << ": nothing left where it passed";
        }
    }
    // The map now ends some 6 m along the view from the eye, near the still lid's shadow: the
    // floor beyond the map is lit, though the shader no longer tests for it.
    light->shadow_distance = 12.0f;
    mover.set_active(false);
    still->transform().set_position({0, 1, 3.7f});
    for (int i = 0; i < 3; ++i) s.draw();
    auto img = s.draw();
    EXPECT_TRUE(shaded(img, {0, 0, 3.5f}));
    EXPECT_FALSE(shaded(img, {0, 0, 4.8f}));
    EXPECT_FALSE(shaded(img, {-4, 0, 4.8f}));
}

namespace {

// A blue-topped sky over white and grey; with a red texture of this opacity when above 0.
void blue_sky(Scene& s, int texture_alpha) {
    auto& sky = s.sky();
    sky.top = {0.1f, 0.3f, 0.9f};
    sky.horizon = sky.bottom = {0.9f, 0.9f, 0.9f};
    if (texture_alpha <= 0) return;
    eng::RenderAssets::of(s.t.world())
        .add("test_sky", std::make_shared<eng::Texture>(eng::Texture::solid(
                             4, 4, 255, 0, 0, static_cast<uint8_t>(texture_alpha))));
    sky.texture.name = "test_sky";
}

}  // namespace

TEST(GlRenderer, ASkyTextureCoversTheUpperSkyAndTheGradientShowsWithoutOne) {
    MG_REQUIRE_GL();
    for (bool textured : {true, false}) {
        SCOPED_TRACE(textured ? "textured" : "plain");
        Scene s;
        blue_sky(s, textured ? 255 : 0);
        auto top = pixel(s.draw(), 160, 179);
        if (textured)
            EXPECT_GT(top.r, top.b + 100) << top.r << " " << top.g << " " << top.b;
        else
            EXPECT_GT(top.b, top.r + 60) << top.r << " " << top.g << " " << top.b;
    }
}

TEST(GlRenderer, TheSkyLeavesNothingOfTheLastFrameBehind) {
    // The colour buffer is not cleared under a sky, so the sky must reach every pixel the
    // surfaces leave, textured or plain, drawn into the scaled target or the window itself.
    MG_REQUIRE_GL();
    auto& renderer = *gl_test::Context::get().renderer;
    for (bool textured : {true, false})
        for (float scale : {1.0f, 0.75f}) {
            SCOPED_TRACE(std::string(textured ? "textured" : "plain") + " at " +
                         std::to_string(scale));
            renderer.set_render_scale(scale);
            Scene s({0, 1, -5});
            blue_sky(s, textured ? 128 : 0);
            auto& wall = s.object("Green wall", gl_test::quad_mesh(40.0f),
                                  {gl_test::material(ShaderKind::Unlit, Color::green())});
            const auto green = [](gl_test::Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; };
            const eng::Texture covered = s.draw();
            ASSERT_TRUE(green(pixel(covered, 0, 0)) && green(pixel(covered, 319, 179)));
            wall.set_active(false);
            const eng::Texture after = s.draw();
            int left = 0;
            for (int y = 0; y < after.height; ++y)
                for (int x = 0; x < after.width; ++x) left += green(pixel(after, x, y)) ? 1 : 0;
            EXPECT_EQ(left, 0);
        }
    renderer.set_render_scale(1.0f);
}

TEST(GlRenderer, UploadedTexturesLeaveNoPixelsBehindAndNewPixelsUploadAgain) {
    MG_REQUIRE_GL();
    Scene s;
    // The test keeps its own pointer to look into the texture after the renderer has used it.
    auto texture = std::make_shared<eng::Texture>(eng::Texture::solid(8, 8, 255, 0, 0));
    eng::RenderAssets::of(s.t.world()).add("test_red", texture);
    // White and unlit, so the colour on screen is the texture's own.
    auto m = gl_test::material(ShaderKind::Unlit, Color::white());
    m->main_texture.name = "test_red";
    s.object("Quad", gl_test::quad_mesh(1.0f), {m});
    auto red = [](gl_test::Rgb c) { return c.r > 200 && c.g < 50; };
    EXPECT_TRUE(red(pixel(s.draw(), 160, 90)));
    // After the upload the pixels in main memory are gone, and the flag tells that apart from a
    // texture that never had any.
    EXPECT_TRUE(texture->pixels.empty());
    EXPECT_TRUE(texture->pixels_on_gpu_only);
    EXPECT_TRUE(red(pixel(s.draw(), 160, 90))) << "drawn from the GPU copy";
    texture->pixels = eng::Texture::solid(8, 8, 0, 255, 0).pixels;
    // New pixels go together with a raised revision, by which the change can be told from the copy
    // already uploaded; the next draw must show green.
    ++texture->revision;
    auto c = pixel(s.draw(), 160, 90);
    EXPECT_TRUE(c.g > 200 && c.r < 50) << c.r << " " << c.g << " " << c.b;
}

namespace {

// A square of side `size` facing -Z, cut into n x n cells of two triangles.
std::shared_ptr<eng::Mesh> dense_square(float size, int n) {
    auto m = std::make_shared<eng::Mesh>();
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            m->positions.push_back({size * (float(x) / n - 0.5f), size * (float(y) / n - 0.5f), 0});
            m->normals.push_back({0, 0, -1});
            m->uvs.push_back({float(x) / n, float(y) / n});
        }
    const auto at = [&](int x, int y) { return uint32_t(y * (n + 1) + x); };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            m->indices.insert(m->indices.end(), {at(x, y), at(x, y + 1), at(x + 1, y + 1), at(x, y),
                                                 at(x + 1, y + 1), at(x + 1, y)});
    m->submeshes = {{0, uint32_t(m->indices.size())}};
    m->recalculate_bounds();
    return m;
}

}  // namespace

TEST(GlRenderer, ADenseMeshDrawnSmallIsDrawnFromItsCoarseCopyAndInFullUpClose) {
    MG_REQUIRE_GL();
    const auto mesh = dense_square(4.0f, 60);  // 7200 triangles
    auto triangles_and_centre = [&](float distance) {
        Scene s({0, 0, -distance});
        s.object("Dense", mesh, {gl_test::material(ShaderKind::Unlit, Color::red())});
        auto img = s.draw();
        return std::pair{gl_test::Context::get().renderer->last_frame().triangles,
                         pixel(img, gl_test::kWidth / 2, gl_test::kHeight / 2)};
    };
    const auto [near_triangles, near_centre] = triangles_and_centre(5.0f);
    EXPECT_EQ(near_triangles, 7200);
    EXPECT_GE(near_centre.r, 250);
    const auto [far_triangles, far_centre] = triangles_and_centre(80.0f);
    EXPECT_GT(far_triangles, 0);
    EXPECT_LT(far_triangles, 1000);
    EXPECT_GE(far_centre.r, 250);  // still there, where it was
    EXPECT_LE(far_centre.g, 5);
}

TEST(GlRenderer, ASceneHandedOverInPartsLooksTheSameAsInOnePart) {
    MG_REQUIRE_GL();
    // Overlapping lit, shadowed and transparent quads at many depths, listed far first, so
    // each part's depth and blending must carry on from the parts before it.
    Scene s({0, 2, -6});
    auto [light, lid] = sun_over_floor_and_lid(s);
    (void)light;
    (void)lid;
    for (int i = 0; i < 12; ++i) {
        const float f = static_cast<float>(i);
        const Color c{0.2f + 0.06f * f, 0.9f - 0.05f * f, 0.3f, i % 3 == 0 ? 0.5f : 1.0f};
        s.object("Quad " + std::to_string(i), gl_test::quad_mesh(1.5f),
                 {gl_test::material(i % 3 == 0 ? ShaderKind::Transparent : ShaderKind::Opaque, c)},
                 {-1.5f + 0.25f * f, 0.5f + 0.1f * f, 2.0f - 0.3f * f});
    }
    s.sky();
    const eng::Texture whole = s.draw();
    const int draws = gl_test::Context::get().renderer->last_frame().draw_calls;

    for (const auto& [triangles, each] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{5, 3}}) {
        eng::RendererDef def = gl_test::renderer_def();
        def.flush_after_triangles = triangles;
        def.flush_after_draws = each;
        eng::GlRenderer parts(def);
        std::string error;
        ASSERT_TRUE(parts.init(error)) << error;
        parts.render(s.t.world(), gl_test::kWidth, gl_test::kHeight);
        EXPECT_EQ(parts.last_frame().draw_calls, draws);
        const std::string file = (s.t.dir().path() / "parts.png").string();
        ASSERT_TRUE(gl_test::Context::get().window.screenshot(file));
        const eng::Texture split = eng::Texture::load(file);
        ASSERT_EQ(split.pixels.size(), whole.pixels.size());
        size_t differing = 0;
        for (size_t k = 0; k < whole.pixels.size(); ++k)
            differing += whole.pixels[k] != split.pixels[k] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "every " << triangles << " triangles, " << each << " draws";
    }
}
