// The assembler: piece counts and names, chaining on exit markers, runs with and without
// NextTrack, a renamed root, and runs refused for a missing precondition.
#include <gtest/gtest.h>

#include "authoring/my_track_objs.h"
#include "engine/scene/transform.h"
#include "tests/authoring/authoring_world.h"
#include "tests/kit/param_name.h"

namespace {

// Tracks are built through AuthoringWorld::assemble, or by hand where the setup must be spoiled
// before the first frame, and are judged by the root's My_Track_Objs list and the pieces'
// transforms. A second run passes the same assembler object back to assemble, which enables it
// again, since a run leaves the component disabled. piece_names needs a root that carries the
// list, and writes "(gone)" for an entry whose object no longer exists, so a lost piece appears as
// a wrong name instead of a crash.
std::vector<std::string> piece_names(eng::Object& root) {
    std::vector<std::string> out;
    for (auto& p : root.get_component<My_Track_Objs>()->My_Objs)
        out.push_back(p ? p->name() : "(gone)");
    return out;
}

struct CountCase {
    int max_objs;
    // Expected length of the root's list, start and end included.
    size_t pieces;
};

std::string count_case_name(const CountCase& c) {
    return "Max_Objs " + std::to_string(c.max_objs);
}
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << count_case_name(c);
}

class PieceCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(PieceCount, StartMiddlesEndNumberedInOrder) {
    AuthoringWorld w;
    Construct_Track& ct = w.assemble(GetParam().max_objs);
    eng::Object* root = w.world().find("Track__0");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> names = piece_names(*root);
    // Stops the test here on a mismatch, because front and back below are undefined on an empty
    // vector.
    ASSERT_EQ(names.size(), GetParam().pieces);
    EXPECT_EQ(names.front(), "1_Piece_Start");
    EXPECT_EQ(names.back(), std::to_string(names.size()) + "_Piece_End");
    // Middles only: the first and last names are checked above. Names count from 1 and the index
    // from 0, so with three pieces the loop sees just i = 1 and expects "2_Piece_".
    for (size_t i = 1; i + 1 < names.size(); ++i) {
        const std::string prefix = std::to_string(i + 1) + "_Piece_";
        EXPECT_EQ(names[i].substr(0, prefix.size()), prefix);
        // The kit offers two kinds of middle, so the check leaves the choice open and rules out
        // only an end piece.
        EXPECT_NE(names[i], prefix + "End");
    }
    EXPECT_EQ(ct.Current_Track_Number, int(names.size()));
    EXPECT_FALSE(ct.enabled());
    // Each pivot on the previous piece's exit, turned as the exit is; the start at the origin.
    auto& list = root->get_component<My_Track_Objs>()->My_Objs;
    EXPECT_EQ(list[0]->transform().position(), eng::Vec3::zero());
    for (size_t i = 1; i < list.size(); ++i) {
        // Relies on the fixture pieces having their exit marker as first child.
        eng::Transform& exit = list[i - 1]->transform().children()[0]->object().transform();
        EXPECT_LT((list[i]->transform().position() - exit.position()).length(), 1e-4f) << i;
        // Two unit vectors differ by nearly nothing only when they point the same way; a roll
        // about that direction would go unnoticed.
        EXPECT_LT((list[i]->transform().forward() - exit.forward()).length(), 1e-4f) << i;
        EXPECT_EQ(list[i]->transform().parent(), &root->transform());
    }
}

// Anything below 3 is raised to 3, the shortest track of start, one middle and end, so -4 and 1
// both give three pieces. From 3 on the count is exactly Max_Objs.
INSTANTIATE_TEST_SUITE_P(Cases, PieceCount,
                         ::testing::Values(CountCase{-4, 3}, CountCase{0, 3}, CountCase{1, 3},
                                           CountCase{2, 3}, CountCase{3, 3}, CountCase{4, 4},
                                           CountCase{5, 5}, CountCase{8, 8}),
                         kit::named_by(&count_case_name));

TEST(TrackRuns, WithoutNextTrackTheTrackIsReplaced) {
    AuthoringWorld w;
    Construct_Track& ct = w.assemble(5);
    // A handle, so the check after the second run can tell that this very root was destroyed, even
    // though a new one has taken its name.
    eng::Handle<eng::Object> first = w.world().find("Track__0");
    w.assemble(4, &ct.object());
    EXPECT_FALSE(first);
    ASSERT_NE(w.world().find("Track__0"), nullptr);
    // Passing true takes in inactive objects, so a first track that was merely hidden would make
    // this 2.
    EXPECT_EQ(w.world().find_all_components<My_Track_Objs>(true).size(), 1u);
}

