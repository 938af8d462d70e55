// A hook that destroys its own object, or its own component, at once (as Enable_Track does in its
// on-creation step): from every lifecycle moment, on every way a component comes to life. The
// destroyed thing hears nothing after its on_disable/on_destroy, its siblings and the rest of the
// world carry on, and nothing reads freed memory (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/collision.h"
#include "tests/engine/scene/scene_test_util.h"
#include "tests/kit/param_name.h"

namespace scene_test {
namespace {

using eng::Handle;
using eng::Object;

enum class Moment {
    Create,
    AfterLoad,
    FirstFrame,
    Update,
    LateUpdate,
    PhysicsStep,
    Trigger,
    Collision,
    Disable
};
const char* const kMomentNames[] = {"create",  "after_load", "first_frame", "update", "late_update",
                                    "physics", "trigger",    "collision",   "disable"};
const char* name_of(Moment m) {
    return kMomentNames[static_cast<int>(m)];
}

// How the components come to life.
enum class Birth {
    SceneLoad,   // inside the world's batch, as scene loads and template copies make them
    Activation,  // added to an inactive object that is then activated (no batch)
    DirectAdd,   // added to an active object, on_create inside add_component (no batch)
};

struct Recipe {
    std::string label;
    Lines* sink = nullptr;
    bool doomed = false;
    Moment moment = Moment::Create;
    bool whole_object = false;
};

// Writes "<object>.<label> <moment>"; a doomed one destroys its object or itself at once the first
// time its moment comes. It takes its recipe in the constructor because without a batch on_create
// runs inside add_component, before a caller could set any field.
class Recorder : public eng::Component {
public:
    static Recipe next;
    Recorder() : recipe_(next) {}

protected:
    void on_create() override { hear(Moment::Create, "create"); }
    void on_enable() override { say("enable"); }
    void on_after_load() override { hear(Moment::AfterLoad, "after_load"); }
    void on_first_frame() override { hear(Moment::FirstFrame, "first_frame"); }
    void on_physics_step() override { hear(Moment::PhysicsStep, "physics"); }
    void on_update() override { hear(Moment::Update, "update"); }
    void on_late_update() override { hear(Moment::LateUpdate, "late_update"); }
    void on_trigger_enter(eng::Component&) override { hear(Moment::Trigger, "trigger"); }
    void on_collision_begin(const eng::Collision&) override {
        hear(Moment::Collision, "collision");
    }
    void on_disable() override { hear(Moment::Disable, "disable"); }
    void on_destroy() override { say("destroy"); }

private:
    void say(const char* what) {
        if (recipe_.sink)
            recipe_.sink->push_back(object().name() + "." + recipe_.label + " " + what);
    }
    void hear(Moment m, const char* what) {
        say(what);
        if (!recipe_.doomed || fired_ || m != recipe_.moment) return;
        fired_ = true;
        if (recipe_.whole_object)
            world().destroy_immediate(object());
        else
            world().destroy_immediate(*this);
    }
    Recipe recipe_;
    bool fired_ = false;
};
MG_DECLARE(Recorder);
Recipe Recorder::next;

struct Case {
    Moment moment;
    bool whole_object;
    Birth birth;
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    static const char* const births[] = {"SceneLoad", "Activation", "DirectAdd"};
    std::string moment = name_of(info.param.moment);
    std::erase(moment, '_');
    return std::string(info.param.whole_object ? "Object" : "Component") + "_" + moment + "_" +
           births[static_cast<int>(info.param.birth)];
}
void PrintTo(const Case& c, std::ostream* os) { *os << case_name({c, 0}); }

class DestroyAtOnceTest : public ::testing::TestWithParam<Case> {
protected:
    Handle<Recorder> add(Handle<Object> to, std::string label, bool doomed = false) {
        Object* o = to.get();
        if (!o) return {};  // an earlier component took its object with it
        const Case& c = GetParam();
        Recorder::next = Recipe{std::move(label), &lines, doomed, c.moment, c.whole_object};
        return Handle<Recorder>(o->add_component<Recorder>());
    }
    Handle<Object> make_object(std::string name) {
        Object& o = tw.world().create_object(std::move(name));
        if (GetParam().birth == Birth::Activation) o.set_active(false);
        return o.handle();
    }
    void activate(Handle<Object> o) {
        if (GetParam().birth == Birth::Activation)
            if (Object* live = o.get()) live->set_active(true);
    }

