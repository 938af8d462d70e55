/*
 * Runs the flight as a one-way state machine: on_first_frame parks the rig's follower,
 * Enable_Walkthrough hangs the main camera on the rig and sets it going, and on_update watches for
 * the end. Both ways of ending pass through End_Walkthrough, which is also registered as an
 * operation and does nothing on a second call.
 */
#include "camera/check_cam_path.h"

#include "camera/camera_animation.h"
#include "engine/input/input_state.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/spline/spline.h"
#include "game_core/main_camera.h"
#include "game_core/scene_refs.h"

using scene_refs::set_active;

namespace {
constexpr float kFlightPitch = 25.0f;  // degrees below the rig's forward direction
}  // namespace

MG_COMPONENT(Check_Cam_Path) {
    c.field(MG_F(SA))
        .field(MG_F(Cam_UI))
        .field(MG_F(Instantiated_Canvas))
        .op(MG_F(Enable_Walkthrough))
        .op(MG_F(End_Walkthrough));
}

void Check_Cam_Path::on_first_frame() {
    set_active(Instantiated_Canvas, false);
    // The designer's follower is stopped before SA is overwritten, because afterwards nothing here
    // refers to it.
    if (eng::SplineFollower* designer_set = SA.get()) designer_set->set_enabled(false);
    SA = object().get_component<eng::SplineFollower>();
    // The waiting walkthrough must not fly: when the designer's reference named another follower
    // (or none), the rig's own one would otherwise be running already.
    if (eng::SplineFollower* own = SA.get()) own->set_enabled(false);
}

void Check_Cam_Path::Enable_Walkthrough() {
    if (state_ != State::Waiting) return;
    state_ = State::Running;
    set_active(Instantiated_Canvas, true);
    if (eng::Object* camera = main_camera::find(world())) {
        // The parent has to be set first: the local position and pitch below are measured from the
        // rig.
        camera->transform().set_parent(&transform(), true);
        camera->transform().set_local_position(eng::Vec3::zero());
        camera->transform().set_local_euler_angles({kFlightPitch, 0.0f, 0.0f});
    }
    if (eng::SplineFollower* follower = SA.get()) follower->set_enabled(true);
}

void Check_Cam_Path::on_update() {
    if (state_ != State::Running) return;
    const eng::SplineFollower* follower = SA.get();
    if (world().input().key_released("Escape")) {
        ended_on_back_key_ = world().time().frame_count;
        End_Walkthrough();
    } else if (follower && follower->elapsed >= 1.0f) {
        End_Walkthrough();
    }
}

// Stays true through the frame in which Escape ended the flight, so a caller asking later in that
// frame does not take the same release for its own.
bool Check_Cam_Path::holds_back_key() const {
    return state_ != State::Ended || ended_on_back_key_ == world().time().frame_count;
}

void Check_Cam_Path::End_Walkthrough() {
    // Only an ended walkthrough is turned away: one still waiting can be ended too, goes straight
    // to the intro and can no longer be started.
    if (state_ == State::Ended) return;
    state_ = State::Ended;
    set_active(Instantiated_Canvas, false);
    set_enabled(false);
    if (eng::SplineFollower* follower = SA.get()) {
        follower->set_enabled(false);
        if (eng::Spline* curve = follower->spline.get()) world().destroy(curve->object());
    }
    if (eng::Object* ui = Cam_UI.get())
        if (auto* intro = ui->get_component<Camera_Animation>()) intro->Start_Animation();
}
