// Template copies: the tree, its fields, references inside it remapped and outside it kept.
#include <gtest/gtest.h>

#include "engine/scene/resources.h"
#include "tests/engine/math/math_test_util.h"
#include "tests/engine/scene/scene_test_util.h"

namespace scene_test {
namespace {

using eng::Handle;
using eng::Object;
using eng::Quat;
using eng::Vec3;

// Copies object trees and checks what the copies point to, where they stand and in which order
// they start. The first fixture builds a live tree whose references lead both inside and outside
// it, and its tests pass that tree to World::instantiate. The second fixture starts from an empty
// world and a resource folder, and its tests make copies by template name through
// Resources::instantiate. Both routes must remap inner references to the copy's own objects.
class InstantiateTest : public ::testing::Test {
protected:
    // Cart (Probe) with children Wheel (Probe) and Ghost (inactive, Probe); Outer lies outside.
    void SetUp() override {
        outer = &tw.probe("Outer");
        cart = &tw.probe("Cart");
        wheel = &tw.probe("Wheel", {}, &cart->transform());
        ghost = &tw.probe("Ghost", {}, &cart->transform());
        // Ghost has already been created and enabled here, so the original is merely switched off.
        // Its copy still starts from nothing and logs its own create.
        ghost->object().set_active(false);
        cart->transform().set_position({1, 0, 0});
        wheel->transform().set_local_position({0, 0, 2});

        cart->partner = wheel;                    // inner component
        // The target is set after Cart's own on_create has run, so the original's Ghost stays
        // inactive. A copy has the field filled in before on_create and does wake its Ghost.
        cart->target = ghost->object().handle();  // inner object, woken by on_create
        cart->stops = {wheel->object().handle(), outer->object().handle()};  // inner and outer
        cart->label = "cart";
        cart->speed = 4.0f;
        wheel->partner = outer;  // outer component
        // Uses up the originals' first_frame and clears the log, so that later lines come from
        // copies alone.
        tw.frames(1);
        tw.take();
    }
    TestWorld tw;
    Probe *outer, *cart, *wheel, *ghost;
};

TEST_F(InstantiateTest, CopyPointsInsideItselfAndKeepsOuterReferences) {
    Object& copy = tw.world().instantiate(cart->object(), {5, 0, 0}, Quat::from_euler(0, 90, 0));
    ASSERT_NE(&copy, &cart->object());
    Probe* c = copy.get_component<Probe>();
    ASSERT_NE(c, nullptr);
    eng::Transform* w = copy.transform().find("Wheel");
    eng::Transform* g = copy.transform().find("Ghost");
    ASSERT_TRUE(w && g);
    Probe* cw = w->object().get_component<Probe>();

    EXPECT_EQ(c->partner.get(), cw);
    EXPECT_EQ(c->target.get(), &g->object());
    ASSERT_EQ(c->stops.size(), 2u);
    // The list is remapped element by element: the first entry moves to the copy's Wheel, the
    // second keeps pointing at Outer.
    EXPECT_EQ(c->stops[0].get(), &w->object());
    EXPECT_EQ(c->stops[1].get(), &outer->object());
    EXPECT_EQ(cw->partner.get(), outer);
    EXPECT_EQ(c->label, "cart");
    EXPECT_FLOAT_EQ(c->speed, 4.0f);

    // The original is untouched.
    EXPECT_EQ(cart->partner.get(), wheel);
    EXPECT_EQ(cart->stops[0].get(), &wheel->object());
    // The copy's on_create wakes a Ghost. If target had not been remapped, it would have woken
    // this one.
    EXPECT_FALSE(ghost->object().active_self());
}

TEST_F(InstantiateTest, CopyIsPlacedAtTheWorldPoseWithItsChildrenRelative) {
    Object& copy = tw.world().instantiate(cart->object(), {5, 0, 0}, Quat::from_euler(0, 90, 0));
    EXPECT_VEC3_NEAR(copy.transform().position(), Vec3(5, 0, 0), 1e-5f);
    EXPECT_VEC3_NEAR(copy.transform().euler_angles(), Vec3(0, 90, 0), 1e-3f);
    // Wheel's local offset (0, 0, 2) turned by 90 degrees about y becomes (2, 0, 0), and added to
    // (5, 0, 0) gives (7, 0, 0). The original's own position (1, 0, 0) plays no part.
    EXPECT_VEC3_NEAR(copy.transform().find("Wheel")->position(), Vec3(7, 0, 0), 1e-5f);

    Object& below =
        tw.world().instantiate(cart->object(), {0, 0, 0}, Quat::identity(), &outer->transform());
    EXPECT_EQ(below.transform().parent(), &outer->transform());
    EXPECT_VEC3_NEAR(below.transform().position(), Vec3(0, 0, 0), 1e-5f);
}

TEST_F(InstantiateTest, CopyIsCreatedAsABatchAfterItsFieldsAreSet) {
    tw.world().instantiate(cart->object(), {5, 0, 0}, Quat::identity());
    // The copy's on_create already sees its remapped target and wakes the copy's Ghost.
    EXPECT_EQ(tw.take(), (Lines{"Cart create", "Ghost create", "Ghost enable", "Cart enable",
                                "Wheel create", "Wheel enable"}));
    tw.frames(1);
    EXPECT_EQ(tw.take(), (Lines{"Ghost first_frame", "Cart first_frame", "Wheel first_frame"}))
        << "each copy starts once, in the order it was enabled";
}

TEST_F(InstantiateTest, CopyPlacedUnderItsOwnOriginalCopiesTheTreeOnce) {
    // The new parent is the very object being copied, so a copier that attached the copy first and
    // then walked the children would meet its own output.
    Object& copy =
        tw.world().instantiate(cart->object(), {0, 0, 0}, Quat::identity(), &cart->transform());
    EXPECT_EQ(copy.transform().parent(), &cart->transform());
    EXPECT_EQ(copy.transform().child_count(), 2u);
    // Wheel, Ghost and the new copy.
    EXPECT_EQ(cart->transform().child_count(), 3u);
    // Four objects from SetUp (Outer, Cart, Wheel, Ghost) plus the three of the copy.
    EXPECT_EQ(tw.world().object_count(), 4u + 3u);
}

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { tw.world().resources().add_root(fixtures() / "resources"); }
    TestWorld tw;
};

TEST_F(TemplateTest, TemplateByNameIsCopiedAtAPoseWithItsOwnInnerReferences) {
    eng::Resources& res = tw.world().resources();
    EXPECT_TRUE(res.exists("Ball_1"));
    EXPECT_TRUE(res.exists("templates/Ball_1"));
    Object* a = res.instantiate(tw.world(), "Ball_1", {0, 1, 0}, Quat::identity());
    Object* b =
        res.instantiate(tw.world(), "templates/Ball_1", {3, 1, 0}, Quat::from_euler(0, 180, 0));
    ASSERT_TRUE(a && b);
    // The name comes from the root object in the file, not from the file name Ball_1.
    EXPECT_EQ(a->name(), "Ball");
    EXPECT_EQ(a->tag(), "ball");
    EXPECT_VEC3_NEAR(b->transform().position(), Vec3(3, 1, 0), 1e-5f);
    // A half turn about y flips the sign of z, so an offset of (0, 0, -1) from the ball ends up at
    // z = 1.
    EXPECT_VEC3_NEAR(b->transform().find("Trail")->position(), Vec3(3, 1, 1), 1e-5f);
    EXPECT_EQ(a->get_component<Probe>()->partner.get(),
              a->transform().find("Trail")->object().get_component<Probe>());
    EXPECT_EQ(b->get_component<Probe>()->partner.get(),
              b->transform().find("Trail")->object().get_component<Probe>());
    EXPECT_EQ(tw.world().content_error_count(), 0u);
}

TEST_F(TemplateTest, MissingOrBrokenTemplateIsAContentErrorAndBuildsNothing) {
    struct Case {
        const char* name;
        std::string error;
    };
    // The first name matches no file; the second finds a file whose content breaks the single root
    // rule.
    const Case cases[] = {
        {"Ball_9", "error: no template named 'Ball_9'"},
        {"Two_Roots", "Two_Roots.json: a template must hold exactly one root object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw.take();
        EXPECT_EQ(tw.world().resources().instantiate(tw.world(), c.name, {}, Quat::identity()),
                  nullptr);
        const Lines lines = tw.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.error), std::string::npos) << lines[0];
        // The world is shared by both cases, so an object left over from either would show up
        // here.
        EXPECT_EQ(tw.world().object_count(), 0u);
    }
}

}  // namespace
}  // namespace scene_test
