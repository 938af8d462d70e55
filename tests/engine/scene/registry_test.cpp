// The class table: fields and operations by name, inheritance, and textual arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_writer.h"
#include "tests/engine/scene/scene_test_util.h"

namespace scene_test {
namespace {

using eng::ArgKind;
using eng::FieldKind;

// Exercises the table that describes component classes by name: their fields, operations, base
// classes and the parsing of textual arguments. The tests share one global registry, so a refused
// registration must leave no name behind, and several tests check just that. Gate shows the route
// of a declared class from its description to scene loading, range checks and saving. The last
// tests turn strings into typed arguments with parse_args and hand those to an operation's call.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { register_test_classes(); }
    eng::Registry& reg = eng::Registry::global();
};

TEST_F(RegistryTest, FieldKindsFollowTheMemberTypes) {
    const eng::ClassInfo* probe = reg.find("Probe");
    ASSERT_NE(probe, nullptr);
    struct Case {
        const char* field;
        FieldKind kind;
        bool list;
    };
    // For a list the kind is that of its elements, so stops has the same kind as target and
    // differs in the list flag alone.
    const Case cases[] = {
        {"log_frames", FieldKind::Bool, false},      {"count", FieldKind::Int, false},
        {"speed", FieldKind::Float, false},          {"label", FieldKind::String, false},
        {"offset", FieldKind::Vec3, false},          {"target", FieldKind::ObjectRef, false},
        {"partner", FieldKind::ComponentRef, false}, {"stops", FieldKind::ObjectRef, true},
        {"prefab", FieldKind::Resource, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const eng::FieldInfo* f = probe->find_field(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind, c.kind);
        EXPECT_EQ(f->is_list, c.list);
    }
    // A component reference also records which class it accepts, which is what lets a loader
    // refuse an object without that component.
    EXPECT_EQ(probe->find_field("partner")->ref_type, std::type_index(typeid(Probe)));
    EXPECT_EQ(probe->find_field("Speed"), nullptr) << "names are case-sensitive";
}

TEST_F(RegistryTest, DerivedClassInheritsFieldsAndOperationsAndHidesByName) {
    const eng::ClassInfo* loud = reg.find("LoudProbe");
    ASSERT_NE(loud, nullptr);
    // The base is the same table entry that a lookup by name returns, not a copy, so pointers can
    // be compared.
    EXPECT_EQ(loud->base(), reg.find("Probe"));
    EXPECT_TRUE(loud->is_a("Probe"));
    EXPECT_FALSE(reg.find("Probe")->is_a("LoudProbe"));
    EXPECT_NE(loud->find_field("speed"), nullptr);
    ASSERT_NE(loud->find_operation("Pong"), nullptr);

    TestWorld tw;
    auto* c = tw.world().create_object("L").add_component<LoudProbe>();
    tw.take();
    // The same object answers differently depending on the table used: LoudProbe's entry hides the
    // inherited Ping and logs PING, while Probe's entry still runs the base version.
    loud->find_operation("Ping")->call(*c, {});
    reg.find("Probe")->find_operation("Ping")->call(*c, {});
    EXPECT_EQ(tw.take(), (Lines{"L PING", "L Ping"}));
}

TEST_F(RegistryTest, OnlyDeclaredClassesExist) {
    // Local to this test and not registered anywhere, which is the condition under test.
    struct Bare : eng::Component {};
    TestWorld tw;
    eng::Object& o = tw.world().create_object("O");
    EXPECT_THROW(o.add_component<Bare>(), std::logic_error);
    EXPECT_THROW(reg.get<Bare>(), std::logic_error);
    // The refusal must come before the object is changed, so no half-added component remains.
    EXPECT_TRUE(o.components().empty());
}

// A name belongs to one class and a class has one name, whichever registers first.
TEST_F(RegistryTest, ASecondOrTakenNameIsRefused) {
    struct Other : eng::Component {};
    // Adding the same pair again returns the existing entry instead of a new one, so repeated
    // registration keeps earlier pointers valid.
    EXPECT_EQ(&reg.add<Probe>("Probe"), reg.find("Probe")) << "the same name again is harmless";
    EXPECT_THROW(reg.add<Probe>("Sonde"), std::logic_error);
    EXPECT_EQ(reg.find("Sonde"), nullptr);
    // The name is taken by Marker. The check below makes sure the failed attempt did not replace
    // its type.
    EXPECT_THROW(reg.add<Other>("Marker"), std::logic_error);
    EXPECT_EQ(reg.find("Marker")->type(), std::type_index(typeid(Marker)));
}

}  // namespace

// A class declared once, in one place, the way every game component is.
class Gate : public eng::Component {
public:
    // The values run from 0 to 2 without gaps, which the range given in the description relies on.
    // A new mode needs that range widened too.
    enum class Mode { Closed = 0, Open = 1, Swinging = 2 };
    Mode mode = Mode::Closed;
    float width = 1.0f;
    int opened = 0;  // runtime count
    void Open() { mode = Mode::Open; }
    static void describe(eng::ClassBuilder<Gate>& c);
};

MG_COMPONENT(Gate) {
    // unit and range apply to the field named just before them, so the order of this chain
    // matters: 0 to 2 belongs to mode, 0.1 to 4 to width. An enum field must have a range, or
    // registration throws. state registers opened as a field that is not for the designer.
    c.field(MG_F(mode))
        .range(0, 2)
        .field(MG_F(width))
        .unit("m")
        .range(0.1, 4)
        .state(MG_F(opened))
        .op(MG_F(Open));
}

namespace {

TEST_F(RegistryTest, ADeclaredClassLoadsFromASceneFileWithItsNamesAndRanges) {
    const eng::ClassInfo* gate = reg.find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->find_field("width")->designer);
    EXPECT_EQ(gate->find_field("width")->unit, "m");
    EXPECT_FALSE(gate->find_field("opened")->designer);
    EXPECT_NE(gate->find_operation("Open"), nullptr);

