// Edit mode: a scene being edited, not played. Only classes marked to run in the editor get
// lifecycle moments; physics and delayed calls stand still; removal at once works; leaving edit
// mode starts the rest as a load would.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_util.h"
#include "tests/kit/param_name.h"

namespace scene_test {
namespace {

// Probe's moments, from a class that runs in the editor.
class EditorProbe : public Probe {
public:
    static void describe(eng::ClassBuilder<EditorProbe>& c) { c.runs_in_editor(); }
};
const eng::detail::Declaration<EditorProbe, Probe> declare_editor_probe{"EditorProbe"};

class EditModeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tw.world().set_edit_mode(true)); }
    // An object `name` with a component of the class; every per-frame moment is logged.
    template <class T>
    T& add(const std::string& name) {
        eng::Object& o = tw.world().create_object(name);
        T* c = o.add_component<T>();
        c->log_frames = true;
        return *c;
    }
    TestWorld tw;
};

TEST_F(EditModeTest, OnlyEditorClassesGetMoments) {
    add<EditorProbe>("Tool");
    add<Probe>("Game");
    tw.frames(2);
    Lines got = tw.take();
    // Physics does not step in edit mode, so no "physics" either.
    EXPECT_EQ(got, (Lines{"Tool create", "Tool enable", "Tool first_frame", "Tool update",
                          "Tool late_update", "Tool update", "Tool late_update"}));
}

TEST_F(EditModeTest, DelayedCallsWaitAndPhysicsStandsStill) {
    EditorProbe& tool = add<EditorProbe>("Tool");
    tool.log_frames = false;
    tool.invoke("Ping", 0.01f);
    tw.simulate(1.0);
    EXPECT_EQ(tool.count, 0);
    EXPECT_TRUE(tw.lines_with("physics").empty());
}

// Removal at once, of the component or of the whole object, in edit mode: a component of a
// class that never started hears nothing; an editor one hears its end.
struct RemovalCase {
    const char* what;
    bool editor_class;
    bool whole_object;
    Lines heard;
};

std::string removal_name(const RemovalCase& c) {
    return c.what;
}
void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << removal_name(c);
}

class EditModeRemoval : public EditModeTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(EditModeRemoval, WorksAtOnce) {
    const RemovalCase& k = GetParam();
    Probe& p = k.editor_class ? add<EditorProbe>("It") : add<Probe>("It");
    p.log_frames = false;
    tw.frames(1);
    tw.take();
    eng::Object& o = p.object();
    eng::Handle<eng::Component> handle(&p);
    eng::Handle<eng::Object> object(&o);
    if (k.whole_object)
        tw.world().destroy_immediate(o);
    else
        tw.world().destroy_immediate(p);
    EXPECT_FALSE(handle) << k.what;
    EXPECT_EQ(bool(object), !k.whole_object) << k.what;
    EXPECT_EQ(tw.world().find("It") != nullptr, !k.whole_object) << k.what;
    EXPECT_EQ(tw.take(), k.heard) << k.what;
    tw.frames(1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditModeRemoval,
    ::testing::Values(RemovalCase{"editor component", true, false, {"It disable", "It destroy"}},
                      RemovalCase{"editor object", true, true, {"It disable", "It destroy"}},
                      RemovalCase{"game component", false, false, {}},
                      RemovalCase{"game object", false, true, {}}),
    kit::named_by(&removal_name));

TEST_F(EditModeTest, LeavingStartsTheRestAsALoadWould) {
    add<EditorProbe>("Tool");
    add<Probe>("Game").set_enabled(false);
    add<Probe>("Other");
    tw.frames(1);
    tw.take();
    ASSERT_TRUE(tw.world().set_edit_mode(false));
    // The disabled one is created but not enabled; the editor one is not started twice.
    EXPECT_EQ(tw.take(), (Lines{"Game create", "Other create", "Other enable"}));
    tw.frames(2);  // two frames of 1/60 s hold one physics step of 0.02 s
    Lines got = tw.take();
    EXPECT_NE(index_of(got, "Other first_frame"), -1);
    EXPECT_NE(index_of(got, "Other physics"), -1);
    EXPECT_NE(index_of(got, "Tool physics"), -1);
    EXPECT_EQ(index_of(got, "Tool first_frame"), -1);
    EXPECT_EQ(index_of(got, "Game update"), -1);
}

TEST(EditModeEntry, RefusedOnceAPlayingComponentStarted) {
    TestWorld tw;
    tw.world().create_object("Game").add_component<Probe>();
    EXPECT_FALSE(tw.world().set_edit_mode(true));
    EXPECT_FALSE(tw.world().edit_mode());
    TestWorld fresh;
    fresh.world().create_object("Tool").add_component<EditorProbe>();
    EXPECT_TRUE(fresh.world().set_edit_mode(true));
}

}  // namespace
}  // namespace scene_test
