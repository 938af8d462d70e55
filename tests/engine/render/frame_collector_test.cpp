/*
 * Checks what eng::FrameCollector gathers from a world into a FramePacket: the view, a light, the
 * sky, the sorted draw list, the trails and the textures by name. collect finds the main camera
 * itself, while collect_view is handed one. Both return the packet by reference, and each test
 * finishes reading it before collecting again. Every test uses the fixture's single collector, so
 * repeated calls also show what carries over from one frame to the next.
 */
#include "engine/render/frame_collector.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/sky.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/object.h"
#include "render_test_util.h"

namespace {

using eng::Vec3;

class FrameCollectorTest : public ::testing::Test {
protected:
    eng::Camera& camera(Vec3 position) {
        auto& o = t.world().create_object("Main Camera");
        // The tag marks this as the camera that collect should pick; a camera made without it
        // serves only as an outside view.
        o.set_tag("MainCamera");
        o.transform().set_position(position);
        return *o.add_component<eng::Camera>();
    }
    // A one-triangle mesh whose material names `texture`.
    void textured(const std::string& name, const std::string& texture, float z) {
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->positions = {{-0.5f, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}};
        mesh->normals.assign(3, {0, 0, -1});
        mesh->uvs.assign(3, {});
        mesh->indices = {0, 1, 2};
        mesh->submeshes = {{0, 3}};
        mesh->recalculate_bounds();
        auto material = std::make_shared<eng::Material>();
        // The material holds just a name. The picture has to be registered in the world's
        // RenderAssets under the same name for the packet to carry it.
        material->main_texture.name = texture;
        auto& o = t.world().create_object(name);
        o.transform().set_position({0, 0, z});
        o.add_component<eng::MeshFilter>()->set_shared_mesh(mesh);
        // The shader is left at its default, which the tests rely on to land in the opaque queue.
        o.add_component<eng::MeshRenderer>()->set_shared_materials({material});
    }
    eng::FrameCollector collector;
    render_test::TestWorld t;
};

TEST_F(FrameCollectorTest, AWorldWithoutACameraGivesAPacketOfNothingToDraw) {
    textured("Thing", "", 2);
    const eng::FramePacket& p = collector.collect(t.world(), 320, 180);
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 180);
    EXPECT_FALSE(p.camera);
    EXPECT_FALSE(p.light);
    EXPECT_FALSE(p.sky);
    // The world does hold an object, but with no eye to sort from the list stays empty. The size
    // and the overlay world are filled in all the same.
    EXPECT_TRUE(p.draw_list.opaque.empty());
    EXPECT_EQ(p.overlay_world, &t.world());
}

TEST_F(FrameCollectorTest, TakesTheMainCameraTheFirstEnabledLightAndAnEnabledSky) {
    eng::Camera& cam = camera({1, 2, -5});
    cam.field_of_view = 40;
    auto& off = t.world().create_object("Off");
    // Created before the sun, so taking the first light without looking at whether it is enabled
    // would pick this one.
    off.add_component<eng::Light>()->set_enabled(false);
    auto& sun = t.world().create_object("Sun");
    // A quarter turn about x points the light straight down, hence the direction of y = -1
    // expected below.
    sun.transform().set_euler_angles({90, 0, 0});
    auto* light = sun.add_component<eng::Light>();
    // A value set on the sun alone, showing that its settings reach the packet along with its
    // direction.
    light->shadow_distance = 12;
    auto* sky = t.world().create_object("Sky").add_component<eng::Sky>();
    sky->top = {0.1f, 0.2f, 0.3f};
    sky->texture.name = "clouds";
    eng::RenderAssets::of(t.world()).add(
        "clouds", std::make_shared<eng::Texture>(eng::Texture::solid(1, 1, 0, 0, 0)));
    textured("Near", "", 2);
    textured("Far", "", 9);

    const eng::FramePacket& p = collector.collect(t.world(), 200, 100);
    // The camera, light and sky may be absent, so each is asserted before it is read.
    ASSERT_TRUE(p.camera);
    EXPECT_EQ(p.camera->position, Vec3(1, 2, -5));
    EXPECT_FLOAT_EQ(p.camera->field_of_view, 40);
    // The projection is the camera's for the packet's aspect, 2:1.
    const eng::Mat4 want = cam.projection_matrix(2.0f);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(p.camera->projection.m[i], want.m[i]) << i;
    ASSERT_TRUE(p.light);
    EXPECT_NEAR(p.light->direction.y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.light->shadow_distance, 12);
    ASSERT_TRUE(p.sky);
    EXPECT_FLOAT_EQ(p.sky->top.b, 0.3f);
    EXPECT_EQ(p.sky->texture, "clouds");
    // No object's material names this texture; it is in the packet because the sky asks for it.
    EXPECT_TRUE(p.textures.count("clouds"));
    ASSERT_EQ(p.draw_list.opaque.size(), 2u);
    EXPECT_EQ(p.draw_list.opaque[0].renderer->object().name(), "Near");

    sky->set_enabled(false);
    EXPECT_FALSE(collector.collect(t.world(), 200, 100).sky);
    // The textures are those the current frame needs: once the sky is off, its texture goes too,
    // though it is still registered.
    EXPECT_FALSE(collector.collect(t.world(), 200, 100).textures.count("clouds"));
}