    struct Case {
        const char* fields;
        std::string error;  // empty: loads
    };
    // Both ends of a range are allowed: mode 2 loads, while 3 and -1 lie one step outside. Errors
    // call the enum an int field.
    const Case cases[] = {
        {R"({"mode": 2, "width": 0.5})", ""},
        {R"({"mode": 3})", "Gate Gate.mode: out of range: 3 is not within 0 to 2 (a int field)"},
        {R"({"mode": -1})", "Gate Gate.mode: out of range: -1 is not within 0 to 2 (a int field)"},
        {R"({"width": 9})",
         "Gate Gate.width: out of range: 9 is not within 0.1 to 4 (a float field)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TestWorld tw;
        const auto path = std::filesystem::path(::testing::TempDir()) / "gate.json";
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before the load reads it. Each case overwrites the same path.
        std::ofstream(path)
            << R"({"format": "minigolf-scene", "version": 1, "objects": [)"
            << R"({"id": 1, "name": "Gate", "components": [{"type": "Gate", "fields": )" << c.fields
            << "}]}]}";
        tw.world().scenes().set_build_list({path});
        const bool loaded = tw.world().scenes().load_now(0);
        EXPECT_EQ(loaded, c.error.empty());
        if (loaded) {
            Gate* g = tw.world().find("Gate")->get_component<Gate>();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->mode, Gate::Mode::Swinging);
            EXPECT_FLOAT_EQ(g->width, 0.5f);
        } else {
            const Lines lines = tw.take();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], "error: " + path.string() + ": " + c.error);
        }
    }
}

// Saving keeps what the designer set and leaves the component's own bookkeeping out.
TEST_F(RegistryTest, StateFieldsAreNotWrittenToSceneFiles) {
    TestWorld tw;
    tw.world().begin_batch();
    Gate* g = tw.world().create_object("Gate").add_component<Gate>();
    tw.world().end_batch();
    // Both fields are moved away from their defaults, so the absence of opened in the text cannot
    // be put down to an unchanged value.
    g->width = 2.0f;
    g->opened = 5;
    const std::string text = eng::write_scene(tw.world(), tw.world().find("Gate")->scene());
    EXPECT_NE(text.find("\"width\""), std::string::npos) << text;
    EXPECT_EQ(text.find("\"opened\""), std::string::npos) << text;
}

TEST_F(RegistryTest, AnEnumFieldWithoutItsRangeIsRefused) {
    struct Loose : eng::Component {
        enum class Kind { A, B };
        Kind kind = Kind::A;
        // describe runs as part of reg.add, so the missing range is caught at registration, long
        // before a scene file could supply a bad value.
        static void describe(eng::ClassBuilder<Loose>& c) { c.field(MG_F(kind)); }
    };
    EXPECT_THROW(reg.add<Loose>("Loose"), std::logic_error);
    EXPECT_EQ(reg.find("Loose"), nullptr);
}

TEST_F(RegistryTest, TextArgumentsAreCheckedAgainstTheOperation) {
    // Built by hand with no function to call, since parse_args looks at the argument kinds alone.
    // This op must not be called.
    eng::OperationInfo op{
        "Load_Level", {ArgKind::Int, ArgKind::Float, ArgKind::Bool, ArgKind::String}, nullptr};
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    // Accepted input includes negative integers, exponents, 0 and 1 as booleans and an empty
    // string. The count is checked first, arguments are numbered from 1, and 99999999999 is
    // refused because it does not fit an int.
    const Case cases[] = {
        {{"3", "0.1", "true", "go"}, ""},
        {{"-2", "1e3", "0", ""}, ""},
        {{"3", "0.1", "true"}, "Load_Level takes 4 argument(s), got 3"},
        {{"3.5", "0.1", "true", "x"}, "Load_Level argument 1: '3.5' is not a valid integer"},
        {{"3", "fast", "true", "x"}, "Load_Level argument 2: 'fast' is not a valid number"},
        {{"3", "0.1", "yes", "x"}, "Load_Level argument 3: 'yes' is not a valid boolean"},
        {{"99999999999", "0", "1", "x"},
         "Load_Level argument 1: '99999999999' is not a valid integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<eng::Arg> out;
        std::string error;
        const bool ok = eng::parse_args(op, c.args, out, error);
        EXPECT_EQ(ok, c.error.empty());
        EXPECT_EQ(error, c.error);
        if (ok) {
            ASSERT_EQ(out.size(), 4u);
            // std::get throws if the stored type is a different one, so these lines check the type
            // of each argument as well as its value.
            EXPECT_EQ(std::get<int>(out[0]), std::stoi(c.args[0]));
            EXPECT_FLOAT_EQ(std::get<float>(out[1]), std::stof(c.args[1]));
            EXPECT_EQ(std::get<std::string>(out[3]), c.args[3]);
        }
    }
}

TEST_F(RegistryTest, OperationWithArgumentsCalledThroughTheTable) {
    TestWorld tw;
    Probe& p = tw.probe("P");
    const eng::OperationInfo* add = reg.find("Probe")->find_operation("Add");
    ASSERT_NE(add, nullptr);
    std::vector<eng::Arg> args;
    std::string error;
    ASSERT_TRUE(eng::parse_args(*add, std::vector<std::string>{"5"}, args, error)) << error;
    add->call(p, args);
    add->call(p, args);
    // The parsed arguments survive a call and can be reused: 0 + 5 + 5 gives 10.
    EXPECT_EQ(p.count, 10);
}

}  // namespace
}  // namespace scene_test
