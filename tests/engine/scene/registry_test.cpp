// The class table: fields and operations by name, inheritance, and textual arguments.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_util.h"

namespace scene_test {
namespace {

using eng::ArgKind;
using eng::FieldKind;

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
    loud->find_operation("Ping")->call(*c, {});
    reg.find("Probe")->find_operation("Ping")->call(*c, {});
    EXPECT_EQ(tw.take(), (Lines{"L PING", "L Ping"}));
}

TEST_F(RegistryTest, UnregisteredClassGetsABareEntryNamedAfterItsType) {
    struct Bare : eng::Component {};
    const eng::ClassInfo& info = reg.get<Bare>();
    EXPECT_NE(info.name().find("Bare"), std::string::npos);
    EXPECT_TRUE(info.fields().empty());
    EXPECT_EQ(&reg.get<Bare>(), &info);
}

TEST_F(RegistryTest, TextArgumentsAreCheckedAgainstTheOperation) {
    eng::OperationInfo op{
        "Load_Level", {ArgKind::Int, ArgKind::Float, ArgKind::Bool, ArgKind::String}, nullptr};
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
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
    EXPECT_EQ(p.count, 10);
}

}  // namespace
}  // namespace scene_test