TEST_F(FrameCollectorTest, AViewFromAnotherCameraSortsFromItsEyeAndLeavesTheInterfaceOut) {
    camera({0, 0, -5});
    // Left untagged, so the last check can tell the given camera from the main one.
    auto* outside = t.world().create_object("Outside").add_component<eng::Camera>();
    outside->transform().set_position({0, 0, 20});
    textured("Near the main camera", "", 2);
    textured("Near the outside one", "", 9);
    const eng::FramePacket& p = collector.collect_view(t.world(), *outside, 320, 180);
    ASSERT_TRUE(p.camera);
    EXPECT_EQ(p.camera->position, Vec3(0, 0, 20));
    ASSERT_EQ(p.draw_list.opaque.size(), 2u);
    // From z = 20 the objects at z = 2 and 9 are 18 and 11 away along the axis, so the second
    // comes first. From the main camera at z = -5 they would be 7 and 14 away and the order would
    // be the reverse.
    EXPECT_EQ(p.draw_list.opaque[0].renderer->object().name(), "Near the outside one");
    EXPECT_EQ(p.overlay_world, nullptr);
    // Collecting through another camera must not change which one the next ordinary frame uses.
    EXPECT_EQ(collector.collect(t.world(), 320, 180).camera->position, Vec3(0, 0, -5));
}

TEST_F(FrameCollectorTest, TrailsCarryTheirWidthAndColourByAgeAndShortOrDisabledOnesAreLeftOut) {
    camera({0, 0, -5});
    // Width and colour run from one end value to the other with age, and both end values differ
    // from the start, so a point that ignored its age would show.
    const auto trail = [&](const std::string& name) {
        auto* r = t.world().create_object(name).add_component<eng::TrailRenderer>();
        r->time = 10;
        r->width = 0.4f;
        r->end_width = 0.0f;
        r->color = {1, 0, 0, 1};
        r->end_color = {0, 0, 1, 0};
        return r;
    };
    eng::TrailRenderer* moving = trail("Moving");
    eng::TrailRenderer* hidden = trail("Hidden");
    trail("Still");  // never moves: a single point
    for (int i = 0; i < 5; ++i) {
        moving->transform().set_position({0.5f * i, 0, 0});
        // This one moves as well, so it has points enough to be drawn and is left out only because
        // it is disabled.
        hidden->transform().set_position({0, 0.5f * i, 0});
        t.frames(1);
    }
    hidden->set_enabled(false);
    const eng::FramePacket& p = collector.collect(t.world(), 320, 180);
    ASSERT_EQ(p.trails.size(), 1u);
    const auto& pts = p.trails[0].points;
    ASSERT_EQ(pts.size(), moving->points().size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // No frame passes between collecting and this loop, so the ages read here are those the
        // packet was built from.
        const float age = moving->age_fraction(moving->points()[i]);
        EXPECT_EQ(pts[i].position, moving->points()[i].position);
        // Half of a width falling from 0.4 to 0: at age 0.25 the width is 0.3, so the half width
        // is 0.15, and red has fallen from 1 to 0.75.
        EXPECT_FLOAT_EQ(pts[i].half_width, 0.2f * (1 - age)) << i;
        EXPECT_FLOAT_EQ(pts[i].color.r, 1 - age) << i;
    }
    EXPECT_GT(pts.front().half_width, 0.0f);
    EXPECT_LT(pts.front().half_width, pts.back().half_width);  // the oldest is the thinnest
}

TEST_F(FrameCollectorTest, TexturesComeByNameAndAMissingOneIsReportedOnce) {
    camera({0, 0, -5});
    eng::RenderAssets::of(t.world()).add(
        "grass", std::make_shared<eng::Texture>(eng::Texture::solid(2, 2, 0, 255, 0)));
    textured("Lawn", "grass", 2);
    // A second user of the same name must share the one entry.
    textured("Edge", "grass", 3);
    textured("Hole", "no such texture", 4);
    for (int frame = 0; frame < 3; ++frame) {
        const eng::FramePacket& p = collector.collect(t.world(), 320, 180);
        // One entry for three objects: grass once, and none for the name that could not be found.
        ASSERT_EQ(p.textures.size(), 1u);
        EXPECT_EQ(p.textures.at("grass")->width, 2);
    }
    // The missing name was asked for in all three frames, yet it counts as a single error rather
    // than one per frame.
    EXPECT_EQ(t.world().content_error_count(), 1u);
}

}  // namespace
