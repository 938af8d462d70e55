/*
 * Blends the main camera between the resting pose marker and a view from above. Each late update
 * turns input and play state into Held, moves Rise towards 1 or 0 and derives the camera's pose
 * from Rise, so no error builds up in the pose itself. The points that size the view come from the
 * Way_On_Turn on the same object, and the camera is moved only while it is this object's child.
 */
#include "camera/look_ahead.h"

#include <algorithm>
#include <cmath>

#include "camera/ball_follow.h"
#include "camera/camera_animation.h"
#include "camera/way_on_turn.h"
#include "engine/input/input_state.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game_core/main_camera.h"
#include "gameplay/input_control.h"

namespace {
// Metres the high view keeps above the highest point of the way, whatever the course's size.
constexpr float kMinHeight = 6.0f;
}  // namespace

MG_COMPONENT(Look_Ahead) {
    c.field(MG_F(Button))
        .field(MG_F(Target))
        .field(MG_F(Rise_Time))
        .unit("s")
        .field(MG_F(Margin))
        .state(MG_F(Rise))
        .state(MG_F(Held))
        .state(MG_F(Control));
}

void Look_Ahead::on_first_frame() {
    if (!Target) Target = world().find_with_tag("Cam_Target");
    if (eng::Object* cam_ui = world().find_with_tag("Cam_UI"))
        Control = cam_ui->get_component<Input_Control>();
}

bool Look_Ahead::held() const {
    if (const eng::Object* b = Button.get(); b && b->active_in_hierarchy())
        if (const auto* button = b->get_component<eng::Button>(); button && button->is_pressed())
            return true;
    return world().input().touch_count() >= 2;
}

// A missing control, follow component or camera counts as not in play, while a missing
// Camera_Animation counts as an intro that is over.
bool Look_Ahead::in_play() const {
    const Input_Control* control = Control.get();
    if (!control || !control->enabled() || control->IsCompleted) return false;
    const auto* follow = object().get_component<Ball_Follow>();
    if (!follow || !follow->enabled()) return false;
    const eng::Object* camera = main_camera::find(world());
    if (!camera || camera->transform().parent() != &transform()) return false;
    const auto* intro = control->object().get_component<Camera_Animation>();
    return !intro || (!intro->Start_Anim && !intro->enabled());
}

eng::Vec3 Look_Ahead::high_position() const {
    // Without a Way_On_Turn, or while its way has no points, the view falls back to kMinHeight
    // above the pivot.
    const auto* turn = object().get_component<Way_On_Turn>();
    if (!turn) return transform().position() + eng::Vec3{0, kMinHeight, 0};
    const std::vector<eng::Vec3>& points = turn->way().points();
    if (points.empty()) return transform().position() + eng::Vec3{0, kMinHeight, 0};
    eng::Vec3 lo = points.front(), hi = points.front();
    for (const eng::Vec3& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // The box gives only the centre; the size is the horizontal distance to the farthest point, a
    // circle that fits whatever the aim's yaw.
    const eng::Vec3 centre = (lo + hi) * 0.5f;
    float radius = 0;
    for (const eng::Vec3& p : points)
        radius = std::max(radius, std::hypot(p.x - centre.x, p.z - centre.z));
    radius = radius * Margin + 1.0f;  // the lanes' half width and walls beyond the way
    float fov = 48.0f;
    if (const eng::Object* camera = main_camera::find(world()))
        if (const auto* lens = camera->get_component<eng::Camera>()) fov = lens->field_of_view;
    // Half the field of view must span the radius: at 48 degrees tan(24) is about 0.445, so a
    // radius of 20 m needs about 45 m.
    const float height = radius / std::tan(0.5f * fov * eng::mathf::kDeg2Rad);
    return {centre.x, hi.y + std::max(height, kMinHeight), centre.z};
}

void Look_Ahead::on_late_update() {
    // Leaving play clears Held just as letting go does, so the camera eases down instead of
    // cutting.
    Held = in_play() && held();
    const float dt = world().time().delta;
    // With Rise_Time 0.5 a frame of 0.02 s moves Rise by 0.04, 25 frames for the whole way; a time
    // of zero or less jumps in one.
    const float step = Rise_Time > 0.0f ? dt / Rise_Time : 1.0f;
    // Kept to recognise the frame in which Rise reaches 0: the resting pose is written once then,
    // and later frames leave the camera untouched.
    const float before = Rise;
    Rise = eng::mathf::move_towards(Rise, Held ? 1.0f : 0.0f, step);
    eng::Object* camera = main_camera::find(world());
    const eng::Object* target = Target.get();
    if (!camera || !target || camera->transform().parent() != &transform()) return;
    if (Rise == 0.0f) {
        if (before > 0.0f) {  // back down: exactly the resting pose again
            camera->transform().set_local_position(target->transform().local_position());
            camera->transform().set_local_rotation(target->transform().local_rotation());
        }
        return;
    }
    const float s = eng::mathf::smooth_step(0.0f, 1.0f, Rise);
    const eng::Quat high =
        eng::Quat::from_euler(90.0f, transform().euler_angles().y, 0.0f);  // straight down
    camera->transform().set_position_and_rotation(
        eng::lerp(target->transform().position(), high_position(), s),
        eng::slerp(target->transform().rotation(), high, s));
}
