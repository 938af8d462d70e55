#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a daily course's seed makes: the pieces the assembler draws with it (its draws replayed on
// a generator of the same seed, as the course scripts are planned) and the obstacles that go on
// them under the rules every course follows: at most one obstacle on a piece, only on a piece
// whose slot takes one (a straight's middle; a blocking kind on a wide green's side lane), none
// on the piece after the tee or beside a bend, none on neighbouring pieces. Jump pads are
// obstacles like the others and stand only where those rules allow. No water: the kit gives it
// only to courses with their own water templates.
struct DailyPlan {
    struct Obstacle {
        int piece = 0;  // piece number, 1 = the tee
        std::string kind;
    };
    uint32_t seed = 0;
    int piece_count = 0;
    std::vector<std::string> kit;     // what the assembler draws from
    std::vector<std::string> ends;    // the end pieces it draws from
    std::vector<std::string> pieces;  // tee, middles, end
    std::vector<Obstacle> obstacles;
    std::string rejected;  // why the seed's pieces make no course, or ""

    static DailyPlan from_seed(uint32_t seed);
    // The obstacle kinds in the order of the Add_Obstacle tool's list.
    static const std::vector<std::string>& obstacle_kinds();
    static int obstacle_index(const std::string& kind);

    // The edit script that assembles the pieces into Track__0 and gives it its walkthrough curve.
    std::string assemble_script() const;
    // The one that centres the course at (x, z) = 0, sets its obstacles, catch object and replay
    // trigger and takes the kit and assembler away.
    std::string finish_script(float centre_x, float centre_z) const;
};
