// The renderer draws a frame packet and nothing else: packets built here by hand, with no world
// anywhere, give the pictures a scene of the same things gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/draw_list.h"
#include "engine/render/frame_collector.h"
#include "engine/render/frame_packet.h"
#include "engine/render/trail_renderer.h"
#include "gl_test_util.h"

namespace {

using eng::Color;
using eng::ShaderKind;
using eng::Vec3;
using gl_test::pixel;

// The view of gl_test::Scene's default camera: at (0, 0, -5) looking along +Z, 60 degrees high.
eng::FrameCamera packet_camera() {
    eng::FrameCamera c;
    c.position = {0, 0, -5};
    c.forward = Vec3::forward();
    c.view = eng::Mat4::trs(c.position, eng::Quat(), Vec3::one()).inverse();
    c.projection = eng::Mat4::perspective(c.field_of_view,
                                          static_cast<float>(gl_test::kWidth) / gl_test::kHeight,
                                          c.near_clip_plane, c.far_clip_plane);
    return c;
}

eng::DrawItem packet_item(std::shared_ptr<const eng::Mesh> mesh, const eng::Material& material,
                          Vec3 position, Vec3 eye) {
    eng::DrawItem item;
    item.mesh = std::move(mesh);
    item.material = &material;
    item.model = eng::Mat4::trs(position, eng::Quat(), Vec3::one());
    item.center = position;
    item.radius = 1.0f;
    item.distance = eng::distance(eye, position);
    return item;
}

eng::Texture draw_packet(const eng::FramePacket& packet) {
    auto& ctx = gl_test::Context::get();
    ctx.renderer->render(packet);
    const auto path = std::filesystem::path(::testing::TempDir()) / "frame_packet.png";
    EXPECT_TRUE(ctx.window.screenshot(path.string())) << ctx.window.error();
    return eng::Texture::load(path);
}

bool same_pixels(const eng::Texture& a, const eng::Texture& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST(GlFramePacket, APacketBuiltByHandIsDrawnWithoutAWorld) {
    MG_REQUIRE_GL();
    eng::FramePacket packet;
    packet.width = gl_test::kWidth;
    packet.height = gl_test::kHeight;
    packet.camera = packet_camera();
    packet.sky = eng::FrameSky{{0.1f, 0.3f, 0.9f}, {0.9f, 0.9f, 0.9f}, {0.2f, 0.5f, 0.2f}, ""};
    // Left: white, textured green by the packet. Right: red, naming a texture the packet lacks.
    auto green = gl_test::material(ShaderKind::Unlit, Color::white());
    green->main_texture.name = "green";
    auto red = gl_test::material(ShaderKind::Unlit, Color::red());
    red->main_texture.name = "not in the packet";
    packet.textures["green"] = std::make_shared<eng::Texture>(eng::Texture::solid(4, 4, 0, 255, 0));
    const auto quad = gl_test::quad_mesh(1.0f);
    const Vec3 eye = packet.camera->position;
    packet.draw_list.opaque = {packet_item(quad, *green, {-1.5f, 0, 0}, eye),
                               packet_item(quad, *red, {1.5f, 0, 0}, eye)};
    // Magenta along y = -1, from x = -1 to 1: about 62 pixels across.
    eng::FrameTrail trail;
    for (int i = 0; i <= 8; ++i)
        trail.points.push_back({{-1.0f + 0.25f * i, -1, 0}, 0.15f, {1, 0, 1, 1}});
    packet.trails = {trail};

    const auto img = draw_packet(packet);
    // 1 unit at 5 units' distance is 31 pixels of the 180 high view.
    const auto left = pixel(img, 113, 90), right = pixel(img, 207, 90);
    EXPECT_TRUE(left.g > 250 && left.r < 5 && left.b < 5) << left.r << " " << left.g;
    EXPECT_TRUE(right.r > 250 && right.g < 5 && right.b < 5) << right.r << " " << right.g;
    const auto top = pixel(img, 10, 179), middle = pixel(img, 160, 90);
    EXPECT_GT(top.b, top.r + 60);  // the packet's sky overhead
    EXPECT_GT(middle.r, 150);      // and its pale horizon between the quads
    int across = 0;
    for (int x = 0; x < img.width; ++x) {
        const auto c = pixel(img, x, 59);
        across += c.r > 200 && c.b > 200 && c.g < 60;
    }
    EXPECT_NEAR(across, 62, 4);
    const auto& stats = gl_test::Context::get().renderer->last_frame();
    EXPECT_EQ(stats.triangles, 4);
    EXPECT_EQ(stats.interface_items, 0);

    // Without a camera only the clear colour is drawn, whatever else the packet holds.
    packet.camera.reset();
    const auto c = pixel(draw_packet(packet), 113, 90);
    EXPECT_LT(c.r, c.b);
    EXPECT_LT(c.g, 200);
    EXPECT_EQ(gl_test::Context::get().renderer->last_frame().triangles, 0);
}

// The collected packet of a lit scene with a shadow, a sky and a trail, and the same numbers
// typed into a packet by hand, give the same picture to the byte.
TEST(GlFramePacket, AHandBuiltPacketDrawsWhatTheSameSceneDraws) {
    MG_REQUIRE_GL();
    gl_test::Scene s;
    auto& sky = s.sky();
    sky.top = {0.1f, 0.3f, 0.9f};
    auto& sun = s.t.world().create_object("Sun");
    sun.transform().set_euler_angles({60, 0, 0});  // from above the camera, ahead and down
    auto* light = sun.add_component<eng::Light>();
    light->shadow_strength = 0.8f;
    const auto floor = gl_test::material(ShaderKind::Opaque, Color::white());
    s.object("Back", gl_test::quad_mesh(10.0f), {floor}, {0, 0, 3});
    s.object("Front", gl_test::quad_mesh(1.0f), {floor}, {0.5f, 0, 1});
    auto& head = s.t.world().create_object("Head");
    auto* trail = head.add_component<eng::TrailRenderer>();
    trail->time = 10;
    trail->color = {1, 0, 1, 1};
    for (int i = 0; i <= 8; ++i) {
        head.transform().set_position({-1.0f + 0.25f * i, -1, 0});
        s.t.frames(1);
    }
    const auto scene = s.draw();

    eng::FramePacket packet;
    packet.width = gl_test::kWidth;
    packet.height = gl_test::kHeight;
    packet.camera = packet_camera();
    packet.light = eng::FrameLight{};
    packet.light->direction = sun.transform().forward();
    packet.light->shadow_strength = 0.8f;
    packet.sky = eng::FrameSky{};
    packet.sky->top = {0.1f, 0.3f, 0.9f};
    const auto back = gl_test::quad_mesh(10.0f), front = gl_test::quad_mesh(1.0f);
    const Vec3 eye = packet.camera->position;
    packet.draw_list.opaque = {packet_item(front, *floor, {0.5f, 0, 1}, eye),
                               packet_item(back, *floor, {0, 0, 3}, eye)};
    packet.draw_list.opaque[0].radius = front->bounds_max().length();
    packet.draw_list.opaque[1].radius = back->bounds_max().length();
    eng::FrameTrail ribbon;
    for (const auto& p : trail->points())
        ribbon.points.push_back(
            {p.position,
             (trail->width + (trail->end_width - trail->width) * trail->age_fraction(p)) * 0.5f,
             lerp(trail->color, trail->end_color, trail->age_fraction(p))});
    packet.trails = {ribbon};
    const auto by_hand = draw_packet(packet);
    EXPECT_TRUE(same_pixels(scene, by_hand));
    // Both hold the shadow and the trail, so the comparison covers them.
    EXPECT_GT(gl_test::Context::get().renderer->last_frame().shadow_casters, 0);
    int magenta = 0;
    for (int x = 0; x < by_hand.width; ++x) {
        const auto c = pixel(by_hand, x, 59);
        magenta += c.r > 200 && c.b > 200 && c.g < 60;
    }
    EXPECT_GT(magenta, 40);
}

}  // namespace
