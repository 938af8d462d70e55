#pragma once
// Shared by the physics tests: the kit's world with a PhysicsWorld, builders
// for the pieces a course is made of, and a component that records the events it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/registry.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/collision.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "tests/kit/test_world.h"

namespace physics_test {

// Writes "<own object> <event> <other object>" for every trigger and collision event, and keeps
// the last collision for checks on its contents.
class EventLog : public eng::Component {
public:
    std::vector<std::string>* sink = nullptr;
    eng::Collision last;
    std::function<void(EventLog&, eng::Component& other)> on_enter;

protected:
    void on_trigger_enter(eng::Component& other) override {
        write("enter", other.object());
        if (on_enter) on_enter(*this, other);
    }
    void on_trigger_exit(eng::Component& other) override { write("exit", other.object()); }
    void on_collision_begin(const eng::Collision& c) override {
        last = c;
        write("hit", *c.object);
    }

private:
    void write(const char* what, const eng::Object& other) {
        if (sink) sink->push_back(object().name() + " " + what + " " + other.name());
    }
};
MG_DECLARE(EventLog);


// The kit's world with a PhysicsWorld added, and builders for course pieces.
class PhysicsFixture : public kit::TestWorld {
public:
    explicit PhysicsFixture(const eng::PhysicsSettings& settings = {}) : physics_(settings) {
        world().add_system(&physics_);
    }
    eng::PhysicsWorld& physics() { return physics_; }
    std::vector<std::string>& events() { return events_; }

    // Frames until `done` holds (checked after each frame) or `limit` seconds passed; returns
    // the time taken, or a negative value when it never held.
    double run_until(const std::function<bool()>& done, double limit, float dt = 1.0f / 60.0f) {
        double t = 0;
        while (t < limit) {
            world().step_frame(dt);
            t += dt;
            if (done()) return t;
        }
        return -1.0;
    }

    // A static box: `center` and `size` in world units.
    eng::Object& box(std::string name, eng::Vec3 center, eng::Vec3 size, bool trigger = false,
                     eng::Quat rotation = eng::Quat::identity()) {
        world().begin_batch();
        eng::Object& o = world().create_object(std::move(name));
        o.transform().set_position_and_rotation(center, rotation);
        auto* c = o.add_component<eng::BoxCollider>();
        c->set_size(size);
        c->set_is_trigger(trigger);
        world().end_batch();
        return o;
    }
    // The floor's top face at y = 0.
    eng::Object& floor(eng::Vec3 size = {40, 1, 40}) {
        return box("floor", {0, -size.y / 2, 0}, size);
    }

    // A dynamic ball of the game's size, with the rolling friction that lets it stop.
    eng::RigidBody& ball(eng::Vec3 position, float radius = 0.1f, float mass = 1.0f,
                         std::string name = "ball") {
        world().begin_batch();
        eng::Object& o = world().create_object(std::move(name));
        o.transform().set_position(position);
        auto* rb = o.add_component<eng::RigidBody>();
        rb->set_mass(mass);
        rb->set_max_angular_velocity(200.0f);
        auto* c = o.add_component<eng::SphereCollider>();
        c->set_radius(radius);
        c->set_material({0.5f, 0.015f, 0.0f});
        world().end_batch();
        return *rb;
    }

    // Puts an EventLog on `o` writing into events().
    EventLog& listen(eng::Object& o) {
        auto* e = o.add_component<EventLog>();
        e->sink = &events_;
        return *e;
    }

private:
    eng::PhysicsWorld physics_;
    std::vector<std::string> events_;
};

// Distance on the ground plane.
inline float flat_distance(eng::Vec3 a, eng::Vec3 b) {
    return eng::distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

}  // namespace physics_test
