/*
 * Makes the camera components known to the global registry, after the spline types they work with.
 * Each class is added under a string equal to its class name.
 */
#include "camera/register_camera_types.h"

#include "camera/ball_follow.h"
#include "camera/camera_animation.h"
#include "camera/camera_rotation.h"
#include "camera/check_cam_path.h"
#include "camera/set_cam_angle.h"
#include "camera/smooth_animation.h"
#include "camera/spline_animator_camera.h"
#include "camera/walkthrough_speed_controller.h"
#include "engine/scene/registry.h"
#include "engine/spline/register_spline_types.h"

void register_camera_types() {
    eng::register_spline_types();
    auto& r = eng::Registry::global();
    // These strings also match the names used in each class's MG_COMPONENT block, so a renamed
    // class needs both changed.
    r.add<Camera_Animation>("Camera_Animation");
    r.add<Ball_Follow>("Ball_Follow");
    r.add<Camera_Rotation>("Camera_Rotation");
    r.add<Set_Cam_Angle>("Set_Cam_Angle");
    r.add<Smooth_Animation>("Smooth_Animation");
    r.add<Check_Cam_Path>("Check_Cam_Path");
    r.add<Walkthrough_Speed_Controller>("Walkthrough_Speed_Controller");
    r.add<SplineAnimatorCamera>("SplineAnimatorCamera");
}
