// The one-shot tools on small hand-made objects: where they put things, that they leave, and
// what they refuse.
#include <gtest/gtest.h>

#include "authoring/add_new_components.h"
#include "authoring/add_spline_points.h"
#include "authoring/assign_end.h"
#include "authoring/assign_materials.h"
#include "authoring/create_ends.h"
#include "authoring/delete_colliders.h"
#include "authoring/extract_child.h"
#include "authoring/my_ends.h"
#include "authoring/my_spline_node.h"
#include "authoring/reassign_objects.h"
#include "authoring/set_hit_numbers.h"
#include "authoring/set_mesh_colliders.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "tests/authoring/authoring_world.h"
#include "tests/kit/param_name.h"

namespace {

// Each test builds a fresh AuthoringWorld, hangs a tool component on a few objects and steps
// frames so the tool acts, then reads the scene back through transforms, lookups by name and
// component queries. A tool that removes itself when done shows up as a null get_component. The
// refusals share one parameterised test, whose rows each supply a callback that attaches the tool
// and a piece of the expected log line. Positions are compared through near, which accepts a gap
// under 1e-4 so that float rounding in the transforms does not matter.
bool near(eng::Vec3 a, eng::Vec3 b) {
    return (a - b).length() < 1e-4f;
}

TEST(AddSplinePoints, TheNodeIsTwoUnitsUpScaledWithThePiece) {
    AuthoringWorld w;
    eng::Object& piece = w.world().create_object("Piece");
    piece.transform().set_position({1, 0, 1});
    piece.transform().set_local_scale({2, 2, 2});
    piece.add_component<My_Spline_Node>();
    piece.add_component<Add_Spline_Points>();
    w.frames(1);
    eng::Object* node = piece.get_component<My_Spline_Node>()->Node.get();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name(), "Spline_Node");
    // Two units up in the piece's own space are four in the world under its scale of 2: (1, 0, 1)
    // + 2 * (0, 2, 0) = (1, 4, 1). A node placed in world units would stop at y = 2.
    EXPECT_TRUE(near(node->transform().position(), {1, 4, 1}));
    EXPECT_EQ(piece.get_component<Add_Spline_Points>(), nullptr);
}

TEST(AddNewComponents, WrapsTheObjectInAPivot) {
    AuthoringWorld w;
    eng::Object& parent = w.world().create_object("Parent");
    eng::Object& o = w.world().create_object("Thing", &parent.transform());
    o.add_component<Add_New_Components>();
    w.frames(1);
    eng::Transform* pivot = o.transform().parent();
    ASSERT_NE(pivot, nullptr);
    EXPECT_NE(pivot, &parent.transform());
    EXPECT_EQ(pivot->object().name(), "Thing");
    // The pivot ends at the scene root although the object began under Parent, so the old parent
    // link is not carried over.
    EXPECT_EQ(pivot->parent(), nullptr);
    // Pivot position and local offset cancel out, -1.5 + 1.5 and -3 + 3, which is why the object
    // itself is still at the origin two lines down.
    EXPECT_TRUE(near(pivot->position(), {-1.5f, 0, -3}));
    EXPECT_TRUE(near(o.transform().local_position(), {1.5f, 0, 3}));
    EXPECT_TRUE(near(o.transform().position(), {0, 0, 0}));
    EXPECT_EQ(o.get_component<Add_New_Components>(), nullptr);
    EXPECT_EQ(w.world().find("New Game Object"), nullptr);  // the temporary went
}

TEST(ReAssignObjects, ThePivotMovesOntoTheModel) {
    AuthoringWorld w;
    eng::Object& o = w.world().create_object("Thing");
    eng::Object& model = w.world().create_object("Model", &o.transform());
    model.transform().set_local_position({4, 0, 2});
    model.add_component<eng::MeshRenderer>();
    o.add_component<ReAssign_Objects>();
    w.frames(1);
    EXPECT_EQ(model.transform().parent(), &o.transform());
    // The pivot stops 1.5 short of the model in x, 4 - 1.5 = 2.5, and level with it in z.
    EXPECT_TRUE(near(o.transform().position(), {2.5f, 0, 2}));
    // The model keeps its world place while its parent moves, so its offset from the pivot shrinks
    // from (4, 0, 2) to (1.5, 0, 0).
    EXPECT_TRUE(near(model.transform().position(), {4, 0, 2}));
    EXPECT_EQ(o.transform().parent(), nullptr);
}

