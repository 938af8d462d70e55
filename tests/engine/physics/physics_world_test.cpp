/*
 * Checks how PhysicsWorld joins and leaves a World, and how colliders are built from registered
 * class and field names. The lifetime tests use a bare TestWorld and add the system themselves,
 * since the order of creation and destruction is what they vary. The last test uses the fixture,
 * writes fields through their class info inside a batch and judges the result by ray casts and the
 * log.
 */
#include <cmath>
#include <memory>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/registry.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace eng;

namespace {

// Works with or without a physics system in the world. There is no floor beneath, so the ball
// drops once it is simulated.
Object& make_ball(World& world) {
    Object& o = world.create_object("ball");
    o.transform().set_position({0, 5, 0});
    o.add_component<RigidBody>();
    o.add_component<SphereCollider>();
    return o;
}

TEST(PhysicsWorldTest, SystemAddedAfterTheObjectsTakesThemIn) {
    kit::TestWorld t;
    World& world = t.world();
    Object& ball = make_ball(world);
    // Declared after t, so it is destroyed first, while the world still stands; the test below
    // covers that order explicitly.
    PhysicsWorld physics;
    world.add_system(&physics);
    world.step_frame(0.02f);
    EXPECT_EQ(physics.body_count(), 1u);
    EXPECT_TRUE(ball.get_component<RigidBody>()->in_simulation());
    EXPECT_LT(ball.transform().position().y, 5.0f);
}

// Either may go first; whatever is left keeps working.
TEST(PhysicsWorldTest, WorldAndPhysicsMayBeDestroyedInEitherOrder) {
    {
        kit::TestWorld t;
        PhysicsWorld physics;
        t.world().add_system(&physics);
        make_ball(t.world());
        t.world().step_frame(0.02f);
        // The world goes while physics lives on, and must take its bodies out of it on the way.
        t.destroy_world();
        EXPECT_EQ(physics.body_count(), 0u);
    }
    {
        kit::TestWorld t;
        World& world = t.world();
        auto physics = std::make_unique<PhysicsWorld>();
        world.add_system(physics.get());
        Object& ball = make_ball(world);
        world.step_frame(0.02f);
        physics.reset();
        EXPECT_EQ(world.find_system<PhysicsWorld>(), nullptr);
        EXPECT_FALSE(ball.get_component<RigidBody>()->in_simulation());
        // Stepping, toggling and destroying are the moments when a component would reach for its
        // physics system; with that gone, they must still work.
        world.step_frame(0.02f);
        ball.set_active(false);
        ball.set_active(true);
        world.destroy_immediate(ball);
    }
}

// Scene files reach the classes by their registered names and set fields by name.
TEST(PhysicsWorldTest, RegisteredClassesBuildFromFieldsByName) {
    Registry& r = Registry::global();
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
        const ClassInfo* info = r.find(std::string_view(name));
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->is_a("Collider")) << name;
        for (const char* field :
             {"is_trigger", "center", "friction", "rolling_friction", "bounciness"})
            EXPECT_NE(info->find_field(field), nullptr) << name << "." << field;
    }
    physics_test::PhysicsFixture f;
    f.world().begin_batch();
    Object& post = f.world().create_object("post");
    Component* capsule = post.add_component(*r.find(std::string_view("CapsuleCollider")));
    // address yields an untyped pointer, so the casts must name the field's real type; nothing
    // checks it. The fields are written before end_batch, so the capsule is built from them.
    const ClassInfo& cls = capsule->class_info();
    *static_cast<float*>(cls.find_field("radius")->address(*capsule)) = 0.25f;
    *static_cast<float*>(cls.find_field("height")->address(*capsule)) = 3.0f;
    *static_cast<int*>(cls.find_field("direction")->address(*capsule)) = 2;
    *static_cast<Vec3*>(cls.find_field("center")->address(*capsule)) = {0, 1, 0};
    f.world().end_batch();
    RaycastHit hit;
    // The capsule lies along z, centred at y = 1, and ends at z = 1.5. Its cap centre is at 1.25,
    // so this ray is 0.15 beyond it and meets the cap at 1 + sqrt(0.0625 - 0.0225) = 1.2.
    ASSERT_TRUE(
        f.physics().ray_cast({0, 5, 1.4f}, Vec3::down(), hit));  // on the capsule, near one end
    EXPECT_NEAR(hit.point.y, 1.0f + std::sqrt(0.25f * 0.25f - 0.15f * 0.15f), 1e-3f);
    EXPECT_FALSE(f.physics().ray_cast({0, 5, 1.6f}, Vec3::down(), hit));  // past the end

    // A bad field value is named, and the rest of the scene simulates on.
    f.world().begin_batch();
    Object& bent = f.world().create_object("bent");
    // The same class as the first capsule, so cls and its field lookup serve this object too.
    Component* bad = bent.add_component(*r.find(std::string_view("CapsuleCollider")));
    *static_cast<int*>(cls.find_field("direction")->address(*bad)) = 7;
    f.world().end_batch();
    EXPECT_NE(f.log().lines().back().find("CapsuleCollider on 'bent'"), std::string::npos);
    EXPECT_NE(f.log().lines().back().find("direction 7"), std::string::npos);
}

}  // namespace
