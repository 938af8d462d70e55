/*
 * Builds small scenes in a PhysicsFixture and checks where colliders sit, which body they belong
 * to and when they enter or leave the simulation. Objects are set up inside a batch, through the
 * fixture's builders or piece by piece; the outcome is then read through ray casts, body_count,
 * in_simulation, resting positions or the log. The shape cases share one test body and differ in
 * the function that adds the collider. The other tests are single scenarios, and two mesh builders
 * supply the triangles where a mesh is needed.
 */
#include <cmath>
#include <functional>
#include <memory>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_test_util.h"
#include "tests/kit/param_name.h"

using namespace eng;
using physics_test::PhysicsFixture;

namespace {

// A unit cube's corners and faces, centred on the origin.
std::shared_ptr<MeshData> cube_mesh() {
    auto m = std::make_shared<MeshData>();
    // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z, so vertex 5 is (0.5,
    // -0.5, 0.5). The index list below depends on this numbering.
    for (int i = 0; i < 8; ++i)
        m->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Two triangles per face, wound so that the cross product of their edges points outwards: for
    // 0, 2, 1 the edges (0, 1, 0) and (1, 0, 0) give (0, 0, -1), out of the z = -0.5 face.
    m->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return m;
}

// A flat square of 2 x 2 at y = 0: two triangles.
std::shared_ptr<MeshData> quad_mesh() {
    auto m = std::make_shared<MeshData>();
    m->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // Both triangles face up, towards the ray that tests them: for 0, 2, 1 the edges (2, 0, 2) and
    // (2, 0, 0) give (0, 4, 0).
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
}

struct ShapeCase {
    const char* name;
    std::function<void(Object&)> build;  // adds the collider
    Vec3 scale;
    // Includes the scale. Away from the centre a curved top is lower than a flat one: a sphere of
    // radius 1 gives about 0.959, so a box in its place would miss the 0.01 tolerance.
    float top;  // height of the shape's top under x = z = 0.2
};

std::string case_name(const ShapeCase& c) {
    return c.name;
}
// GoogleTest finds this through argument-dependent lookup and prints the name in place of the
// struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << case_name(c); }

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Each kind of collider is where its fields and the object's scale say: a ray from above lands
// on its top.
TEST_P(ShapeTest, RayFromAboveLandsOnTheTop) {
    const ShapeCase& c = GetParam();
    PhysicsFixture f;
    // Scale and fields are set before the batch ends, and no frame is stepped afterwards: the
    // finished shape must be open to queries as soon as end_batch returns.
    f.world().begin_batch();
    Object& o = f.world().create_object(c.name);
    o.transform().set_local_scale(c.scale);
    c.build(o);
    f.world().end_batch();
    RaycastHit hit;
    ASSERT_TRUE(f.physics().ray_cast({0.2f, 10, 0.2f}, Vec3::down(), hit));
    EXPECT_NEAR(hit.point.y, c.top, 0.01f);
    EXPECT_EQ(&hit.collider()->object(), &o);
}

// Height of a sphere's surface above its centre, at offset x, z from the axis. The offset must lie
// within r, or the root is of a negative number and the result is NaN.
float sphere_top(float r, float x, float z) {
    return std::sqrt(r * r - x * x - z * z);
}

// Cases that set no size pin the defaults too. The scaled box is 1 high, so 1 * 3 / 2 = 1.5; the
// scaled sphere has radius 0.5, doubled to 1. The upright capsule's cap centre is at 0.5, half its
// height of 2 less its radius, and the cap adds about 0.412. The capsule along x passes 0 for x
// because the ray meets its straight part, where the height depends on z alone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapeTest,
    ::testing::Values(
        ShapeCase{"box",
                  [](Object& o) {
                      o.add_component<BoxCollider>()->set_size({2, 1, 2});
                  },
                  {1, 1, 1},
                  0.5f},
        ShapeCase{"scaled_box", [](Object& o) { o.add_component<BoxCollider>(); }, {1, 3, 1}, 1.5f},
        ShapeCase{"offset_box",
                  [](Object& o) {
                      auto* b = o.add_component<BoxCollider>();
                      b->set_center({0, 2, 0});
                  },
                  {1, 1, 1},
                  2.5f},
        ShapeCase{"sphere",
                  [](Object& o) { o.add_component<SphereCollider>()->set_radius(1); },
                  {1, 1, 1},
                  sphere_top(1, 0.2f, 0.2f)},
        // A non-uniform scale grows the sphere by its largest axis.
        ShapeCase{"scaled_sphere",
                  [](Object& o) { o.add_component<SphereCollider>(); },
                  {2, 1, 1},
                  sphere_top(1, 0.2f, 0.2f)},
        ShapeCase{"capsule_up",
                  [](Object& o) { o.add_component<CapsuleCollider>(); },
                  {1, 1, 1},
                  0.5f + sphere_top(0.5f, 0.2f, 0.2f)},
        ShapeCase{"capsule_along_x",
                  [](Object& o) { o.add_component<CapsuleCollider>()->set_direction(0); },
                  {1, 1, 1},
                  sphere_top(0.5f, 0, 0.2f)},
        ShapeCase{"hull",
                  [](Object& o) {
                      auto* m = o.add_component<MeshCollider>();
                      m->set_convex(true);
                      m->set_mesh(cube_mesh());
                  },
                  {2, 2, 2},
                  1.0f},
        ShapeCase{"triangles",
                  [](Object& o) { o.add_component<MeshCollider>()->set_mesh(quad_mesh()); },
                  {1, 1, 1},
                  0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderTest, MeshCollidersGetTheirTrianglesFromTheMeshSource) {
    PhysicsFixture f;
    std::vector<std::string> asked;
    // Installed before the colliders exist, since they ask for their mesh when their batch ends. A
    // null result means the name is unknown.
    f.physics().set_mesh_source(
        [&](const Object& o, const ResourceRef& name) -> std::shared_ptr<const MeshData> {
            asked.push_back(o.name() + ":" + name.name);
            return name.name == "quad" ? quad_mesh() : nullptr;
        });
    auto make = [&](const char* object, const char* mesh) {
        f.world().begin_batch();
        Object& o = f.world().create_object(object);
        // Writes the mesh name straight into the registered field, as loaded data would, without
        // set_mesh; that is what makes the collider turn to the mesh source.
        auto* m = o.add_component<MeshCollider>();
        *static_cast<ResourceRef*>(m->class_info().find_field("mesh")->address(*m)) =
            ResourceRef{mesh};
        f.world().end_batch();
        return m;
    };
    MeshCollider* good = make("green", "quad");
    MeshCollider* missing = make("rough", "nowhere");
    EXPECT_TRUE(good->in_simulation());
    EXPECT_FALSE(missing->in_simulation());
    // One request per collider, in the order they were made; a repeated lookup would add an entry
    // and fail here.
    EXPECT_EQ(asked, (std::vector<std::string>{"green:quad", "rough:nowhere"}));
    ASSERT_EQ(f.log().error_count(), 1u);
    EXPECT_NE(f.log().lines().back().find("MeshCollider on 'rough'"), std::string::npos);
    EXPECT_NE(f.log().lines().back().find("'nowhere' was not found"), std::string::npos);
}

TEST(ColliderTest, BrokenMeshIsLeftOutWithAnErrorSayingWhatIsWrong) {
    PhysicsFixture f;
    auto bad = quad_mesh();
    // Six indices, so the last is number 5; with four vertices the valid values are 0 to 3.
    bad->indices.back() = 9;
    f.world().begin_batch();
    Object& o = f.world().create_object("cliff");
    o.add_component<MeshCollider>()->set_mesh(bad);
    f.world().end_batch();
    EXPECT_FALSE(o.get_component<MeshCollider>()->in_simulation());
    EXPECT_NE(f.log().lines().back().find("index 5 is 9, past the 4 vertices"), std::string::npos);
    f.simulate(0.1);  // and the simulation runs on without it
}

TEST(ColliderTest, TriangleMeshOnADynamicBodyFallsAsItsHull) {
    PhysicsFixture f;
    f.floor();
    f.world().begin_batch();
    Object& crate = f.world().create_object("crate");
    crate.transform().set_position({0, 3, 0});
    auto* rb = crate.add_component<RigidBody>();
    // Left non-convex on purpose: a moving body cannot use bare triangles, so the hull stands in
    // and one warning is logged. A cube of side 1 then rests with its centre at 0.5.
    crate.add_component<MeshCollider>()->set_mesh(cube_mesh());
    f.world().end_batch();
    EXPECT_EQ(f.log().warning_count(), 1u);
    // run_until returns a negative value on timeout, so a result above zero means that the body
    // came to rest.
    ASSERT_GT(f.run_until([&] { return rb->is_sleeping(); }, 5.0), 0);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

TEST(ColliderTest, SeveralCollidersOnOneBodyMoveAsOneAndRaysTellThemApart) {
    PhysicsFixture f;
    f.floor();
    f.world().begin_batch();
    Object& bell = f.world().create_object("dumbbell");
    bell.transform().set_position({0, 1, 0});
    auto* rb = bell.add_component<RigidBody>();
    // Adds a further SphereCollider to the same object, offset by its own centre, so the object
    // carries two components of one type and the returned pointers tell them apart.
    auto weight = [&](float x) {
        auto* s = bell.add_component<SphereCollider>();
        s->set_radius(0.2f);
        s->set_center({x, 0, 0});
        return s;
    };
    SphereCollider* left = weight(-1);
    SphereCollider* right = weight(1);
    f.world().end_batch();
    ASSERT_GT(f.run_until([&] { return rb->is_sleeping(); }, 5.0), 0);
    EXPECT_NEAR(bell.transform().position().y, 0.2f, 0.01f);
    EXPECT_NEAR(bell.transform().position().x, 0.0f, 0.01f);
    RaycastHit hit;
    ASSERT_TRUE(f.physics().ray_cast({-1, 5, 0}, Vec3::down(), hit));
    EXPECT_EQ(hit.collider(), left);
    EXPECT_EQ(hit.rigid_body(), rb);
    ASSERT_TRUE(f.physics().ray_cast({1, 5, 0}, Vec3::down(), hit));
    EXPECT_EQ(hit.collider(), right);
    // The weights cover x from -1.2 to -0.8 and from 0.8 to 1.2, so a ray down the middle passes
    // between them.
    ASSERT_TRUE(f.physics().ray_cast({0, 5, 0}, Vec3::down(), hit));
    EXPECT_EQ(hit.collider()->object().name(), "floor");
}

// Moves its object every frame, as the game's doors and bobbing pieces do.
class Slider : public Component {
public:
    Vec3 speed;

protected:
    void on_update() override { transform().translate(speed * world().time().delta); }
};
MG_DECLARE(Slider);

TEST(ColliderTest, StaticColliderMovedByCodePushesARestingBallLikeAMovingWall) {
    PhysicsFixture f;
    f.floor();
    Object& wall = f.box("wall", {0, 0.5f, -1}, {2, 1, 0.2f});
    RigidBody& b = f.ball({0, 0.1f, 0});
    // Let the ball fall asleep first, so that the moving wall also has to wake it.
    f.simulate(1.0);
    ASSERT_TRUE(b.is_sleeping());
    wall.add_component<Slider>()->speed = {0, 0, 1.5f};
    // The wall's front starts at z = -0.9 and the ball's back at -0.1, so they meet after about
    // 0.53 s. By the end the wall has moved 2.25 and its front is near z = 1.35.
    f.simulate(1.5);
    const float wall_front = wall.transform().position().z + 0.1f;
    // The ball's centre belongs one radius, 0.1, ahead of the front face; 0.02 of overlap is
    // allowed.
    EXPECT_GT(b.transform().position().z, wall_front + 0.1f - 0.02f)
        << "the ball is inside the wall";
    EXPECT_GT(b.velocity().z, 1.2f) << "the wall did not carry the ball with its speed";
    EXPECT_NEAR(b.transform().position().x, 0.0f, 0.05f);
}

TEST(ColliderTest, DeactivatedOrDestroyedObjectsLeaveTheSimulationAtOnce) {
    PhysicsFixture f;
    f.floor();
    Object& shelf = f.box("shelf", {0, 0.5f, 0}, {1, 1, 1});
    RigidBody& b = f.ball({0, 1.1f, 0});
    f.simulate(0.5);
    ASSERT_EQ(f.physics().body_count(), 3u);
    ASSERT_NEAR(b.transform().position().y, 1.1f, 0.01f);

    shelf.set_active(false);
    EXPECT_EQ(f.physics().body_count(), 2u);
    RaycastHit hit;
    // Aimed beside the ball, whose radius is 0.1, so that the floor is what remains under the ray
    // once the shelf is gone.
    ASSERT_TRUE(f.physics().ray_cast({0.3f, 5, 0.3f}, Vec3::down(), hit));
    EXPECT_EQ(hit.collider()->object().name(), "floor");
    f.simulate(1.0);
    EXPECT_NEAR(b.transform().position().y, 0.1f, 0.01f)
        << "the ball should have dropped to the floor";

    shelf.set_active(true);  // back in, and the ball is inside it: it is pushed out, not lost
    EXPECT_EQ(f.physics().body_count(), 3u);
    f.world().destroy_immediate(b.object());
    EXPECT_EQ(f.physics().body_count(), 2u);
    // Unlike destroy_immediate above, destroy is given a few frames before the count is checked.
    f.world().destroy(shelf);
    f.simulate(0.1);
    EXPECT_EQ(f.physics().body_count(), 1u);
}

TEST(ColliderTest, InactiveObjectsNeverJoin) {
    PhysicsFixture f;
    Object& course = f.world().create_object("course");
    course.set_active(false);
    for (int i = 0; i < 50; ++i) {
        Object& piece = f.world().create_object("piece", &course.transform());
        piece.add_component<BoxCollider>();
        // Collider and rigid body on one object make a single body, hence 50 and not 100 once the
        // parent is activated.
        piece.add_component<RigidBody>();
    }
    f.simulate(0.1);
    EXPECT_EQ(f.physics().body_count(), 0u);
    course.set_active(true);
    EXPECT_EQ(f.physics().body_count(), 50u);
}

TEST(ColliderTest, RigidBodyRemovedAloneLeavesItsCollidersStatic) {
    PhysicsFixture f;
    RigidBody& b = f.ball({0, 5, 0});
    // Taken before the rigid body is destroyed, because b dangles from then on.
    Object& o = b.object();
    f.world().destroy_immediate(b);
    EXPECT_EQ(f.physics().body_count(), 1u);
    f.simulate(0.5);
    // Compared exactly: a static object must not drift at all, while a falling one would have
    // dropped over a metre in this time.
    EXPECT_EQ(o.transform().position(), Vec3(0, 5, 0));
    EXPECT_EQ(o.get_component<SphereCollider>()->attached_rigid_body(), nullptr);
    EXPECT_TRUE(o.get_component<SphereCollider>()->in_simulation());
}

}  // namespace
