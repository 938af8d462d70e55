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

// The table is the process-wide one, so a class added by one test stays for those that follow. Two
// tests below add ClashBase, which works in either order because repeating a class under its own
// name is harmless.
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
    // A list is told by a flag and has no kind of its own: stops has the kind of its elements,
    // ObjectRef, with is_list set.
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
    // The kind says that partner refers to a component but not of which class; ref_type holds
    // that.
    EXPECT_EQ(probe->find_field("partner")->ref_type, std::type_index(typeid(Probe)));
    EXPECT_EQ(probe->find_field("Speed"), nullptr) << "names are case-sensitive";
}

TEST_F(RegistryTest, DerivedClassInheritsFieldsAndOperationsAndHidesByName) {
    const eng::ClassInfo* loud = reg.find("LoudProbe");
    ASSERT_NE(loud, nullptr);
    EXPECT_EQ(loud->base(), reg.find("Probe"));
    EXPECT_TRUE(loud->is_a("Probe"));
    EXPECT_FALSE(reg.find("Probe")->is_a("LoudProbe"));
    EXPECT_NE(loud->find_field("speed"), nullptr);
    ASSERT_NE(loud->find_operation("Pong"), nullptr);

    TestWorld tw;
    auto* c = tw.world().create_object("L").add_component<LoudProbe>();
    tw.take();
    // Both calls go to the same object. The class entry asked decides which operation runs, so a
    // lookup through Probe reaches Probe's Ping even on a LoudProbe.
    loud->find_operation("Ping")->call(*c, {});
    reg.find("Probe")->find_operation("Ping")->call(*c, {});
    EXPECT_EQ(tw.take(), (Lines{"L PING", "L Ping"}));
}

TEST_F(RegistryTest, OnlyDeclaredClassesExist) {
    struct Bare : eng::Component {};
    TestWorld tw;
    eng::Object& o = tw.world().create_object("O");
    EXPECT_THROW(o.add_component<Bare>(), std::logic_error);
    EXPECT_THROW(reg.get<Bare>(), std::logic_error);
    // The refusal must come without a half-added component left on the object.
    EXPECT_TRUE(o.components().empty());
}

// A name belongs to one class and a class has one name, whichever registers first.
TEST_F(RegistryTest, ASecondOrTakenNameIsRefused) {
    struct Other : eng::Component {};
    EXPECT_EQ(&reg.add<Probe>("Probe"), reg.find("Probe")) << "the same name again is harmless";
    // A refusal must leave the table unchanged: Sonde is not found afterwards, and Marker still
    // belongs to its first class.
    EXPECT_THROW(reg.add<Probe>("Sonde"), std::logic_error);
    EXPECT_EQ(reg.find("Sonde"), nullptr);
    EXPECT_THROW(reg.add<Other>("Marker"), std::logic_error);
    EXPECT_EQ(reg.find("Marker")->type(), std::type_index(typeid(Marker)));
}

}  // namespace

// A class declared once, in one place, the way every game component is.
class Gate : public eng::Component {
public:
    // Scene files give the mode as a number, so 2 loads as Swinging. A new enumerator also needs
    // the range in the description below widened, or files using it are refused.
    enum class Mode { Closed = 0, Open = 1, Swinging = 2 };
    Mode mode = Mode::Closed;
    float width = 1.0f;
    int opened = 0;  // runtime count
    void Open() { mode = Mode::Open; }
    static void describe(eng::ClassBuilder<Gate>& c);
};

MG_COMPONENT(Gate) {
    // unit and range apply to the field named before them, so the order of the chain matters: the
    // first range belongs to mode, the second to width. state registers opened as a field that is
    // not the designer's to set.
    c.field(MG_F(mode))
        .range(0, 2)
        .field(MG_F(width))
        .unit("m")
        .range(0.1, 4)
        .state(MG_F(opened))
        .op(MG_F(Open));
}

// Classes that name a member twice, one per case of the refusal table. Each describe calls its
// builder `b`: MG_F does not depend on the builder's name.
class ClashBase : public eng::Component {
public:
    float speed = 0;
    void Go() {}
    static void describe(eng::ClassBuilder<ClashBase>& b) { b.field(MG_F(speed)).op(MG_F(Go)); }
};

