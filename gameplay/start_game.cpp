/*
 * Prepares the ball on the first frame: finds the start marker by name, detaches the ball, gives
 * it the mesh for the saved choice, then places it at the marker. Without a marker the mesh is
 * still set, but nothing is moved or turned.
 */
#include "gameplay/start_game.h"

#include <string>

#include "engine/render/mesh_filter.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game_core/saved_keys.h"

MG_COMPONENT(Start_Game) {
    c.field(MG_F(Ball)).state(MG_F(Start_Pos)).field(MG_F(Ball_Follower));
}

// The mesh of the ball template "Ball_<number>", read from a copy that is gone again at once.
std::shared_ptr<eng::Mesh> Start_Game::ball_mesh(int number) {
    eng::World& w = world();
    eng::Object* copy = w.resources().instantiate(w, "Ball_" + std::to_string(number), eng::Vec3{}, eng::Quat{});
    if (!copy) return nullptr;
    std::shared_ptr<eng::Mesh> mesh;
    // The shared pointer keeps the mesh alive after the copy is destroyed.
    if (auto* filter = copy->get_component_in_children<eng::MeshFilter>(true)) mesh = filter->shared_mesh();
    w.destroy_immediate(*copy);
    return mesh;
}

void Start_Game::on_first_frame() {
    eng::World& w = world();
    Start_Pos = w.find("startposition");
    eng::Object* ball = Ball.get();
    if (ball) ball->transform().set_parent(nullptr, true);
    Ball_Meshes.clear();
    // A missing template leaves a null entry, so positions stay true: Ball_3 is at index 2 even
    // when Ball_2 failed to load.
    for (int n = 1; n <= 7; ++n) Ball_Meshes.push_back(ball_mesh(n));
    int chosen = saved_keys::read(w.settings(), saved_keys::Selected_Ball);
    if (ball)
        if (auto* filter = ball->get_component<eng::MeshFilter>())
            if (auto& mesh = Ball_Meshes[size_t(chosen - 1)]) filter->set_shared_mesh(mesh);
    eng::Object* start = Start_Pos.get();
    if (!start) return;
    if (ball) {
        ball->transform().set_position(start->transform().position());
        ball->transform().set_euler_angles(start->transform().euler_angles());
    }
    // The pivot takes only the marker's rotation; its position is not set here.
    if (eng::Object* pivot = Ball_Follower.get()) pivot->transform().set_euler_angles(start->transform().euler_angles());
}
