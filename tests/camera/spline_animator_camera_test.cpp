/*
 * Checks a component that moves its object along the curve found by tag and turns it towards a
 * point on that curve. The component is added before start(), so it is created in the same batch
 * as the curve. speed times the seconds passed gives passedTime, and the wrap mode turns that into
 * a curve parameter.
 */
#include "camera/spline_animator_camera.h"

#include <gtest/gtest.h>

#include "tests/camera/camera_scene.h"

namespace {

using camera_test::CameraScene;
using eng::Vec3;

TEST(SplineAnimatorCameraTest, RidesTheTaggedCurveOneUnitAboveLookingDown) {
    CameraScene s;
    eng::Object& eye = s.t.world().create_object("Eye");
    auto* rider = eye.add_component<SplineAnimatorCamera>();
    rider->speed = 0.5f;
    s.start();
    EXPECT_EQ(rider->spline.get(), s.curve);
    s.t.simulate(1.0f);
    EXPECT_NEAR(rider->passedTime, 0.5f, 1e-4f);
    EXPECT_VEC3_NEAR(eye.transform().position(),
                     s.curve->position_at(rider->passedTime) + Vec3::up(), 1e-4f);
    EXPECT_VEC3_NEAR(eye.transform().forward(), Vec3::down(), 1e-5f) << "straight down";

    // With the default clamp it comes to rest above the curve's end, still looking down.
    s.t.simulate(2.0f);
    // passedTime itself is not clamped and goes on to 0.5 * 3 = 1.5; the clamp applies to the
    // parameter used on the curve.
    EXPECT_NEAR(rider->passedTime, 1.5f, 1e-3f);
    EXPECT_VEC3_NEAR(eye.transform().position(), s.curve->position_at(1.0f) + Vec3::up(), 1e-5f);
    EXPECT_VEC3_NEAR(eye.transform().forward(), Vec3::down(), 1e-5f) << "at rest";
}

TEST(SplineAnimatorCameraTest, LooksAtTheCurvePointAhead) {
    CameraScene s;
    eng::Object& eye = s.t.world().create_object("Eye");
    auto* rider = eye.add_component<SplineAnimatorCamera>();
    rider->speed = 0.1f;
    rider->targetOffSet = 0.2f;
    // Under Clamp, 0.9 + 0.2 would stop at 1 and the camera would look at the curve's end instead.
    rider->wrapMode = eng::WrapMode::Repeat;
    s.start();
    s.t.simulate(9.0f);  // passedTime 0.9: the point ahead wraps round to 0.1
    const Vec3 ahead = s.curve->position_at(0.1f);
    const Vec3 look = (ahead - eye.transform().position()).normalized();
    EXPECT_VEC3_NEAR(eye.transform().forward(), look, 1e-3f);
}

TEST(SplineAnimatorCameraTest, WithoutACurveItStaysPut) {
    CameraScene s;
    s.curve_object->set_tag("Untagged");
    eng::Object& eye = s.t.world().create_object("Eye");
    // A position away from the origin, so a fall back to zero would be seen.
    eye.transform().set_position({5, 5, 5});
    auto* rider = eye.add_component<SplineAnimatorCamera>();
    s.start();
    s.t.simulate(0.5f);
    EXPECT_FALSE(rider->spline.alive());
    EXPECT_VEC3_NEAR(eye.transform().position(), eng::Vec3(5, 5, 5), 0.0f);
}

}  // namespace
