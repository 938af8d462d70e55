/*
 * Turns a seed into a course plan and writes that plan out as two edit scripts. from_seed draws
 * the pieces with one generator and tests them against the course rules; pieces that pass get
 * obstacles from a second generator. A plan that fails comes back with `rejected` set and no
 * obstacles, and the script writers do not look at that field. The assembling script has to run
 * first, as the finishing one works on Track__0 and removes the Kit and Assembler objects that the
 * first creates.
 */
#include "daily/daily_plan.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/core/random.h"

namespace {

// Repeats are weights: three of the 16 entries are Track_Straight and two are Track_Wide_Green.
// from_seed indexes this list and assemble_script hands the same list to the assembler, so adding,
// removing or reordering an entry changes the pieces a seed gives.
const std::vector<std::string> kDailyKit = {
    "Track_Straight",   "Track_Straight", "Track_Straight",     "Track_Left_45",
    "Track_Right_45",   "Track_Left_90",  "Track_Right_90",     "Track_Ramp_Up",
    "Track_Ramp_Down",  "Track_Hill",     "Track_Banked_Curve", "Track_Wide_Green",
    "Track_Wide_Green", "Track_Drop",     "Track_Narrow",       "Track_S_Bend"};
const std::vector<std::string> kDailyEnds = {"Track_End", "Track_End_Long"};
const std::set<std::string> kDailyCurves = {"Track_Left_45",  "Track_Right_45",     "Track_Left_90",
                                            "Track_Right_90", "Track_Banked_Curve", "Track_S_Bend"};
// Track_Banked_Curve is in this set and in the curves, so a single one meets both demands.
const std::set<std::string> kDailyHeights = {"Track_Ramp_Up", "Track_Ramp_Down", "Track_Hill",
                                             "Track_Drop", "Track_Banked_Curve"};
// from_seed copies this set into a vector to index it, so the set's sorted order ties a draw to a
// kind: 0 is Box_1, 3 is Box_7.
const std::set<std::string> kDailyBlocking = {"Box_1", "Box_2", "Box_3", "Box_7", "Box_8"};
// The kinds a daily course may carry: the gentle and the moving ones the later fifty carry.
const std::vector<std::string> kDailyOpenKinds = {"Hill",   "Ramp_1", "Box_6", "Arc_1",
                                                  "Jumper", "Loop",   "Arc_2", "AutoDoor",
                                                  "Box_4",  "Roto_1", "Box_5"};

// Names go in unescaped, so they must hold no quotes or backslashes.
std::string json_list(const std::vector<std::string>& names) {
    std::string out = "[";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += '"';
        out += names[i];
        out += '"';
    }
    return out + "]";
}

}  // namespace

const std::vector<std::string>& DailyPlan::obstacle_kinds() {
    static const std::vector<std::string> kinds = {
        "Arc_1", "Arc_2", "AutoDoor", "Box_1",  "Box_2", "Box_3",  "Box_4",  "Box_5",  "Box_6",
        "Box_7", "Box_8", "Hill",     "Jumper", "Loop",  "Ramp_1", "Roto_1", "Roto_2", "Roto_3"};
    return kinds;
}

// The position is the number finish_script writes, such as 3 for Box_1 or 11 for Hill. A kind that
// is not listed gives 18, the size of the list.
int DailyPlan::obstacle_index(const std::string& kind) {
    const auto& k = obstacle_kinds();
    return int(std::find(k.begin(), k.end(), kind) - k.begin());
}

