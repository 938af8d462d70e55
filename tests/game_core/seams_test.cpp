/*
 * Tests how code finds an implementer of an interface in the scene without knowing its concrete
 * type. Recording components implement the scene flow, replay and camera turn interfaces and
 * append each call to a string. The tests place them on objects that vary in active state, number
 * and tag, run the static lookup or request, then read the strings to see who was reached. Each
 * row builds its own world, so nothing carries over between rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"
#include "game_core/camera_turn.h"
#include "game_core/replay_control.h"
#include "game_core/scene_flow.h"
#include "tests/menus/menus_test_world.h"

namespace {

// Stand-ins for the game folders' implementers: each records what the seam asks of it.
class SeamTestFlow : public eng::Component, public game_core::SceneFlow {
public:
    // Calls are appended without a separator, so a second call would also break the equality check
    // in the test.
    std::string calls;
    void load_level(int scene, float delay, bool show_black) override {
        // The delay is written in whole tenths: scene 1, delay 0.5 and black on give "1/5/black".
        calls += std::to_string(scene) + "/" + std::to_string(int(delay * 10)) +
                 (show_black ? "/black" : "/plain");
    }
    static void describe(eng::ClassBuilder<SeamTestFlow>& c);
};
MG_COMPONENT(SeamTestFlow) {}

class SeamTestReplay : public eng::Component, public game_core::ReplayControl {
public:
    std::string calls;
    void start_recording() override { calls += "start "; }
    void stop_recording() override { calls += "stop "; }
    static void describe(eng::ClassBuilder<SeamTestReplay>& c);
};
MG_COMPONENT(SeamTestReplay) {}

class SeamTestTurn : public eng::Component, public game_core::CameraTurn {
public:
    std::string calls;
    void enable_turn() override { calls += "on "; }
    static void describe(eng::ClassBuilder<SeamTestTurn>& c);
};
MG_COMPONENT(SeamTestTurn) {}

// Expected in the log just for the row without a controller; the other rows require its absence.
const char* kDirectly =
    "warning: no Loading_Manager in this run (it comes with the splash): loading scene 1 directly";

// Which controller a scene change reaches: the first live one, active objects first; with none
// the scene loads directly at the next frame.
TEST(SceneFlowRequest, ReachesTheFirstLiveControllerOrLoadsDirectly) {
    struct Case {
        const char* what;
        std::vector<bool> controllers_active;  // in creation order
        int receiver;                          // index of the one called, -1 for none
    };
    const Case cases[] = {
        {"no controller", {}, -1},
        {"one active", {true}, 0},
        {"only an inactive one", {false}, 0},
        {"an inactive one created before an active one", {false, true}, 1},
        {"two active ones", {true, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenusTestWorld t;
        t.set_scenes({R"([{"id": 1, "name": "Here"}])", R"([{"id": 1, "name": "There"}])"});
        // Starting in scene 0 lets the active scene tell the outcomes apart: it becomes 1 if the
        // request loaded directly, and stays 0 if a controller took the request, since the
        // recorder loads nothing.
        ASSERT_TRUE(t.world().scenes().load_now(0));
        std::vector<SeamTestFlow*> flows;
        for (bool active : c.controllers_active) {
            flows.push_back(t.world().create_object("Flow").add_component<SeamTestFlow>());
            flows.back()->object().set_active(active);
        }

        game_core::SceneFlow::request(t.world(), 1, 0.5f, true);
        // Checked before any frame runs, so the controller must be called within request itself.
        // All controllers are compared, which also proves that the ones not chosen got no call.
        for (size_t i = 0; i < flows.size(); ++i)
            EXPECT_EQ(flows[i]->calls, int(i) == c.receiver ? "1/5/black" : "")
                << "controller " << i;
        // The direct load happens at the next frame, so the active scene can be judged only after
        // this step.
        t.frames(1);
        EXPECT_EQ(t.world().scenes().active_scene(), c.receiver < 0 ? 1 : 0);
        EXPECT_EQ(t.logged(kDirectly), c.receiver < 0);
    }
}

// The replay and the camera turn are looked up on the object that carries them in a course scene:
// the main camera and the aim pivot, found by tag among active objects.
TEST(SeamLookup, ReplayOnTheMainCameraAndTurnOnTheAimPivot) {
    struct Case {
        const char* what;
        // Null gives each holder its proper tag, MainCamera or Ball_Follow; any other text
        // replaces both.
        const char* holder_tag;
        bool holder_active;
        bool found;
    };
    const Case cases[] = {
        {"on the tagged object", nullptr, true, true},
        {"on an untagged object", "Untagged", true, false},
        {"on an inactive tagged object", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::TestWorld t;
        eng::Object& camera = t.world().create_object("Main Camera");
        camera.set_tag(c.holder_tag ? c.holder_tag : "MainCamera");
        auto* replay = camera.add_component<SeamTestReplay>();
        // Switched off only after the component is added, so the inactive row differs from the
        // first row in active state alone.
        camera.set_active(c.holder_active);
        eng::Object& pivot = t.world().create_object("Ball_Follower");
        pivot.set_tag(c.holder_tag ? c.holder_tag : "Ball_Follow");
        auto* turn = pivot.add_component<SeamTestTurn>();
        pivot.set_active(c.holder_active);

        game_core::ReplayControl* found_replay = game_core::ReplayControl::on_main_camera(t.world());
        game_core::CameraTurn* found_turn = game_core::CameraTurn::on_aim_pivot(t.world());
        // The component pointer converts to its interface base for the comparison, so this checks
        // for the same object even though the two pointers may hold different addresses.
        EXPECT_EQ(found_replay, c.found ? replay : nullptr);
        EXPECT_EQ(found_turn, c.found ? turn : nullptr);
        // Guards the rows where nothing is found. Calling through the interface and reading the
        // string from the component shows that the calls arrive, and in order.
        if (found_replay) {
            found_replay->start_recording();
            found_replay->stop_recording();
            EXPECT_EQ(replay->calls, "start stop ");
        }
        if (found_turn) {
            found_turn->enable_turn();
            EXPECT_EQ(turn->calls, "on ");
        }
    }
}

}  // namespace
