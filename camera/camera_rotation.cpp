/*
 * Adds Speed times the frame's delta to the yaw, so the turn's rate does not depend on the frame
 * rate.
 */
#include "camera/camera_rotation.h"

#include "engine/math/vec3.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

MG_COMPONENT(Camera_Rotation) {
    c.field(MG_F(Speed)).unit("degrees/s");
}

void Camera_Rotation::on_update() {
    const eng::Vec3 e = transform().euler_angles();
    transform().set_euler_angles({e.x, e.y + Speed * world().time().delta, e.z});
}
