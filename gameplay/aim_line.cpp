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
// Metres a step looks beyond its reach for a wall: the physics' ray against a box can come out a
// millimetre or so long, and a dot must never lie past the wall.
constexpr float kWallMargin = 0.01f;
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
        .field(MG_F(Min_Length))
        .unit("m")
        .field(MG_F(Near_Gap))
        .unit("m")
        .field(MG_F(Bounce_Length))
        .unit("m")
        .field(MG_F(Length))
        .unit("m")
        .field(MG_F(Blocked))
        .field(MG_F(Dots_Shown))
        .field(MG_F(Bounce_Dots))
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
        const float reach = std::max(Max_Length, 0.0f) + std::max(Bounce_Length, 0.0f);
        int count = Spacing > 0.0f ? int(std::ceil(reach / Spacing)) : 1;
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
    const float full = Max_Length;
    const float least = std::min(Min_Length, full);
    const Input_Control* control = Control.get();
    if (control && control->Shoot_Count == 1)
        if (const eng::Image* bar = control->Image_Power.get())
            return least + (full - least) * std::clamp(bar->get_fill_amount(), 0.0f, 1.0f);
    return full;
}

void Aim_Line::show_dots(int count) {
    Dots_Shown = count;
    for (size_t i = 0; i < dots_.size(); ++i) set_active(dots_[i], int(i) < count);
}

void Aim_Line::hide() {
    Length = 0.0f;
    Blocked = false;
    Bounce_Dots = 0;
    show_dots(0);
    set_active(Stop_Mark, false);
}

Aim_Line::Trace Aim_Line::trace(eng::Vec3 from, eng::Vec3 direction, float limit) const {
    Trace t;
    auto* physics = world().find_system<eng::PhysicsWorld>();
    const eng::Object* ball = Ball.get();
    eng::Vec3 centre = from;  // the ball's centre carried along the ground
    while (t.travelled + Spacing <= limit + 1e-4f && t.centres.size() < dots_.size()) {
        eng::RaycastHit hit;
        if (physics->ray_cast(centre, direction, hit, Spacing + Wall_Gap + kWallMargin,
                              eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore, ball) &&
            hit.normal.y <= kGroundNormalY) {
            t.blocked = true;
            t.stop = centre + direction * std::max(0.0f, hit.distance - Wall_Gap);
            t.normal = eng::Vec3{hit.normal.x, 0.0f, hit.normal.z}.normalized();
            break;
        }
        eng::Vec3 next = centre + direction * Spacing;
        eng::RaycastHit ground;
        if (!physics->ray_cast(next + eng::Vec3{0, kGroundProbeUp, 0}, {0, -1, 0}, ground,
                               kGroundProbeUp + kGroundProbeDepth, eng::kDefaultRaycastLayers,
                               eng::QueryTriggers::Ignore, ball) ||
            ground.normal.y <= kGroundNormalY)
            break;  // off the course's edge, or onto something that is no ground
        next.y = ground.point.y + Wall_Gap;
        t.travelled += Spacing;
        centre = next;
        t.centres.push_back(next);
    }
    return t;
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
    const Trace out = trace(ball->transform().position(), forward, reach());
    Blocked = out.blocked;
    // A wall at the arrow: the dots start nearer the ball, so the line still meets the wall.
    const float gap = out.blocked && out.travelled < Start_Gap + 2.0f * Spacing
                          ? std::min(Near_Gap, Start_Gap)
                          : Start_Gap;
    int shown = 0;
    auto place = [&](eng::Vec3 centre) {
        if (eng::Object* dot = dots_[size_t(shown)].get())
            dot->transform().set_position({centre.x, centre.y - Wall_Gap + Lift, centre.z});
        ++shown;
    };
    for (size_t i = 0; i < out.centres.size(); ++i)
        if (Spacing * float(i + 1) + 1e-4f >= gap) place(out.centres[i]);
    Length = shown > 0 ? out.travelled : 0.0f;
    Bounce_Dots = 0;
    if (out.blocked && Bounce_Length > 0.0f) {
        // Off the wall as a ball would go, mirrored in the wall's face; from the ball itself
        // when it lies against the wall it is aimed into.
        const eng::Vec3 off = forward - out.normal * (2.0f * eng::dot(forward, out.normal));
        const Trace bounce = trace(out.stop, off.normalized(), Bounce_Length);
        for (const eng::Vec3& c : bounce.centres) {
            if (shown >= int(dots_.size())) break;
            place(c);
            ++Bounce_Dots;
        }
    }
    show_dots(shown);
    if (eng::Object* mark = Stop_Mark.get()) {
        bool show = Blocked;
        if (show) {
            mark->transform().set_position({out.stop.x, out.stop.y - Wall_Gap + Lift, out.stop.z});
        }
        set_active(Stop_Mark, show);
    }
}
