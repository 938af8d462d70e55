// The path builder, obstacle slots, catch object and replay trigger on assembled tracks.
#include <gtest/gtest.h>

#include "authoring/add_obstacle.h"
#include "authoring/add_obstacle_pos.h"
#include "authoring/add_spline_points.h"
#include "authoring/assign_fall_detector.h"
#include "authoring/assign_replay_trigger.h"
#include "authoring/create_camera_path.h"
#include "authoring/my_spline_node.h"
#include "authoring/my_track_objs.h"
#include "engine/scene/transform.h"
#include "engine/spline/spline.h"
#include "gameplay/track_data.h"
#include "tests/authoring/authoring_world.h"
#include "tests/kit/param_name.h"

namespace {

// A track of `pieces` with path nodes on every piece and the source curve in the scene.
eng::Object& track_with_nodes(AuthoringWorld& w, int pieces) {
    // Assembling has to come first, because it runs the frame that creates Track__0 and fills the
    // piece list read below.
    w.assemble(pieces);
    eng::Object& root = *w.world().find("Track__0");
    for (auto& p : root.get_component<My_Track_Objs>()->My_Objs)
        p->add_component<Add_Spline_Points>();
    // The point tools do their work in a frame, so the nodes exist only after this one. A caller
    // that adds the path builder relies on that.
    w.frames(1);
    w.world().create_object("Cam_Path").add_component<eng::Spline>();
    return root;
}

TEST(NodeNames, PaddedAsTheCurveSortsThem) {
    // The padding is a fixed prefix, not a fixed width: three zeros before a single digit and two
    // before anything longer. So 7 gives "0007" and 10 gives "0010", but 100 grows to "00100",
    // which a plain text sort puts between "0010" and "0011".
    const std::pair<int, const char*> cases[] = {
        {0, "0000"}, {7, "0007"}, {10, "0010"}, {99, "0099"}, {100, "00100"}};
    for (auto [i, name] : cases) EXPECT_EQ(Create_Camera_Path::node_name(i), name) << i;
}

class PathBuilder : public ::testing::TestWithParam<int> {};

// Records where the nodes stand before the builder runs, then compares the finished curve against
// that record. This shows both that the order follows the piece list and that building the curve
// moves no node in the world.
TEST_P(PathBuilder, NodesInPieceOrderUnderTheCurve) {
    AuthoringWorld w;
    eng::Object& root = track_with_nodes(w, GetParam());
    auto& list = root.get_component<My_Track_Objs>()->My_Objs;
    std::vector<eng::Vec3> node_at;
    for (auto& p : list) {
        eng::Object* n = p->get_component<My_Spline_Node>()->Node.get();
        ASSERT_NE(n, nullptr);
        // The node is offset along the piece's own up direction, so on a tilted piece it leans
        // with the piece and is not straight above it.
        EXPECT_LT(
            (n->transform().position() - (p->transform().position() + p->transform().up() * 2.0f))
                .length(),
            1e-4f);
        node_at.push_back(n->transform().position());
    }
    root.add_component<Create_Camera_Path>();
    w.frames(1);
    // The builder is a one-shot tool and takes itself off the root after a successful run. Its
    // result is reached through Track_Data.
    EXPECT_EQ(root.get_component<Create_Camera_Path>(), nullptr);
    eng::Spline* curve = root.get_component<Track_Data>()->S.get();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->object().name(), "Walkthrough_Path");
    EXPECT_EQ(curve->object().transform().parent(), &root.transform());
    // The curve object is placed at the last piece's node plus 2 on each axis. The nodes are
    // checked again further down, so placing the curve must not drag them along.
    EXPECT_LT((curve->transform().position() - (node_at.back() + eng::Vec3{2, 2, 2})).length(),
              1e-4f);
    std::vector<eng::Object*> nodes = curve->control_nodes();
    ASSERT_EQ(nodes.size(), list.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Names count from 0 while piece names count from 1, so the node of the piece
        // "1_Piece_Start" is "0000".
        EXPECT_EQ(nodes[i]->name(), Create_Camera_Path::node_name(int(i)));
        EXPECT_LT((nodes[i]->transform().position() - node_at[i]).length(), 1e-4f) << i;
    }
}

// 11 pieces reach index 10, the first two-digit node name, and 100 pieces end at index 99, the
// longest track that is accepted.
INSTANTIATE_TEST_SUITE_P(Lengths, PathBuilder, ::testing::Values(3, 11, 100));