template <int N>
class Clash : public ClashBase {
public:
    float speed = 0;  // hides the base's member of that name
    float length = 0;
    std::string label;
    int count = 0;
    void Go() {}
    void Stop() {}
    // The template gives describe no body, so each N that gets registered needs its own
    // specialisation below, or the program does not link.
    static void describe(eng::ClassBuilder<Clash>& b);
};

// Two different members under one name: the registered name is what clashes, not the member
// pointer.
template <>
void Clash<0>::describe(eng::ClassBuilder<Clash<0>>& b) {
    b.field(MG_F(length)).field("length", &Clash::count);
}
template <>
void Clash<1>::describe(eng::ClassBuilder<Clash<1>>& b) {
    b.op(MG_F(Stop)).op("Stop", &Clash::Go);
}
// Fields and operations share one set of names within a class.
template <>
void Clash<2>::describe(eng::ClassBuilder<Clash<2>>& b) {
    b.field(MG_F(length)).op("length", &Clash::Stop);
}
// MG_F(speed) means the member declared in Clash. C++ lets it hide the base's speed, but the class
// table does not.
template <>
void Clash<3>::describe(eng::ClassBuilder<Clash<3>>& b) {
    b.field(MG_F(speed));
}
// A state field is held to the same name rule as a designer's field.
template <>
void Clash<4>::describe(eng::ClassBuilder<Clash<4>>& b) {
    b.state(MG_F(speed));
}
template <>
void Clash<5>::describe(eng::ClassBuilder<Clash<5>>& b) {
    b.op(MG_F(Go));
}
// The shared set of names includes inherited ones, so the base's field blocks an operation here.
template <>
void Clash<6>::describe(eng::ClassBuilder<Clash<6>>& b) {
    b.op("speed", &Clash::Stop);
}
// ClashBase has Go but no Stop, so there is nothing to replace.
template <>
void Clash<7>::describe(eng::ClassBuilder<Clash<7>>& b) {
    b.replace_op(MG_F(Stop));
}
template <>
void Clash<8>::describe(eng::ClassBuilder<Clash<8>>& b) {
    b.field(MG_F(length)).unit("furlongs");
}
template <>
void Clash<9>::describe(eng::ClassBuilder<Clash<9>>& b) {
    b.field(MG_F(label)).unit("m");
}
// A unit attaches to the field before it, and here none has been named.
template <>
void Clash<10>::describe(eng::ClassBuilder<Clash<10>>& b) {
    b.unit("m");
}
// The accepted forms: a replacement marked as such, and a unit from the list.
template <>
void Clash<11>::describe(eng::ClassBuilder<Clash<11>>& b) {
    b.replace_op(MG_F(Go)).field(MG_F(length)).unit("m/s").range(0, 20);
}

// Each instance is an ordinary function of the same type, so the case table can hold registrations
// of different classes as plain pointers. The second template argument names the base whose
// members are inherited.
template <int N>
const eng::ClassInfo& add_clash(eng::Registry& r) {
    return r.add<Clash<N>, ClashBase>("Clash" + std::to_string(N));
}

namespace {

// Each refusal names the class and the member, and leaves no class registered.
TEST_F(RegistryTest, ANameUsedTwiceInAClassOrAgainstItsBaseIsRefused) {
    // The base is registered first, so that its field and its operation are there to clash with.
    reg.add<ClashBase>("ClashBase");
    struct Case {
        const eng::ClassInfo& (*add)(eng::Registry&);
        std::string error;  // after "component class ClashN: "
    };
    const Case cases[] = {
        {&add_clash<0>, "field length: the class already has a field of that name"},
        {&add_clash<1>, "operation Stop: the class already has an operation of that name"},
        {&add_clash<2>, "operation length: the class already has a field of that name"},
        {&add_clash<3>, "field speed: its base ClashBase already has a field of that name"},
        {&add_clash<4>, "field speed: its base ClashBase already has a field of that name"},
        {&add_clash<5>,
         "operation Go: its base ClashBase already has an operation of that name (replace_op "
         "replaces it)"},
        {&add_clash<6>, "operation speed: its base ClashBase already has a field of that name"},
        {&add_clash<7>, "operation Stop replaces no inherited operation"},
        {&add_clash<8>, "unit 'furlongs' on length is not known"},
        {&add_clash<9>, "unit on label, which is not a number or a vector"},
        {&add_clash<10>, "unit before any field"},
    };
    // The index doubles as the class number: row 3 must hold add_clash<3>, because the expected
    // name is built from i. Insert a new refusal at the matching place.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "Clash" + std::to_string(i);
        SCOPED_TRACE(name);
        try {
            cases[i].add(reg);
            ADD_FAILURE() << "registered";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), "component class " + name + ": " + cases[i].error);
        }
        EXPECT_EQ(reg.find(name), nullptr);
    }
}

