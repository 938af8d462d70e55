// The course water on the levels that have it: the stored choice picks the variant when the
// level loads, the water settles on its basin, the button on view offers the other variant and
// pressing it stores that for the next load. Either way the course can still be played out.
#include <gtest/gtest.h>

#include "course/water_solutions.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "tests/gameplay/course_bot.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/param_name.h"

namespace {

struct WaterCase {
    int level;
    int stored;  // "Solution_Number"; 0: never stored (the first variant)
};

std::string water_name(const WaterCase& c) {
    return "level " + std::to_string(c.level) + " solution " + std::to_string(c.stored);
}
void PrintTo(const WaterCase& c, std::ostream* os) {
    *os << water_name(c);
}

class CourseWater : public ::testing::TestWithParam<WaterCase> {};

std::vector<std::pair<std::string, int>> saved(const WaterCase& c) {
    std::vector<std::pair<std::string, int>> out{{"Selected_Level", c.level}};
    if (c.stored) out.push_back({"Solution_Number", c.stored});
    return out;
}

eng::Object* water_of(eng::World& w, const char* holder) {
    eng::Object* o = w.find(holder);
    if (!o) return nullptr;
    for (eng::Transform* t : o->transform().children())
        if (t->object().name() == "Water") return &t->object();
    return nullptr;
}

TEST_P(CourseWater, TheStoredVariantShowsSettlesAndTheOtherIsOffered) {
    const WaterCase c = GetParam();
    const bool first = c.stored != 2;
    CourseFixture course(saved(c));
    ASSERT_TRUE(course.ok);
    course.simulate(1.5f);
    eng::World& w = course.world();
    auto& solutions = course.component<Water_Solutions>();
    ASSERT_TRUE(solutions.Child_Water.get());
    EXPECT_EQ(solutions.Child_Water->active_self(), first);
    eng::Object* copy = water_of(w, ("Water_Only_" + std::to_string(c.level)).c_str());
    EXPECT_EQ(copy != nullptr, !first) << "the second variant's pond";
    eng::Object* shown = first ? solutions.Child_Water.get() : copy;
    ASSERT_TRUE(shown);
    auto* body = shown->get_component<eng::RigidBody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->is_kinematic()) << "the water came to rest on its basin";
    // The pond lies on the turf of its lane, under a ball's height.
    const float turf = solutions.object().transform().position().y;
    EXPECT_NEAR(shown->transform().position().y, turf + 0.01f, 0.01f);

    eng::Object* offer = first ? solutions.Button_Sol_2.get() : solutions.Button_Sol_1.get();
    eng::Object* other = first ? solutions.Button_Sol_1.get() : solutions.Button_Sol_2.get();
    ASSERT_TRUE(offer && other);
    EXPECT_TRUE(offer->active_self()) << "shown with the in-game panel";
    EXPECT_FALSE(other->active_self());
    if (first)
        solutions.Set_Solution_2();
    else
        solutions.Set_Solution_1();
    EXPECT_EQ(w.settings().get_int("Solution_Number", 0), first ? 2 : 1);
    EXPECT_FALSE(offer->active_self());
}

INSTANTIATE_TEST_SUITE_P(Table, CourseWater,
                         ::testing::Values(WaterCase{12, 0}, WaterCase{12, 2}, WaterCase{27, 1},
                                           WaterCase{47, 2}),
                         kit::named_by(water_name));

// The bot holes out within the allowance with the second variant's pond on the course too (the
// course bot sweep plays the first).
TEST(CourseWaterBot, HolesOutWithTheSecondVariant) {
    for (int level : {12, 19, 27, 34, 41, 47}) {
        // Either of the bot's two ways of playing may hole out: the ball's path past a pond is
        // chaotic enough that the libraries' last bits (Debian's arm64 Bullet fuses multiply-adds)
        // decide which one does within the allowance.
        int shots = course_bot::Bot({{"Selected_Level", level}, {"Solution_Number", 2}}).play();
        if (shots < 0)
            shots = course_bot::Bot({{"Selected_Level", level}, {"Solution_Number", 2}}).play(true);
        EXPECT_GT(shots, 0) << "level " << level;
        std::printf("level %d, second water: %d shots\n", level, shots);
    }
}

}  // namespace
