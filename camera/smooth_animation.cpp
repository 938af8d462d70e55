/*
 * Trails a target by easing yaw and height only; the horizontal distance is set afresh each frame
 * and does not lag.
 */
#include "camera/smooth_animation.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

MG_COMPONENT(Smooth_Animation) {
    c.field(MG_F(target))
        .field(MG_F(distance))
        .unit("m")
        .field(MG_F(height))
        .unit("m")
        .field(MG_F(heightDamping))
        .unit("1/s")
        .field(MG_F(rotationDamping))
        .unit("1/s");
}

void Smooth_Animation::on_late_update() {
    eng::Object* followed = target.get();
    if (!followed) return;
    const float dt = world().time().delta;
    const eng::Vec3 goal = followed->transform().position();
    const float wanted_yaw = followed->transform().euler_angles().y;
    const float wanted_height = goal.y + height;

    // The factor is a share of the remaining gap: rotationDamping 3 at 0.02 s closes 6 percent of
    // it this frame.
    const float yaw =
        eng::mathf::lerp_angle(transform().euler_angles().y, wanted_yaw, rotationDamping * dt);
    const float new_height =
        eng::mathf::lerp(transform().position().y, wanted_height, heightDamping * dt);
    const float radians = yaw * eng::mathf::kDeg2Rad;
    // Yaw 0 gives the direction (0, 0, 1), so the camera stands at goal.z - distance; the y
    // carried over from goal is replaced by the eased height below.
    eng::Vec3 position = goal - eng::Vec3(std::sin(radians), 0.0f, std::cos(radians)) * distance;
    position.y = new_height;
    transform().set_position(position);
    transform().set_rotation(eng::Quat::look_rotation(goal - position));
}