DailyPlan DailyPlan::from_seed(uint32_t seed) {
    DailyPlan p;
    p.seed = seed;
    p.kit = kDailyKit;
    p.ends = kDailyEnds;
    // The length comes from the seed's own bits, not its draws: the assembler's draws are the
    // pieces and nothing else.
    p.piece_count = 10 + int((seed >> 7) % 3u);
    // One draw for each middle, then one for the end; the tee takes none. An extra draw here would
    // shift the pieces after it away from the assembler's.
    eng::Random draws(seed);
    p.pieces.push_back("Track_Start");
    std::vector<std::string> middles;
    // The count includes the tee and the end: seed 1000 gives 7 % 3 = 1, so 11 pieces and 9
    // middles.
    for (int i = 0; i < p.piece_count - 2; ++i)
        middles.push_back(p.kit[size_t(draws.range_int(0, int(p.kit.size())))]);
    p.pieces.insert(p.pieces.end(), middles.begin(), middles.end());
    p.pieces.push_back(p.ends[size_t(draws.range_int(0, int(p.ends.size())))]);

    std::set<std::string> kinds(middles.begin(), middles.end());
    bool curve = false, height = false;
    for (const auto& k : kinds) {
        curve = curve || kDailyCurves.count(k);
        height = height || kDailyHeights.count(k);
    }
    int turns = 0;
    // Counted over the middles and not the set of kinds, so repeats add up: three Track_Left_90
    // pass, a fourth rejects the seed.
    for (const auto& m : middles) turns += m == "Track_Left_90" || m == "Track_Right_90";
    if (!curve || !height)
        p.rejected = "no curve or no change of height";
    else if (kinds.size() < 5)
        p.rejected = "fewer than five kinds of piece";
    else if (kDailyCurves.count(middles.back()))
        p.rejected = "the hole is round a corner";
    else if (turns > 3)
        p.rejected = "more than three right-angle turns";
    if (!p.rejected.empty()) return p;

    // Slots: pieces 3 onwards (numbered from the tee, 1) that take an obstacle and have no bend
    // either side.
    std::vector<int> free;
    // Stopping one short of the end piece keeps it free of obstacles and keeps i + 1 in range.
    for (size_t i = 2; i + 1 < p.pieces.size(); ++i) {
        const std::string& name = p.pieces[i];
        if ((name == "Track_Straight" || name == "Track_Wide_Green") &&
            !kDailyCurves.count(p.pieces[i - 1]) && !kDailyCurves.count(p.pieces[i + 1]))
            free.push_back(int(i) + 1);
    }
    // A generator of its own, so that obstacle choices never disturb the replayed piece draws.
    eng::Random pick(uint64_t(seed) * 2654435761u + 17);
    // Two or three are wanted, but the loop settles for fewer when the free slots run out.
    const size_t want = 2 + size_t(pick.range_int(0, 2));
    while (p.obstacles.size() < want && !free.empty()) {
        const size_t at = size_t(pick.range_int(0, int(free.size())));
        const int n = free[at];
        // Taken out before the neighbour test, so each pass shortens the list and the loop ends.
        // With piece 5 chosen, 4 and 6 are dropped if drawn.
        free.erase(free.begin() + long(at));
        bool beside = false;
        for (const auto& o : p.obstacles) beside = beside || std::abs(o.piece - n) <= 1;
        if (beside) continue;
        std::string kind;
        if (p.pieces[size_t(n) - 1] == "Track_Wide_Green") {
            std::vector<std::string> blocking(kDailyBlocking.begin(), kDailyBlocking.end());
            kind = blocking[size_t(pick.range_int(0, int(blocking.size())))];
        } else {
            kind = kDailyOpenKinds[size_t(pick.range_int(0, int(kDailyOpenKinds.size())))];
        }
        p.obstacles.push_back({n, kind});
    }
    // Slots are drawn in no order along the track; sorting makes the script set them from the tee
    // onwards.
    std::sort(p.obstacles.begin(), p.obstacles.end(),
              [](const Obstacle& a, const Obstacle& b) { return a.piece < b.piece; });
    return p;
}

std::string DailyPlan::assemble_script() const {
    std::string s;
    s += "new Kit\nadd Kit Track_List\n";
    s += "field Kit Track_List.Start_Obj \"Track_Start\"\n";
    s += "field Kit Track_List.Track_Objs ";
    s += json_list(kit);
    s += "\nfield Kit Track_List.End_Objss ";
    s += json_list(ends);
    s += "\n";
    s += "field Kit Track_List.EmptyObject \"Track_Root\"\n";
    s += "new Assembler\nadd Assembler Construct_Track\n";
    s += "field Assembler Construct_Track.TL \"Kit\"\n";
    s += "field Assembler Construct_Track.Max_Objs ";
    s += std::to_string(piece_count);
    s += "\n";
    s += "frames 2\n";
    s += "expect Construct_Track.Current_Track_Number ";
    s += std::to_string(piece_count);
    s += "\n";
    s += "new Cam_Path Cam_Path\nadd Track__0 Create_Camera_Path\nframes 1\nremove Cam_Path\n";
    return s;
}

// The course moves by the negated centre: (12.5, -3) gives "move Track__0 -12.500 0 3.000".
std::string DailyPlan::finish_script(float centre_x, float centre_z) const {
    char move[96];
    std::snprintf(move, sizeof move, "move Track__0 %.3f 0 %.3f\n", double(-centre_x),
                  double(-centre_z));
    std::string s = move;
    for (const Obstacle& o : obstacles) {
        // Piece numbers start at 1 and `pieces` at 0, so a straight as piece 4 gives
        // Track__0/4_Track_Straight/Obstacle_Slot.
        std::string slot = "Track__0/";
        slot += std::to_string(o.piece);
        slot += '_';
        slot += pieces[size_t(o.piece) - 1];
        slot += "/Obstacle_Slot";
        s += "add " + slot + " Add_Obstacle_Pos\n";
        s += "add " + slot + " Add_Obstacle\n";
        s += "field " + slot + " Add_Obstacle.obstacle " + std::to_string(obstacle_index(o.kind)) +
             "\n";
    }
    if (!obstacles.empty()) s += "frames 1\n";
    s += "add Track__0 Assign_Fall_Detector\n";
    s += "field Track__0 Assign_Fall_Detector.Prefab_FD \"Fall_Detector\"\n";
    s += "add Track__0 Assign_Replay_Trigger\n";
    s += "field Track__0 Assign_Replay_Trigger.Prefab_Replay \"Replay_Trigger\"\n";
    s += "frames 1\n";
    s += "remove Kit\nremove Assembler\n";
    return s;
}
