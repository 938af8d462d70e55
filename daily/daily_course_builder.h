#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "daily/daily_plan.h"
#include "daily/daily_scene_graft.h"

// Builds a daily course from its seed: the course scene, loaded in edit mode, gets the pieces the
// assembler draws and what the placement tools put on them, run as the editor runs them on the
// kit, and the result is the course scene's text with that course as the daily level's. The same
// seed gives the same bytes on every machine; nothing is written anywhere.
class DailyCourseBuilder {
public:
    // The level whose place the daily course takes in the scene it is built into: the last, so
    // that it plays with the largest allowance of the fifty until its own is set.
    static constexpr int kDailyLevel = 50;

    struct Course {
        bool ok = false;
        std::string error;   // why no course came of the seed
        bool fault = false;  // the error is broken content (a template, the scene), not the seed
        DailyPlan plan;
        std::string course_text;  // the course alone, as the editor would save it
        std::string scene_text;   // the course scene holding it as the daily level's course
        int shots = 0;            // the prover's, once proven
        int allowance = 0;        // the level's allowance, once proven
        int attempts = 0;         // seeds of the day tried
        std::string code;         // CourseCode of the seed
        // The pieces' pivots (x, z) as the course stands, centred on the origin, tee first.
        std::vector<std::array<float, 2>> way;
    };

    // Seeds of a day tried before the day is given up (the most 365 days from 2027-01-01 took is
    // 56).
    static constexpr int kMaxAttempts = 128;
    // The allowance a proven course gets from the prover's shots: half as many again, and at least
    // two more, as a careful player takes more than a bot that knows the way.
    static int allowance_for(int prover_shots);

    explicit DailyCourseBuilder(std::filesystem::path assets_dir);
    // The course of a seed, built but not proven (the allowance stays level 50's).
    Course build(uint32_t seed) const;
    // Built and proven by the bot, with its allowance: a course the bot cannot hole is an error.
    Course proven(uint32_t seed) const;
    // The day's course: the first of the day's seeds that builds and is proven.
    Course course_of_day(int64_t day_number) const;

private:
    // Assembles and finishes the plan's course in `scene`, giving the scene's text; "" or why the
    // seed makes no course.
    std::string assemble(const std::filesystem::path& scene, const std::filesystem::path& data,
                         const DailyPlan& plan, std::string& course_text,
                         std::vector<std::array<float, 2>>& way, bool& fault) const;
    std::string graft(const std::string& course_text, int allowance, const std::string& code,
                      std::string& scene_text) const;

    std::filesystem::path assets_;
    // The course scene, read once for every course built.
    mutable std::shared_ptr<DailySceneGraft> scene_;
};
