// Twenty days' courses, pinned: what the seed lays out (the pieces, where each stands to the
// millimetre, the obstacles) must come out the same on every machine and build, so that a code
// passed to a friend gives the friend the same course (the arm64 run under qemu checks it
// against this table). The allowance is left out: it comes from the bot's shots, and the physics
// under arm64 is not bit for bit this machine's (3 of these 20 took a shot more or less there). A
// change to the kit or the rules that moves any of them must raise CourseCode::kKitVersion, so that
// old codes are refused rather than built differently, and then renew the table (the failure prints
// the new line).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "daily/course_code.h"
#include "daily/daily_course_builder.h"
#include "daily/daily_seed.h"

namespace {

constexpr int64_t kPinnedFirstDay = 20819;  // 2027-01-01

uint64_t pinned_fnv(uint64_t h, const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
    return h;
}

// The course's lay-out in one number.
uint64_t layout_hash(const DailyCourseBuilder::Course& c) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const std::string& p : c.plan.pieces) h = pinned_fnv(h, p);
    for (const DailyPlan::Obstacle& o : c.plan.obstacles) {
        h = pinned_fnv(h, std::to_string(o.piece));
        h = pinned_fnv(h, o.kind);
    }
    for (const auto& at : c.way) {
        h = pinned_fnv(h, std::to_string(std::lround(at[0] * 1000)));
        h = pinned_fnv(h, std::to_string(std::lround(at[1] * 1000)));
    }
    return h;
}

struct Pinned {
    const char* code;
    uint64_t layout;
};

const Pinned kPinnedDays[] = {
#include "tests/daily/daily_pinned_table.inc"
};

TEST(DailyPinned, TwentyDaysLayOutAsPinned) {
    DailyCourseBuilder builder(MG_ASSETS_DIR);
    std::string table;
    bool same = true;
    for (int n = 0; n < 20; ++n) {
        const DailyCourseBuilder::Course c = builder.course_of_day(kPinnedFirstDay + n);
        ASSERT_TRUE(c.ok) << c.error;
        char line[160];
        std::snprintf(
            line, sizeof line, "    {\"%s\", 0x%016llxULL},  // course text %016llx, bot %d\n",
            c.code.c_str(), static_cast<unsigned long long>(layout_hash(c)),
            static_cast<unsigned long long>(pinned_fnv(0xcbf29ce484222325ULL, c.course_text)),
            c.shots);
        table += line;
        const bool pinned = n < int(std::size(kPinnedDays)) && c.code == kPinnedDays[n].code &&
                            layout_hash(c) == kPinnedDays[n].layout;
        same = same && pinned;
    }
    std::printf("%s", table.c_str());
    EXPECT_TRUE(same) << "the courses of the codes moved: raise CourseCode::kKitVersion and pin "
                         "them again in tests/daily/daily_pinned_table.inc:\n"
                      << table;
}

}  // namespace
