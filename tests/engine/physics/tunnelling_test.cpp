#include <memory>
#include <string>

#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_test_util.h"
#include "tests/kit/param_name.h"

using namespace eng;
using physics_test::PhysicsFixture;

namespace {

// A ball of the game's size shot at a thin obstacle, from a brisk shot to well past the fastest
// the game can give (a full-power shot plus a booster), never ends up on the far side.
struct TunnelCase {
    const char* name;
    float speed;
    bool downwards;  // at a thin floor from above, else at a wall
    bool mesh;       // a flat triangle mesh of no thickness instead of a 5 cm box
};

std::string case_name(const TunnelCase& c) {
    return c.name;
}
void PrintTo(const TunnelCase& c, std::ostream* os) { *os << case_name(c); }

class TunnellingTest : public ::testing::TestWithParam<TunnelCase> {};

TEST_P(TunnellingTest, BallStaysOnItsSide) {
    const TunnelCase& c = GetParam();
    PhysicsFixture f;
    // The obstacle's face sits at z = 0 (wall) or y = 0 (floor); the ball comes from below z or
    // above y.
    const Quat turn = c.downwards ? Quat::identity() : Quat::from_euler(-90, 0, 0);
    if (c.mesh) {
        auto quad = std::make_shared<MeshData>();
        quad->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        quad->indices = {0, 2, 1, 0, 3, 2};
        f.world().begin_batch();
        Object& o = f.world().create_object("obstacle");
        o.transform().set_rotation(turn);
        o.add_component<MeshCollider>()->set_mesh(quad);
        f.world().end_batch();
    } else {
        f.box("obstacle", turn * Vec3(0, -0.025f, 0), {10, 0.05f, 10}, false, turn);
    }
    const Vec3 start = c.downwards ? Vec3(0, 3, 0) : Vec3(0, 1, -3);
    RigidBody& b = f.ball(start);
    b.set_use_gravity(false);
    b.set_velocity((c.downwards ? Vec3::down() : Vec3::forward()) * c.speed);
    for (int frame = 0; frame < 30; ++frame) {
        f.world().step_frame(1.0f / 60);
        const float side = c.downwards ? b.transform().position().y : -b.transform().position().z;
        ASSERT_GT(side, 0.0f) << "through the obstacle in frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, TunnellingTest,
                         ::testing::Values(TunnelCase{"wall_20", 20, false, false},
                                           TunnelCase{"wall_60", 60, false, false},
                                           TunnelCase{"wall_150", 150, false, false},
                                           TunnelCase{"floor_60", 60, true, false},
                                           TunnelCase{"floor_150", 150, true, false},
                                           TunnelCase{"mesh_wall_60", 60, false, true},
                                           TunnelCase{"mesh_floor_150", 150, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