    Lines lines;  // before the world: its teardown still writes here
    TestWorld tw;
};

TEST_P(DestroyAtOnceTest, DestroyedThingHearsNothingMoreAndTheRestCarriesOn) {
    const Case& c = GetParam();
    eng::World& world = tw.world();
    const bool batch = c.birth == Birth::SceneLoad;

    if (batch) world.begin_batch();
    Handle<Object> victim = make_object("Victim");
    Handle<Object> bystander = make_object("Bystander");
    add(victim, "A");
    Handle<Recorder> doomed = add(victim, "Doomed", true);
    add(victim, "B");
    Handle<Recorder> other = add(bystander, "C");
    if (batch) world.end_batch();
    activate(victim);
    activate(bystander);

    // Every moment once, in the order a course scene meets them.
    world.send_after_load();
    tw.frames(3);
    ASSERT_TRUE(other.alive());
    if (Object* v = victim.get()) world.send_trigger_enter(*v, *other);
    eng::Collision hit;
    hit.collider = other.get();
    hit.object = bystander.get();
    if (Object* v = victim.get()) world.send_collision_begin(*v, hit);
    if (Object* v = victim.get()) v->set_active(false);
    tw.frames(3);

    const std::string trigger = std::string("Victim.Doomed ") + name_of(c.moment);
    const auto fired = std::find(lines.begin(), lines.end(), trigger);
    ASSERT_NE(fired, lines.end()) << "the moment never came: " << ::testing::PrintToString(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), trigger), 1);

    // The destroyed components hear only their own end, and each exactly once.
    const std::vector<std::string> dead =
        c.whole_object ? std::vector<std::string>{"Victim.A", "Victim.Doomed", "Victim.B"}
                       : std::vector<std::string>{"Victim.Doomed"};
    auto count = [&](const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    };
    for (auto it = fired + 1; it != lines.end(); ++it)
        for (const std::string& d : dead)
            if (it->starts_with(d + " ")) {
                EXPECT_TRUE(*it == d + " disable" || *it == d + " destroy")
                    << *it << " after " << trigger;
            }
    for (const std::string& d : dead) {
        EXPECT_EQ(count(d + " destroy"), count(d + " create")) << d;
        EXPECT_EQ(count(d + " disable"), count(d + " enable")) << d;
    }

    // Nothing dangles: handles tell the truth and lookups skip the dead.
    EXPECT_FALSE(doomed.alive());
    EXPECT_EQ(victim.alive(), !c.whole_object);
    if (Object* v = victim.get()) {
        EXPECT_EQ(v->get_components<Recorder>().size(), 2u);
        // The sibling after the doomed one still hears the moment that killed it.
        EXPECT_NE(std::find(fired + 1, lines.end(), "Victim.B " + std::string(name_of(c.moment))),
                  lines.end())
            << ::testing::PrintToString(lines);
    }
    EXPECT_EQ(world.find("Victim"), nullptr);  // destroyed, or deactivated by the script

    // The rest of the world carries on.
    const auto last_update = std::find(lines.rbegin(), lines.rend(), "Bystander.C update");
    ASSERT_NE(last_update, lines.rend());
    EXPECT_GT(lines.rend() - last_update, fired - lines.begin() + 1) << "the bystander stopped";
}

std::vector<Case> all_cases() {
    std::vector<Case> out;
    for (int m = 0; m <= static_cast<int>(Moment::Disable); ++m)
        for (bool whole : {true, false})
            for (Birth b : {Birth::SceneLoad, Birth::Activation, Birth::DirectAdd})
                out.push_back({static_cast<Moment>(m), whole, b});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, DestroyAtOnceTest, ::testing::ValuesIn(all_cases()),
                         case_name);

}  // namespace
}  // namespace scene_test