// 101 pieces would need a node with index 100. The refusal must leave nothing half built: one
// content error, no curve in Track_Data and no path object in the scene.
TEST(PathBuilderFault, PastAHundredPiecesIsRefused) {
    AuthoringWorld w;
    eng::Object& root = track_with_nodes(w, 101);
    root.add_component<Create_Camera_Path>();
    w.frames(1);
    EXPECT_EQ(w.world().content_error_count(), 1u);
    EXPECT_EQ(root.get_component<Track_Data>()->S.get(), nullptr);
    EXPECT_EQ(w.world().find("Walkthrough_Path"), nullptr);
}

TEST(PathBuilderFault, APieceWithoutItsNodeIsRefused) {
    AuthoringWorld w;
    w.assemble(4);
    eng::Object& root = *w.world().find("Track__0");
    // The source curve is supplied so that the nodes are the one thing lacking. No
    // Add_Spline_Points was run here, and the message names the first piece of the list.
    w.world().create_object("Cam_Path").add_component<eng::Spline>();
    root.add_component<Create_Camera_Path>();
    w.frames(1);
    EXPECT_EQ(w.world().content_error_count(), 1u);
    EXPECT_NE(w.log().lines().back().find("'1_Piece_Start' has no path node"), std::string::npos);
}

// One slot run through a sequence of operations: what each prints and what stands after it.
struct Step {
    Add_Obstacle::Obstacle_Operation op;
    Obstacle_Container::Obstacle kind;
    // Destroys the obstacle through the world before the step, behind the component's back, so
    // Current_Obstacle has to read as empty by itself.
    bool delete_by_hand_first;
    const char* line;
    const char* standing;  // the obstacle's name, or "" for none
};

TEST(ObstacleSlot, AddReplaceDeleteAsTheTableSays) {
    using Op = Add_Obstacle::Obstacle_Operation;
    using K = Obstacle_Container::Obstacle;
    // The rows share one slot, so each starts from what the row before left standing and they
    // can't be reordered freely. The second row asks for Hill but expects Box_1, as Add never
    // displaces an obstacle. The last row expects "No obstacle to delete.." although the row
    // before placed one, because it was destroyed by hand.
    const Step steps[] = {
        {Op::Add, K::Box_1, false, "Obstacle Added..", "Box_1"},
        {Op::Add, K::Hill, false, "Obstacle already added. Will not add new obstacle", "Box_1"},
        {Op::Replace, K::Hill, false, "Obstacle Replaced..", "Hill"},
        {Op::Delete, K::Hill, false, "Obstacle Deleted..", ""},
        {Op::Delete, K::Hill, false, "No obstacle to delete..", ""},
        {Op::Replace, K::Box_1, false,
         "There was no obstacle to replace with, Hence added a new obstacle", "Box_1"},
        {Op::Delete, K::Box_1, true, "No obstacle to delete..", ""},
    };
    AuthoringWorld w;
    eng::Object& piece = w.world().create_object("Piece");
    piece.transform().set_position({4, 1, 2});
    eng::Object& slot = w.world().create_object("Slot", &piece.transform());
    slot.add_component<Add_Obstacle_Pos>();  // first: the slot's spot exists before the first run
    auto* add = slot.add_component<Add_Obstacle>();
    // Kept off until a row has set the operation and the kind. Each run switches the component off
    // again, so every row has to enable it anew.
    add->set_enabled(false);
    for (const Step& s : steps) {
        if (s.delete_by_hand_first && add->Current_Obstacle.get())
            w.world().destroy_immediate(*add->Current_Obstacle.get());
        add->Operation = s.op;
        add->obstacle = s.kind;
        add->set_enabled(true);
        // Several rows share a message, so without clearing, a line printed by an earlier step
        // could satisfy this one.
        w.log().clear_history();
        w.frames(1);
        EXPECT_TRUE(w.logged(s.line)) << s.line;
        EXPECT_FALSE(add->enabled());
        eng::Object* now = add->Current_Obstacle.get();
        EXPECT_EQ(now ? now->name() : "", s.standing) << s.line;
        if (now) {
            EXPECT_EQ(now->transform().parent(), &piece.transform());
            // The piece is at (4, 1, 2) and the spot lies 1.5 back along z, which gives z 0.5.
            EXPECT_LT((now->transform().position() - eng::Vec3{4, 1, 0.5f}).length(), 1e-4f);
        }
        // Counts by name among the piece's children, which catches an old obstacle left behind by
        // Replace. A row with another obstacle kind needs its name added here.
        size_t standing = 0;
        for (auto* t : piece.transform().children())
            if (t->object().name() == "Box_1" || t->object().name() == "Hill") ++standing;
        EXPECT_EQ(standing, now ? 1u : 0u) << s.line;
    }
}

