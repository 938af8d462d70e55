/*
 * Advances a curve parameter each frame and poses the object from it. The clock runs even without
 * a curve, so one set later is joined at the parameter already reached.
 */
#include "camera/spline_animator_camera.h"

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

MG_COMPONENT(SplineAnimatorCamera) {
    c.state(MG_F(spline))
        .field(MG_F(speed))
        .unit("1/s")
        .field(MG_F(targetOffSet))
        .field(MG_F(wrapMode))
        .state(MG_F(passedTime));
}

void SplineAnimatorCamera::on_create() {
    // A scene without a tagged curve keeps whatever curve the designer set.
    if (eng::Object* path = world().find_with_tag("Camera_Path"))
        if (auto* curve = path->get_component<eng::Spline>()) spline = curve;
}

void SplineAnimatorCamera::on_update() {
    passedTime += world().time().delta * speed;
    const eng::Spline* curve = spline.get();
    if (!curve) return;
    const eng::Vec3 position =
        curve->position_at(eng::wrap_parameter(wrapMode, passedTime)) + eng::Vec3::up();
    transform().set_position(position);
    // The offset is added before wrapping, so under Clamp 0.95 + 0.1 looks at the curve's end.
    // This point gets no upward shift, which tips the view down towards the curve.
    const eng::Vec3 ahead =
        curve->position_at(eng::wrap_parameter(wrapMode, passedTime + targetOffSet));
    transform().set_rotation(eng::Quat::look_rotation(ahead - position));
}
