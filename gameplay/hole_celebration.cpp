/*
 * Watches for the level's completion and then plays one burst of confetti. The first frame hides
 * the label, makes and colours the pieces and stores them in `flakes_`; nothing is created later.
 * on_update polls the shot control until it reports completion, calls burst() once to place and
 * launch the pieces, and from then on moves them by hand, without rigid bodies, until `Clock`
 * reaches `Life`. `Burst` and `Clock` together give the phase: waiting, flying or finished.
 */
#include "gameplay/hole_celebration.h"

#include <algorithm>
#include <cmath>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game_core/scene_refs.h"
#include "gameplay/input_control.h"

using scene_refs::set_active;

namespace {

// Pieces at most: a bad designer value cannot make thousands of objects.
constexpr int kMaxPieces = 200;

const eng::Color kPalette[] = {
    {0.98f, 0.32f, 0.32f, 1}, {1.0f, 0.78f, 0.18f, 1},  {0.3f, 0.78f, 0.4f, 1},
    {0.26f, 0.6f, 0.98f, 1},  {0.74f, 0.42f, 0.95f, 1}, {1.0f, 0.55f, 0.2f, 1},
};

}  // namespace

MG_COMPONENT(Hole_Celebration) {
    c.field(MG_F(Piece))
        .field(MG_F(Label))
        .field(MG_F(Count))
        .field(MG_F(Life))
        .unit("s")
        .field(MG_F(Speed))
        .unit("m/s")
        .field(MG_F(Drag))
        .unit("1/s")
        .field(MG_F(Gravity))  // m/s^2
        .state(MG_F(Burst))
        .state(MG_F(Clock))
        .state(MG_F(Hole_In_One))
        .state(MG_F(Control));
}

// Takes the top 24 bits of the state over 2^24, which a float holds exactly, so the result can be
// 0 but stays below 1. The state must not be 0, since xorshift would then return 0 for ever; the
// non-zero start value ensures that.
float Hole_Celebration::next_unit() {
    // xorshift32: the same burst on every run, whatever else drew random numbers.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return float(seed_ >> 8) / float(1u << 24);
}

void Hole_Celebration::on_first_frame() {
    if (eng::Object* cam_ui = world().find_with_tag("Cam_UI"))
        Control = cam_ui->get_component<Input_Control>();
    set_active(Label, false);
    flakes_.clear();
    eng::Object* piece = Piece.get();
    if (!piece) return;
    // Hidden before the loop, so the copies are taken from an inactive object. The piece itself
    // serves as flake 0: a `Count` of 40 makes 39 copies, and a `Count` of 0 or less leaves no
    // flakes.
    piece->set_active(false);
    const int count = std::clamp(Count, 0, kMaxPieces);
    for (int i = 0; i < count; ++i) {
        eng::Object* copy =
            i == 0 ? piece
                   : &world().instantiate(*piece, piece->transform().position(),
                                          piece->transform().rotation(), &object().transform());
        if (auto* renderer = copy->get_component<eng::MeshRenderer>())
            for (const auto& m : renderer->materials())
                if (m) m->color = kPalette[size_t(i) % std::size(kPalette)];
        flakes_.push_back({copy, {}, {}});
    }
}

void Hole_Celebration::burst() {
    Burst = true;
    Clock = 0.0f;
    const Input_Control* control = Control.get();
    Hole_In_One = control && control->Required_hits == 1;
    if (Hole_In_One) set_active(Label, true);
    const eng::Object* ball = control ? control->Ball.get() : nullptr;
    // The pieces start at the ball, or at this object if the ball is gone.
    const eng::Vec3 from = ball ? ball->transform().position() : transform().position();
    for (Flake& f : flakes_) {
        eng::Object* o = f.object.get();
        if (!o) continue;
        const float around = next_unit() * 2.0f * eng::mathf::kPi;
        // Between 0.25 and 0.7. The upward share is sqrt(1 - out^2), about 0.97 down to 0.71, so
        // the launch vector keeps the length `speed` and points more up than out.
        const float out = 0.25f + 0.45f * next_unit();  // share of the launch that goes outward
        const float speed = Speed * (0.6f + 0.4f * next_unit());
        f.velocity = {std::cos(around) * out * speed, std::sqrt(1.0f - out * out) * speed,
                      std::sin(around) * out * speed};
        // Between -720 and 720 degrees per second about each axis.
        f.spin = {360.0f * (next_unit() - 0.5f) * 4.0f, 360.0f * (next_unit() - 0.5f) * 4.0f,
                  360.0f * (next_unit() - 0.5f) * 4.0f};
        // Placed before it is activated, so a piece does not show at its old position.
        o->transform().set_position(from + eng::Vec3{0, 0.05f, 0});
        o->set_active(true);
    }
}

void Hole_Celebration::on_update() {
    const Input_Control* control = Control.get();
    if (!Burst) {
        if (control && control->IsCompleted) burst();
        return;
    }
    if (Clock >= Life) return;
    const float dt = world().time().delta;
    Clock += dt;
    // True in the one update that crosses `Life`: that pass hides the pieces, and later updates
    // return above.
    const bool over = Clock >= Life;
    // Exponential decay makes the drag independent of the frame rate: two steps of 0.01 s slow a
    // piece as much as one of 0.02 s, about 3% at a `Drag` of 1.6.
    const float keep = std::exp(-Drag * dt);
    for (Flake& f : flakes_) {
        eng::Object* o = f.object.get();
        if (!o) continue;
        if (over) {
            o->set_active(false);
            continue;
        }
        f.velocity = f.velocity * keep + eng::Vec3{0, -Gravity * dt, 0};
        eng::Transform& t = o->transform();
        t.set_position(t.position() + f.velocity * dt);
        t.set_local_euler_angles(t.local_euler_angles() + f.spin * dt);
    }
}