// A marked replacement takes the inherited operation's place; the base keeps its own.
TEST_F(RegistryTest, AMarkedReplacementTakesTheInheritedOperationsPlace) {
    reg.add<ClashBase>("ClashBase");
    const eng::ClassInfo& info = reg.add<Clash<11>, ClashBase>("Clash11");
    size_t gos = 0;
    // Each match adds 1. A count of 2 would mean the inherited Go was still listed beside its
    // replacement.
    for (const eng::OperationInfo& op : info.operations()) gos += op.name == "Go";
    EXPECT_EQ(gos, 1u);
    EXPECT_EQ(info.find_field("length")->unit, "m/s");
    EXPECT_EQ(*info.find_field("length")->max, 20.0);
    EXPECT_EQ(info.fields().size(), 2u) << "speed from the base, length of its own";
}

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
    // The bounds are inclusive: mode 2 loads, while 3 and -1 fall just outside. In the messages an
    // enum appears as an int field, and a field's unit is shown when it has one.
    const Case cases[] = {
        {R"({"mode": 2, "width": 0.5})", ""},
        {R"({"mode": 3})", "Gate Gate.mode: out of range: 3 is not within 0 to 2 (a int field)"},
        {R"({"mode": -1})", "Gate Gate.mode: out of range: -1 is not within 0 to 2 (a int field)"},
        {R"({"width": 9})",
         "Gate Gate.width: out of range: 9 is not within 0.1 to 4, in m (a float field)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A new world for each case keeps a Gate loaded earlier from being found, and its messages
        // from being counted, in the next one.
        TestWorld tw;
        const auto path = std::filesystem::path(::testing::TempDir()) / "gate.json";
        // Each case overwrites the same file. The unnamed stream closes at the end of the
        // statement, so the text is complete on disk before load_now reads it.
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
            // These values belong to the one row that loads; another accepted row would need
            // expected values of its own.
            EXPECT_EQ(g->mode, Gate::Mode::Swinging);
            EXPECT_FLOAT_EQ(g->width, 0.5f);
        } else {
            const Lines lines = tw.take();
            // Exactly one message is allowed, so a bad field must not set off further errors.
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
    // Both fields are moved off their defaults, so "opened" cannot be missing just because it
    // still holds its initial 0.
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
        // The range is chained after field, as in Gate, so its absence can be noticed only once
        // the description is complete.
        static void describe(eng::ClassBuilder<Loose>& c) { c.field(MG_F(kind)); }
    };
    EXPECT_THROW(reg.add<Loose>("Loose"), std::logic_error);
    EXPECT_EQ(reg.find("Loose"), nullptr);
}

TEST_F(RegistryTest, TextArgumentsAreCheckedAgainstTheOperation) {
    // The null callable is fine here because the operation is only parsed against, not called.
    eng::OperationInfo op{
        "Load_Level", {ArgKind::Int, ArgKind::Float, ArgKind::Bool, ArgKind::String}, nullptr};
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    // Arguments are counted from 1 in the messages, and the whole text has to fit the kind: 3.5 is
    // not cut down to 3, and 99999999999 is refused because it exceeds a 32-bit int. Booleans may
    // be written as words or as 0 and 1.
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
        // For accepted rows this also requires that parsing leaves the error text empty.
        EXPECT_EQ(error, c.error);
        if (ok) {
            ASSERT_EQ(out.size(), 4u);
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
    // The parsed arguments can be used again: two calls with 5 bring the count from 0 to 10.
    add->call(p, args);
    add->call(p, args);
    EXPECT_EQ(p.count, 10);
}

}  // namespace
}  // namespace scene_test
