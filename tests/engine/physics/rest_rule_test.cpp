// Rest next to moving neighbours: a ball that something keeps tapping without taking it anywhere
// is at rest (or a windmill arm grazing it at every pass keeps it unplayable for good), while a
// ball that something carries, or that code sets moving, is not.
#include <string>

#include "tests/engine/physics/physics_test_util.h"

using namespace eng;
using physics_test::PhysicsFixture;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Sweeps its object to and fro along z, `reach` each way at `speed`, as a windmill arm's tip
// passes over a ball; with a zero reach, slides it along x at `speed` for good.
class Tapper : public Component {
public:
    float reach = 0;
    float speed = 0;

protected:
    void on_update() override {
        float step = speed * world().time().delta;
        if (reach == 0) {
            transform().translate({step, 0, 0});
            return;
        }
        float z = transform().position().z + (forth_ ? step : -step);
        if (z > reach || z < -reach) forth_ = !forth_;
        transform().translate({0, 0, forth_ ? step : -step});
    }

private:
    bool forth_ = true;
};
MG_DECLARE(Tapper);

struct Neighbour {
    std::string name;
    Vec3 centre, size;  // of the neighbour, the ball resting at (0, 0.1, 0)
    bool pinned;        // between two low walls across the way the bar sweeps, as in a corner
    float reach, speed;
    bool at_rest;  // all through a second of its motion
};

void PrintTo(const Neighbour& n, std::ostream* os) {
    *os << n.name;
}

class RestBesideANeighbour : public ::testing::TestWithParam<Neighbour> {};

TEST_P(RestBesideANeighbour, AsItsMotionSays) {
    const Neighbour& n = GetParam();
    PhysicsFixture f;
    f.floor();
    if (n.pinned)
        for (float z : {-0.15f, 0.15f}) f.box("pin", {0, 0.075f, z}, {0.4f, 0.15f, 0.1f});
    RigidBody& b = f.ball({0, 0.1f, 0});
    ASSERT_GT(f.run_until([&] { return b.is_sleeping(); }, 2.0), 0.0);
    Object& neighbour = f.box("neighbour", n.centre, n.size);
    auto* t = neighbour.add_component<Tapper>();
    t->reach = n.reach;
    t->speed = n.speed;
    const Vec3 rested = b.transform().position();
    f.simulate(0.3);  // under way
    int resting = 0, frames = 60;
    for (int i = 0; i < frames; ++i) {
        f.world().step_frame(kFrame);
        resting += b.is_sleeping();
    }
    const float moved = distance(rested, b.transform().position());
    EXPECT_EQ(resting, n.at_rest ? frames : 0) << "the ball moved " << moved;
}

INSTANTIATE_TEST_SUITE_P(
    Neighbours, RestBesideANeighbour,
    ::testing::Values(
        // A bar sweeping to and fro over a ball held between two low walls, grazing its top by
        // 2 mm: it spins the ball and presses it down, but takes it nowhere.
        Neighbour{"grazed", {0, 0.248f, -0.3f}, {0.3f, 0.1f, 0.05f}, true, 0.3f, 2.4f, true},
        Neighbour{"grazed_slowly", {0, 0.248f, -0.3f}, {0.3f, 0.1f, 0.05f}, true, 0.3f, 0.7f, true},
        // The same bar over a free ball rolls it away.
        Neighbour{"rolled", {0, 0.248f, -0.3f}, {0.3f, 0.1f, 0.05f}, false, 0.3f, 2.4f, false},
        // A door or a block sliding on at walking pace carries it along.
        Neighbour{"carried", {-0.25f, 0.1f, 0}, {0.3f, 0.2f, 0.6f}, false, 0, 0.3f, false}),
    [](const auto& info) { return info.param.name; });

// A shot, however gentle, moves the ball from its first step: the rest check must not run under
// it.
TEST(RestRule, AGentleShotIsNotAtRestAtAnyStepUntilItStops) {
    PhysicsFixture f;
    f.floor();
    RigidBody& b = f.ball({0, 0.1f, 0});
    ASSERT_GT(f.run_until([&] { return b.is_sleeping(); }, 2.0), 0.0);
    b.add_force({0, 0, 0.38f}, ForceMode::Impulse);
    EXPECT_FALSE(b.is_sleeping());
    for (int i = 0; i < 120 && b.velocity().length() > 0.06f; ++i) {
        f.world().step_frame(kFrame);
        ASSERT_FALSE(b.is_sleeping()) << "at rest at " << b.velocity().length() << " m/s";
    }
}

}  // namespace