TEST(ExtractChild, TheModelLeavesAndTheRestGoes) {
    AuthoringWorld w;
    // A renderer elsewhere, first in the scene: not this tool's model, so it stays as it is.
    eng::Object& other = w.world().create_object("Other");
    other.add_component<eng::MeshRenderer>();
    eng::Object& o = w.world().create_object("Wrapper");
    eng::Object& model = w.world().create_object("Model", &o.transform());
    model.add_component<eng::MeshRenderer>();
    w.world().create_object("Rest", &o.transform());
    // The wrapper above the model is about to be destroyed. A handle tests false once its object
    // is gone, where a plain reference would dangle if the model went too.
    eng::Handle<eng::Object> kept(&model);
    o.add_component<Extract_Child>();
    w.frames(1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->transform().parent(), nullptr);
    // The model comes out switched off. Lookup by name passes over inactive objects, so the test
    // reaches it through the handle.
    EXPECT_FALSE(kept->active_self());
    EXPECT_EQ(w.world().find("Wrapper"), nullptr);
    EXPECT_EQ(w.world().find("Rest"), nullptr);
    EXPECT_TRUE(other.active_self());
    EXPECT_EQ(w.world().find("Other"), &other);
}

// Tools refused on an object that lacks what they need: a content error naming the tool and
// the object, and the tool stays (disabled) with nothing changed.
struct Refusal {
    // Label of the case, used for the test's name and when the parameter is printed.
    const char* what;
    // Runs on the 'Bare' object before the frame; it may also add whatever else the case needs in
    // the world.
    std::function<void(eng::Object&)> add_tool;
    // Only a part of the expected log line, matched anywhere within it.
    const char* message;
};

std::string case_name(const Refusal& c) {
    return c.what;
}
// GoogleTest finds this through the parameter's type, so it has to stay in the same namespace as
// Refusal. Without it a failure would print the struct's raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << case_name(c);
}

class ToolRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ToolRefusal, ReportsAndChangesNothing) {
    AuthoringWorld w;
    eng::Object& o = w.world().create_object("Bare");
    GetParam().add_tool(o);
    // Counted after the tool is attached, because a callback may create objects of its own: the
    // last row makes 'Elsewhere', and an earlier count would be one short.
    const size_t objects = w.world().object_count();
    w.frames(1);
    EXPECT_EQ(w.world().content_error_count(), 1u);
    EXPECT_EQ(w.world().object_count(), objects);
    EXPECT_NE(w.log().lines().back().find(GetParam().message), std::string::npos)
        << w.log().lines().back();
    // Checked apart from the message, so a report that names the wrong object fails even when its
    // reason is right.
    EXPECT_NE(w.log().lines().back().find(" on 'Bare': "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolRefusal,
    ::testing::Values(
        Refusal{"ends without list", [](eng::Object& o) { o.add_component<Create_Ends>(); },
                "needs My_Ends"},
        Refusal{"end without marker",
                [](eng::Object& o) {
                    // One empty slot in the list, so the only thing lacking is the End object and
                    // not a place to put it.
                    o.add_component<My_Ends>()->Ends.emplace_back();
                    o.add_component<Assign_End>();
                },
                "no active object named \"End\""},
        Refusal{"node without holder", [](eng::Object& o) { o.add_component<Add_Spline_Points>(); },
                "My_Spline_Node"},
        Refusal{"pivot without model", [](eng::Object& o) { o.add_component<ReAssign_Objects>(); },
                "no renderer"},
        Refusal{"nothing to extract", [](eng::Object& o) { o.add_component<Extract_Child>(); },
                "no active mesh renderer on it or below it"},
        Refusal{"a model elsewhere only",
                [](eng::Object& o) {
                    // An active renderer outside the object's own subtree must not satisfy the
                    // tool, or it would pull a stranger's model out.
                    o.world().create_object("Elsewhere").add_component<eng::MeshRenderer>();
                    o.add_component<Extract_Child>();
                },
                "no active mesh renderer on it or below it"}),
    kit::named_by(&case_name));

TEST(CreateAndAssignEnds, TheExitMarkerMovesOrIsReplaced) {
    AuthoringWorld w;
    eng::Object& piece = w.world().create_object("Piece");
    eng::Object& marker = w.world().create_object("Marker", &piece.transform());
    piece.add_component<My_Ends>()->Ends = {&marker};
    piece.add_component<Create_Ends>();
    w.frames(1);
    // Create_Ends moves the marker already in the list, three units along the piece's local z.
    EXPECT_TRUE(near(marker.transform().local_position(), {0, 0, 3}));
    // Made only now, after Create_Ends has run, so the first half works with the marker alone.
    eng::Object& end = w.world().create_object("End");
    piece.add_component<Assign_End>();
    w.frames(1);
    // Slot 0 held the marker until this run; the object found by the name "End" takes its place in
    // the list.
    EXPECT_EQ(piece.get_component<My_Ends>()->Ends[0].get(), &end);
    EXPECT_EQ(piece.get_component<Assign_End>(), nullptr);
}

TEST(Colliders, DeletedOneAFrameAndMeshCollidersAdded) {
    AuthoringWorld w;
    for (int i = 0; i < 3; ++i) w.world().create_object("Box").add_component<eng::BoxCollider>();
    eng::Object& sweeper = w.world().create_object("Sweeper");
    sweeper.add_component<Delete_Colliders>();
    // Three boxes leave 2, 1, then 0 after successive frames. The fourth frame runs the tool with
    // nothing left to delete.
    for (size_t left : {2u, 1u, 0u, 0u}) {
        w.frames(1);
        EXPECT_EQ(w.world().find_all_components<eng::Collider>().size(), left);
    }
    // The sweeper is still in the scene and works every frame, so it is switched off before the
    // second half, which needs its colliders to stay.
    sweeper.set_active(false);
    eng::Object& model = w.world().create_object("Model");
    eng::Object& part = w.world().create_object("Part", &model.transform());
    part.add_component<eng::MeshFilter>()->mesh = {"cube"};
    eng::Object& done = w.world().create_object("Done", &model.transform());
    done.add_component<eng::MeshFilter>()->mesh = {"cube"};
    // This part already has its collider; the tool must leave it with one, not add a second.
    done.add_component<eng::MeshCollider>();
    model.add_component<Set_Mesh_Colliders>();
    // Setup may have logged lines of its own; clearing them here lets the check below compare the
    // whole history with a single line.
    w.log().clear_history();
    w.frames(1);
    ASSERT_NE(part.get_component<eng::MeshCollider>(), nullptr);
    EXPECT_EQ(part.get_component<eng::MeshCollider>()->mesh_name().name, "cube");
    EXPECT_EQ(done.get_components<eng::MeshCollider>().size(), 1u);
    EXPECT_EQ(w.log().lines(), (std::vector<std::string>{"Mesh Colliders set"}));
}

TEST(AssignMaterials, EveryRendererBelowWhileTheSwitchIsOn) {
    AuthoringWorld w;
    eng::Object& root = w.world().create_object("Root");
    auto* a = w.world().create_object("A", &root.transform()).add_component<eng::MeshRenderer>();
    a->material_names = {{"course_floor"}, {"course_trim"}};
    auto* tool = root.add_component<Assign_Materials>();
    tool->Mat = {"course_side"};
    w.frames(1);
    EXPECT_EQ(a->material_names.size(), 2u);  // switch off: untouched
    tool->Set_Mat = true;
    w.frames(1);
    // The whole list is replaced, two entries becoming one, rather than each slot being given the
    // new material.
    EXPECT_EQ(a->material_names, (std::vector<eng::ResourceRef>{{"course_side"}}));
    EXPECT_EQ(tool->Objs.size(), 1u);
    EXPECT_NE(root.get_component<Assign_Materials>(), nullptr);  // it stays
}

TEST(SetHitNumbers, CountsEveryFrame) {
    AuthoringWorld w;
    Construct_Track& ct = w.assemble(6);
    eng::Object& root = *w.world().find("Track__0");
    auto* counter = root.add_component<Set_Hit_Numbers>();
    w.frames(1);
    // One count per piece: Max_Objs of 6 gives a start, four middles and an end.
    EXPECT_EQ(counter->C, 6);
    w.assemble(4, &ct.object());  // a new root; this one is gone with the counter
    // The counter pointer dangles once its root is destroyed, so the question goes to the world
    // instead.
    EXPECT_EQ(w.world().find_all_components<Set_Hit_Numbers>().size(), 0u);
}

}  // namespace
