// Cost of one fixed physics step on a course, and what extra inactive courses add to it.
//
//   bench_physics --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// A course is 300 static colliders: a 10 x 10 floor of tiles, a wall of 40 segments round it
// and 160 posts, with a ball rolling and bouncing through it forever (lossless walls, no rolling
// friction), so every step does the work of a ball in play.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"

using namespace eng;

namespace {

constexpr float kStep = 0.02f;

struct Bench {
    Log log;
    Random random;
    InputState input;
    SettingsStore settings{log};  // never opened: nothing is written
    World world{WorldServices{log, random, settings, input}};
    PhysicsWorld physics;

    Bench() {
        log.set_echo(false);
        world.add_system(&physics);
    }

    void box(Transform& parent, Vec3 center, Vec3 size, PhysicsMaterial m) {
        Object& o = world.create_object("piece", &parent);
        o.transform().set_local_position(center);
        auto* c = o.add_component<BoxCollider>();
        c->set_size(size);
        c->set_material(m);
    }

    // 300 colliders under one root at `origin`.
    Object& course(Vec3 origin, bool active) {
        Object& root = world.create_object("course");
        root.set_active(active);
        root.transform().set_position(origin);
        Transform& t = root.transform();
        const PhysicsMaterial turf{0.5f, 0.0f, 1.0f}, cushion{0.2f, 0.0f, 1.0f};
        for (int x = 0; x < 10; ++x)
            for (int z = 0; z < 10; ++z) box(t, {x - 4.5f, -0.1f, z - 4.5f}, {1, 0.2f, 1}, turf);
        for (int i = 0; i < 10; ++i) {
            box(t, {i - 4.5f, 0.25f, -5.05f}, {1, 0.5f, 0.1f}, cushion);
            box(t, {i - 4.5f, 0.25f, 5.05f}, {1, 0.5f, 0.1f}, cushion);
            box(t, {-5.05f, 0.25f, i - 4.5f}, {0.1f, 0.5f, 1}, cushion);
            box(t, {5.05f, 0.25f, i - 4.5f}, {0.1f, 0.5f, 1}, cushion);
        }
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 10; ++z)
                box(t, {x * 0.6f - 4.5f, 0.25f, z - 4.2f}, {0.05f, 0.5f, 0.05f}, cushion);
        return root;
    }

    RigidBody& ball(Vec3 at, Vec3 velocity, PhysicsMaterial m) {
        world.begin_batch();
        Object& o = world.create_object("ball");
        o.transform().set_position(at);
        auto* rb = o.add_component<RigidBody>();
        rb->set_max_angular_velocity(200);
        auto* c = o.add_component<SphereCollider>();
        c->set_radius(0.1f);
        c->set_material(m);
        world.end_batch();
        rb->set_velocity(velocity);
        return *rb;
    }
};

void course_step(benchmark::State& state, int inactive_courses) {
    Bench b;
    b.course({0, 0, 0}, true);
    for (int i = 0; i < inactive_courses; ++i) b.course({0, 0, 20.0f * (i + 1)}, false);
    RigidBody& ball = b.ball({0.15f, 0.1f, 0.3f}, {2.3f, 0, 1.7f}, {0.5f, 0.0f, 1.0f});
    for (int i = 0; i < 50; ++i) b.physics.physics_step(b.world, kStep);  // settle into rolling
    int relaunches = 0;
    for (auto _ : state) {
        b.physics.physics_step(b.world, kStep);
        if (ball.velocity().sqr_length() < 1.0f) {
            // Bounces bleed energy; a rare push keeps the ball in play.
            state.PauseTiming();
            ball.set_velocity(
                {(relaunches % 3) - 1.0f + 0.3f, 0, 2.1f * ((relaunches % 2) ? 1 : -1)});
            ++relaunches;
            state.ResumeTiming();
        }
    }
    state.counters["relaunches"] = relaunches;
    state.counters["bodies"] = static_cast<double>(b.physics.body_count());
}

void BM_CourseStep(benchmark::State& state) {
    course_step(state, 0);
}
void BM_CourseStepWith49InactiveCourses(benchmark::State& state) {
    course_step(state, 49);
}
BENCHMARK(BM_CourseStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CourseStepWith49InactiveCourses)->Unit(benchmark::kMicrosecond);

// A mid-power shot on a flat course, simulated until the ball is at rest: the cost of the whole
// shot, and how long and how far the ball runs (counters). Fill 0.5 with the test course's
// Force_Multiplier of 10.5 gives 3 m/s; the materials are those of the test course's green.
void BM_MidPowerShotUntilRest(benchmark::State& state) {
    double seconds = 0, metres = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Bench>();
        Object& green = b->world.create_object("green");
        b->box(green.transform(), {0, -0.5f, 0}, {60, 1, 60}, {0.5f, 0.005f, 0.1f});
        RigidBody& ball = b->ball({0, 0.1f, -25}, {}, {0.4f, 0.005f, 0.3f});
        ball.set_mass(1.75f);
        for (int i = 0; i < 50; ++i) b->physics.physics_step(b->world, kStep);
        const Vec3 start = ball.transform().position();
        state.ResumeTiming();
        ball.add_force({0, 0, 1.75f * 3.0f}, ForceMode::Impulse);
        int steps = 0;
        while (!ball.is_sleeping() && steps < 3000) {
            b->physics.physics_step(b->world, kStep);
            ++steps;
        }
        state.PauseTiming();
        seconds = steps * kStep;
        metres = distance(start, ball.transform().position());
        b.reset();
        state.ResumeTiming();
    }
    state.counters["rest_after_s"] = seconds;
    state.counters["distance_m"] = metres;
}
BENCHMARK(BM_MidPowerShotUntilRest)->Unit(benchmark::kMillisecond);

}  // namespace