TEST(TrackRuns, WithNextTrackThePreviousStaysHidden) {
    AuthoringWorld w;
    Construct_Track& ct = w.assemble(5);
    // The run looks for the previous root by its number, so the name and Track_Number have to
    // agree on 4.
    w.world().find("Track__0")->set_name("Track__4");
    ct.Track_Number = 4;
    ct.NextTrack = true;
    w.assemble(5, &ct.object());
    EXPECT_EQ(ct.Track_Number, 5);
    // The switch clears itself, so it has to be set again for each run that should keep the
    // previous track.
    EXPECT_FALSE(ct.NextTrack);
    EXPECT_EQ(w.world().find("Track__4"), nullptr);  // inactive
    ASSERT_NE(w.world().find("Track__5"), nullptr);
    auto roots = w.world().find_all_components<My_Track_Objs>(true);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->My_Objs.size(), 5u);  // hidden whole, pieces and all
}

TEST(TrackRuns, ARenamedRootIsKeptWithItsListEmptied) {
    AuthoringWorld w;
    Construct_Track& ct = w.assemble(5);
    eng::Object* old = w.world().find("Track__0");
    old->set_name("My favourite");
    // No object is called Track__0 any more, so this run has no old root to delete.
    w.assemble(3, &ct.object());
    ASSERT_EQ(w.world().find("My favourite"), old);
    EXPECT_TRUE(old->get_component<My_Track_Objs>()->My_Objs.empty());
    // Only the list was emptied; the five pieces still hang below the renamed root.
    EXPECT_EQ(old->transform().children().size(), 5u);
    EXPECT_NE(w.world().find("Track__0"), nullptr);
}

// A run whose needs are not met changes nothing and reports the assembler's object.
struct FaultCase {
    const char* what;
    // Breaks one precondition of a setup that is otherwise complete, before the assembler's first
    // frame.
    std::function<void(AuthoringWorld&, Construct_Track&)> spoil;
    const char* message;
};

std::string fault_name(const FaultCase& c) {
    return c.what;
}
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << fault_name(c);
}

class AssemblerFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AssemblerFault, RefusedWithTheObjectNamed) {
    AuthoringWorld w;
    eng::Object& on = w.world().create_object("Assembler");
    // Set up by hand because assemble steps a frame at once, leaving no moment to spoil the setup.
    auto* ct = on.add_component<Construct_Track>();
    ct->TL = w.kit;
    ct->Max_Objs = 5;
    GetParam().spoil(w, *ct);
    // Taken after spoil, so the comparison covers the refused run alone: no root or pieces may be
    // left behind.
    const size_t before = w.world().object_count();
    w.frames(1);
    EXPECT_EQ(w.world().object_count(), before);
    EXPECT_EQ(w.world().content_error_count(), 1u);
    EXPECT_FALSE(ct->enabled());
    const std::string last = w.log().lines().back();
    EXPECT_NE(last.find("Construct_Track on 'Assembler': "), std::string::npos) << last;
    EXPECT_NE(last.find(GetParam().message), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssemblerFault,
    ::testing::Values(
        FaultCase{"no kit", [](AuthoringWorld&, Construct_Track& c) { c.TL = nullptr; },
                  "TL names no Track_List"},
        FaultCase{"no middles",
                  [](AuthoringWorld& w, Construct_Track&) { w.kit->Track_Objs.clear(); },
                  "no middle pieces"},
        FaultCase{"no ends", [](AuthoringWorld& w, Construct_Track&) { w.kit->End_Objss.clear(); },
                  "no end pieces"},
        FaultCase{"piece without exit",
                  [](AuthoringWorld& w, Construct_Track&) {
                      // The broken piece joins the two good ones instead of replacing them, so the
                      // run must be refused even with usable middles on offer.
                      w.kit->Track_Objs.push_back({"Piece_Broken"});
                  },
                  "'Piece_Broken' has no My_Ends"},
        FaultCase{"missing template",
                  [](AuthoringWorld& w, Construct_Track&) { w.kit->End_Objss = {{"Nowhere"}}; },
                  "Nowhere"},
        FaultCase{"root without list",
                  [](AuthoringWorld& w, Construct_Track&) { w.kit->EmptyObject = {"Box_1"}; },
                  "has no My_Track_Objs"},
        FaultCase{"next without previous",
                  [](AuthoringWorld&, Construct_Track& c) { c.NextTrack = true; },
                  "no previous track root"},
        FaultCase{"huge count",
                  [](AuthoringWorld&, Construct_Track& c) { c.Max_Objs = 2000000000; },
                  "is over 1000"}),
    kit::named_by(&fault_name));

}  // namespace