TEST(ObstacleSlot, AMissingSpotKeepsTheOldObstacle) {
    AuthoringWorld w;
    eng::Object& slot = w.world().create_object("Slot");
    // Without Add_Obstacle_Pos on the slot there is no spot. The component starts enabled, so the
    // next frame runs it.
    auto* add = slot.add_component<Add_Obstacle>();
    add->Operation = Add_Obstacle::Obstacle_Operation::Replace;
    w.frames(1);
    EXPECT_EQ(w.world().content_error_count(), 1u);
    EXPECT_NE(w.log().lines().back().find("Add_Obstacle on 'Slot': Pos is not set"),
              std::string::npos);
}

struct CatchCase {
    float lowest_pivot;  // moved onto the second piece; 0 leaves the track as built (flat start)
    float catch_y;
};

// Multiplied by ten to keep the decimal: -7.5 becomes "lowest pivot -75".
std::string catch_name(const CatchCase& c) {
    return "lowest pivot " + std::to_string(int(c.lowest_pivot * 10));
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct.
void PrintTo(const CatchCase& c, std::ostream* os) {
    *os << catch_name(c);
}

class CatchObject : public ::testing::TestWithParam<CatchCase> {};

// Lifting a flat track by 2 puts its lowest pivot at y 2. One below that would be 1, yet -1 is
// expected, which shows the upper limit. With the second piece at -7.5 the catch goes to -8.5. Its
// x and z stay 0 although the pieces were shifted by 3 along x.
TEST_P(CatchObject, OneBelowTheLowestPivotNeverAboveMinusOne) {
    AuthoringWorld w;
    w.kit->Track_Objs = {{"Piece_Straight"}};
    w.assemble(5);
    eng::Object& root = *w.world().find("Track__0");
    auto& list = root.get_component<My_Track_Objs>()->My_Objs;
    for (auto& p : list)
        p->transform().set_position(p->transform().position() + eng::Vec3{3, 2, 0});
    if (GetParam().lowest_pivot != 0)
        list[1]->transform().set_position({1, GetParam().lowest_pivot, 6});
    root.add_component<Assign_Fall_Detector>()->Prefab_FD = {"Catch"};
    w.frames(1);
    eng::Object* c = w.world().find("Catch");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->transform().parent(), &root.transform());
    EXPECT_LT((c->transform().position() - eng::Vec3{0, GetParam().catch_y, 0}).length(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatchObject,
                         ::testing::Values(CatchCase{0, -1}, CatchCase{-7.5f, -8.5f}),
                         kit::named_by(&catch_name));

struct ReplayCase {
    int pieces;
    int on_index;  // -1: refused
};

std::string replay_name(const ReplayCase& c) {
    return std::to_string(c.pieces) + " pieces";
}
void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << replay_name(c);
}

class ReplayTrigger : public ::testing::TestWithParam<ReplayCase> {};

// The index is the piece count less four: 8 pieces give 4, 4 pieces give 0, and 3 pieces have no
// such piece, so the tool reports an error and creates nothing.
TEST_P(ReplayTrigger, OnTheFourthLastPiece) {
    AuthoringWorld w;
    w.assemble(GetParam().pieces);
    eng::Object& root = *w.world().find("Track__0");
    root.add_component<Assign_Replay_Trigger>()->Prefab_Replay = {"Replay"};
    w.frames(1);
    eng::Object* r = w.world().find("Replay");
    if (GetParam().on_index < 0) {
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(w.world().content_error_count(), 1u);
        return;
    }
    ASSERT_NE(r, nullptr);
    eng::Object* piece =
        root.get_component<My_Track_Objs>()->My_Objs[size_t(GetParam().on_index)].get();
    EXPECT_LT((r->transform().position() - piece->transform().position()).length(), 1e-4f);
    // The trigger must face along the piece as well as stand on it, since the track can turn.
    EXPECT_LT((r->transform().forward() - piece->transform().forward()).length(), 1e-4f);
    EXPECT_EQ(r->transform().parent(), &root.transform());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplayTrigger,
                         ::testing::Values(ReplayCase{3, -1}, ReplayCase{4, 0}, ReplayCase{8, 4}),
                         kit::named_by(&replay_name));

}  // namespace
