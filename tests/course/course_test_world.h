#pragma once
// The kit's world with physics and the course elements registered, plus builders for the bodies
// the course elements act on.
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "tests/kit/test_world.h"

class CourseTestWorld : public kit::TestWorld {
public:
    CourseTestWorld() { world().add_system(&physics); }
    // Before the physics goes, so the bodies leave it as in a scene unload.
    ~CourseTestWorld() override { destroy_world(); }

    // A ball-sized body floating where it is put (no gravity), so only the element moves it.
    eng::RigidBody& body(const std::string& name, eng::Vec3 at,
                         const std::string& tag = "Untagged") {
        eng::Object& o = world().create_object(name);
        o.set_tag(tag);
        o.transform().set_position(at);
        o.add_component<eng::SphereCollider>()->set_radius(0.1f);
        auto* rb = o.add_component<eng::RigidBody>();
        rb->set_use_gravity(false);
        return *rb;
    }
    // A trigger cube of 1 m carrying component T.
    template <class T>
    T& pad(eng::Vec3 at, eng::Vec3 euler = {}) {
        eng::Object& o = world().create_object("Pad");
        o.transform().set_position(at);
        o.transform().set_euler_angles(euler);
        o.add_component<eng::BoxCollider>()->set_is_trigger(true);
        return *o.add_component<T>();
    }
    // Delivers a trigger entry of `other`'s collider to the pad, as the physics would.
    void enter(eng::Component& pad, eng::Object& other) {
        world().send_trigger_enter(pad.object(), *other.get_component<eng::Collider>());
    }

    eng::PhysicsWorld physics;
};
