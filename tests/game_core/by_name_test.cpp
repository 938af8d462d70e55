/*
 * Checks calls made through class and operation names given as strings, using a small component
 * that writes down the arguments it receives. The tests keep two kinds of failure apart: an absent
 * class or instance gives a quiet false, while a wrong argument type or operation on a live
 * instance gives false and a logged error.
 */
#include "game_core/by_name.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "tests/kit/test_world.h"

namespace {

class Loader : public eng::Component {
public:
    std::string calls;
    void Load(int scene, float delay, bool black) {
        // Whole tenths avoid float formatting: 3, 0.1f and true add "3/1/b ".
        calls += std::to_string(scene) + "/" + std::to_string(int(delay * 10)) + "/" + (black ? "b" : "-") + " ";
    }
    static void describe(eng::ClassBuilder<Loader>& c) { c.op("Load", &Loader::Load); }
};

TEST(ByName, CallsTheFirstLiveInstanceWithTypedArguments) {
    kit::TestWorld t;
    eng::Registry::global().add<Loader>("ByNameLoader");
    auto* inactive = t.world().create_object("off").add_component<Loader>();
    // Created first, so it would take the call if inactive objects were not passed over.
    inactive->object().set_active(false);
    auto* live = t.world().create_object("on").add_component<Loader>();
    EXPECT_TRUE(by_name::call_first(t.world(), "ByNameLoader", "Load", {3, 0.1f, true}));
    EXPECT_EQ(live->calls, "3/1/b ");
    EXPECT_EQ(inactive->calls, "");
    EXPECT_EQ(by_name::on(live->object(), "ByNameLoader"), live);
}

TEST(ByName, AbsentClassesAreSkippedAndWrongCallsReported) {
    kit::TestWorld t;
    eng::Registry::global().add<Loader>("ByNameLoader");
    EXPECT_FALSE(by_name::call_first(t.world(), "NotBuiltYet", "Load", {1}));
    EXPECT_FALSE(by_name::call_first(t.world(), "ByNameLoader", "Load", {1}));  // none in the scene
    EXPECT_EQ(t.log().error_count(), 0u);
    t.world().create_object("on").add_component<Loader>();
    EXPECT_FALSE(by_name::call_first(t.world(), "ByNameLoader", "Load", {1, 2, true}));  // int for float
    EXPECT_FALSE(by_name::call_first(t.world(), "ByNameLoader", "Unload"));
    // One error for each of the last two calls.
    EXPECT_EQ(t.log().error_count(), 2u);
}

}  // namespace
