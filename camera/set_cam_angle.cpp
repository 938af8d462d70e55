/*
 * Reacts to entered markers in world angles, while Set_Default_Angle works on the local pitch.
 */
#include "camera/set_cam_angle.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

MG_COMPONENT(Set_Cam_Angle) {
    c.field(MG_F(Speed))
        .state(MG_F(Target_Euler))
        .field(MG_F(Default_X))
        .unit("degrees")
        .op(MG_F(Set_Default_Angle));
}

void Set_Cam_Angle::on_trigger_enter(eng::Component& other_collider) {
    eng::Object& marker = other_collider.object();
    // Tested before anything else, so other colliders are neither logged nor recorded.
    if (!marker.compare_tag("Points")) return;
    world().log().info(marker.name());
    const eng::Vec3 marker_euler = marker.transform().euler_angles();
    if (marker.name() == "0000") transform().set_euler_angles(marker_euler);
    Target_Euler.y = marker_euler.y;
}

void Set_Cam_Angle::Set_Default_Angle() {
    // Read back so that the local yaw and roll survive when the pitch is replaced.
    const eng::Vec3 e = transform().local_euler_angles();
    transform().set_local_euler_angles({Default_X, e.y, e.z});
    Target_Euler.x = 25.0f;
}
