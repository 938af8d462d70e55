#include "gameplay/aim_line.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game_core/scene_refs.h"
#include "gameplay/input_control.h"

using scene_refs::set_active;

namespace {

// A hit whose normal points up more than this is ground, not wall (cos of about 53 degrees).
constexpr float kGroundNormalY = 0.6f;
// How far above the ball's centre height the ray down to the ground starts, and how far it
// looks: a step up or down more than this is a drop off the course.
constexpr float kGroundProbeUp = 0.05f;
constexpr float kGroundProbeDepth = 0.5f;
// The reach at the bottom of the power bar, as a fraction of the full reach.
constexpr float kLowPowerReach = 0.3f;
// Dots at most: a designer's Max_Length / Spacing beyond this is cut, so a bad value cannot make
// thousands of objects.
constexpr int kMaxDots = 64;

}  // namespace

MG_COMPONENT(Aim_Line) {
    c.field(MG_F(Dot))
        .field(MG_F(Stop_Mark))
        .field(MG_F(Max_Length))
        .unit("m")
        .field(MG_F(Start_Gap))
        .unit("m")
        .field(MG_F(Spacing))
        .unit("m")
        .field(MG_F(Wall_Gap))
        .unit("m")
        .field(MG_F(Lift))
        .unit("m")
        .field(MG_F(Length))
        .unit("m")
        .field(MG_F(Blocked))
        .field(MG_F(Dots_Shown))
        .field(MG_F(Control))
        .field(MG_F(Ball));
}

void Aim_Line::on_first_frame() {
    if (eng::Object* cam_ui = world().find_with_tag("Cam_UI"))
        Control = cam_ui->get_component<Input_Control>();
    Ball = world().find_with_tag("ball");
    dots_.clear();
    if (eng::Object* dot = Dot.get()) {
        dots_.emplace_back(dot);
        int count = Spacing > 0.0f ? int(std::ceil(std::max(Max_Length, 0.0f) / Spacing)) : 1;
        for (int i = 1; i < std::clamp(count, 1, kMaxDots); ++i)
            dots_.emplace_back(&world().instantiate(*dot, dot->transform().position(),
                                                    dot->transform().rotation(),
                                                    &object().transform()));
    }
    hide();
}

bool Aim_Line::wanted() const {
    const Input_Control* control = Control.get();
    const eng::Object* ball = Ball.get();
    if (!control || !control->enabled() || !ball || dots_.empty()) return false;
    const eng::Object* arrow = control->Arrow_Gizmos.get();
    if (!arrow || !arrow->active_in_hierarchy()) return false;
    // Input_Control hides the arrow in its own frame; the ball may have been set moving after it
    // (a push in this frame's physics), so ask the ball too.
    const auto* body = ball->get_component<eng::RigidBody>();
    return !body || body->is_sleeping();
}

float Aim_Line::reach() const {
    float full = std::min(Max_Length, Spacing * float(dots_.size()) + Start_Gap);
    const Input_Control* control = Control.get();
    if (control && control->Shoot_Count == 1)
        if (const eng::Image* bar = control->Image_Power.get())
            return full * (kLowPowerReach + (1.0f - kLowPowerReach) *
                                                std::clamp(bar->get_fill_amount(), 0.0f, 1.0f));
    return full;
}

void Aim_Line::show_dots(int count) {
    Dots_Shown = count;
    for (size_t i = 0; i < dots_.size(); ++i) set_active(dots_[i], int(i) < count);
}

void Aim_Line::hide() {
    Length = 0.0f;
    Blocked = false;
    show_dots(0);
    set_active(Stop_Mark, false);
}

void Aim_Line::on_late_update() {
    auto* physics = world().find_system<eng::PhysicsWorld>();
    if (!physics || !wanted() || Spacing <= 0.0f) {
        hide();
        return;
    }
    eng::Vec3 forward = object().transform().forward();
    forward.y = 0.0f;
    forward = forward.normalized();
    if (forward.sqr_length() == 0.0f) {
        hide();
        return;
    }
    const eng::Object* ball = Ball.get();
    const float limit = reach();
    eng::Vec3 centre = ball->transform().position();  // the ball's centre carried along the ground
    float travelled = 0.0f;
    int shown = 0;
    Blocked = false;
    eng::Vec3 stop_point;
    while (travelled + Spacing <= limit + 1e-4f && shown < int(dots_.size())) {
        eng::RaycastHit hit;
        if (physics->ray_cast(centre, forward, hit, Spacing + Wall_Gap, eng::kDefaultRaycastLayers,
                              eng::QueryTriggers::Ignore, ball) &&
            hit.normal.y <= kGroundNormalY) {
            Blocked = true;
            stop_point = centre + forward * std::max(0.0f, hit.distance - Wall_Gap);
            break;
        }
        eng::Vec3 next = centre + forward * Spacing;
        eng::RaycastHit ground;
        if (!physics->ray_cast(next + eng::Vec3{0, kGroundProbeUp, 0}, {0, -1, 0}, ground,
                               kGroundProbeUp + kGroundProbeDepth, eng::kDefaultRaycastLayers,
                               eng::QueryTriggers::Ignore, ball) ||
            ground.normal.y <= kGroundNormalY)
            break;  // off the course's edge, or onto something that is no ground
        next.y = ground.point.y + Wall_Gap;
        travelled += Spacing;
        centre = next;
        if (travelled + 1e-4f < Start_Gap) continue;
        if (eng::Object* dot = dots_[size_t(shown)].get())
            dot->transform().set_position({next.x, ground.point.y + Lift, next.z});
        ++shown;
    }
    show_dots(shown);
    Length = shown > 0 ? travelled : 0.0f;
    if (eng::Object* mark = Stop_Mark.get()) {
        bool show = Blocked && shown > 0;
        if (show)
            mark->transform().set_position(
                {stop_point.x, stop_point.y - Wall_Gap + Lift, stop_point.z});
        set_active(Stop_Mark, show);
    }
}
