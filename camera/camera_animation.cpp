/*
 * Takes the main camera from the walkthrough to its place behind the ball in timed steps. The
 * first frame resets the camera's local pose and schedules the wide field of view;
 * `Start_Animation` then hangs the camera on the aim pivot and turns on the per-frame glide. After
 * a fixed time `Disable_Animations` ends the glide, sets the exact final pose, shows the interface
 * and switches the component off. A last delayed step turns on the occluder fading. `Start_Anim`
 * is the flag that lets `on_update` move the camera.
 */
#include "camera/camera_animation.h"

#include "engine/math/mathf.h"
#include "engine/math/vec3.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game_core/main_camera.h"
#include "game_core/saved_keys.h"
#include "game_core/scene_refs.h"
#include "gameplay/ui_manager.h"

using scene_refs::set_active;

namespace {

// Has to outlast the narrowing of the view: from 60 to 48 degrees at 8 degrees per second takes
// 1.5 s, which fits in the 2 s.
constexpr float kGlideSeconds = 2.0f;
constexpr float kFadeDelaySeconds = 1.5f;
constexpr float kFovDegreesPerSecond = 8.0f;

eng::Camera* camera_of(eng::Object* camera_object) {
    return camera_object ? camera_object->get_component<eng::Camera>() : nullptr;
}

}  // namespace

// `invoke` names its method by a string the compiler cannot check, so renaming one of these ops
// means changing the string too.
MG_COMPONENT(Camera_Animation) {
    c.state(MG_F(Start_Anim))
        .state(MG_F(Target))
        .field(MG_F(Speed_Rotation))
        .unit("1/s")
        .field(MG_F(Speed_Movement))
        .unit("1/s")
        .state(MG_F(Cam_Parent_Play))
        .field(MG_F(Arrow))
        .field(MG_F(FOV_Max))
        .unit("degrees")
        .field(MG_F(FOV_Min))
        .unit("degrees")
        .field(MG_F(BPr))
        .field(MG_F(Canvas_Instruction))
        .field(MG_F(PowerBar))
        .op(MG_F(Start_Animation))
        .op(MG_F(Start_Path))
        .op(MG_F(Disable_Animations))
        .op(MG_F(Enable_Blockage_Prevention));
}

void Camera_Animation::on_create() {
    set_active(Canvas_Instruction, false);
    Target = world().find_with_tag("Cam_Target");
}

void Camera_Animation::on_first_frame() {
    set_active(Arrow, false);
    Cam_Parent_Play = world().find_with_tag("Ball_Follow");
    // A zero local pose puts the camera exactly on its parent, until `Start_Animation` gives it
    // another.
    if (eng::Object* camera = main_camera::find(world())) {
        camera->transform().set_local_position(eng::Vec3::zero());
        camera->transform().set_local_euler_angles(eng::Vec3::zero());
    }
    invoke("Start_Path", 0.45f);
}

void Camera_Animation::Start_Path() {
    if (eng::Camera* camera = camera_of(main_camera::find(world())))
        camera->field_of_view = FOV_Max;
}

void Camera_Animation::Start_Animation() {
    Start_Anim = true;
    eng::Object* camera = main_camera::find(world());
    // Keeping the world pose means the picture does not jump; the camera's local pose becomes its
    // offset from the pivot, and `on_update` works that off.
    if (camera && Cam_Parent_Play)
        camera->transform().set_parent(&Cam_Parent_Play->transform(), true);
    // Scheduled even when the camera or the pivot is missing, so the interface still appears.
    invoke("Disable_Animations", kGlideSeconds);
}

void Camera_Animation::on_update() {
    if (!Start_Anim) return;
    eng::Object* camera = main_camera::find(world());
    eng::Object* target = Target.get();
    if (!camera || !target) return;
    const float dt = world().time().delta;
    eng::Transform& t = camera->transform();
    const eng::Vec3 from = t.local_euler_angles();
    const eng::Vec3 to = target->transform().local_euler_angles();
    // A share of the remaining angle, not a fixed step: 4.5 per second at 60 frames per second
    // closes 7.5% of the gap each frame, fast at first and then slower. It never quite arrives;
    // after 2 s about 0.01% is left, which `Disable_Animations` removes.
    const float turn = Speed_Rotation * dt;
    t.set_local_euler_angles({eng::mathf::lerp_angle(from.x, to.x, turn),
                              eng::mathf::lerp_angle(from.y, to.y, turn),
                              eng::mathf::lerp_angle(from.z, to.z, turn)});
    t.set_local_position(
        eng::lerp(t.local_position(), target->transform().local_position(), Speed_Movement * dt));
    if (eng::Camera* lens = camera_of(camera))
        lens->field_of_view =
            eng::mathf::move_towards(lens->field_of_view, FOV_Min, dt * kFovDegreesPerSecond);
}

void Camera_Animation::Disable_Animations() {
    set_active(Arrow, true);
    if (UI_Manager* ui = object().get_component<UI_Manager>()) {
        set_active(ui->Panel_In_Game_UI, true);
        set_active(ui->Panel_Gizmos, true);
    }
    eng::Object* camera = main_camera::find(world());
    if (camera && Target) {
        // Local values can be copied across because the camera and the marker share the pivot as
        // parent; under different parents the same numbers would be different places.
        camera->transform().set_local_position(Target->transform().local_position());
        camera->transform().set_local_euler_angles(Target->transform().local_euler_angles());
    }
    // `camera_of` accepts a null object, so a missing camera needs no check of its own.
    if (eng::Camera* lens = camera_of(camera)) lens->field_of_view = FOV_Min;
    // The key is only read here: the power bar and the instructions are shown by this step only
    // while it is 0.
    if (saved_keys::read(world().settings(), saved_keys::Instructions_Shown) == 0) {
        set_active(PowerBar, true);
        set_active(Canvas_Instruction, true);
    }
    Start_Anim = false;
    set_enabled(false);
    // Runs out after the component is disabled, so this relies on a pending invoke still firing
    // then. The fading starts 3.5 s after `Start_Animation`: 2 s of glide and 1.5 s of delay.
    invoke("Enable_Blockage_Prevention", kFadeDelaySeconds);
}

void Camera_Animation::Enable_Blockage_Prevention() {
    if (Blocking_Prevention* fading = BPr.get()) fading->IsActive = true;
}
