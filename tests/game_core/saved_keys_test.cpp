/*
 * Checks how saved settings are read and written through typed keys. A table of cases drives one
 * parameterised test: each row optionally stores a raw integer, reads it back through the matching
 * key object and compares both the result and the number of warnings logged. Two plain tests then
 * cover writing a value and the per-axis coordinate keys. Each test body builds its own TestWorld,
 * so no test relies on what another one stored.
 */
#include "game_core/saved_keys.h"

#include <gtest/gtest.h>

#include "tests/kit/param_name.h"
#include "tests/kit/test_world.h"

namespace {

struct ReadCase {
    const char* key;
    bool stored;
    // Not written to the settings when `stored` is false; the rows for absent keys just put 0
    // here.
    int value;
    int expected;
    bool warns;
};

// Gives "Selected_Level 51" for a stored row and "Credits absent" otherwise. The value keeps
// several rows for the same key apart, as test names within a suite must be unique.
std::string case_name(const ReadCase& c) {
    std::string s = c.key;
    return c.stored ? s.append(" ").append(std::to_string(c.value)) : s.append(" absent");
}
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << case_name(c);
}

class SavedKeysRead : public ::testing::TestWithParam<ReadCase> {};

// Table rows hold only the key's text, so this finds the key object by comparing names. A new key
// must be added to this list before a row can use it, otherwise the lookup throws.
const saved_keys::IntKey& key_named(const std::string& name) {
    static const saved_keys::IntKey* all[] = {
        &saved_keys::Selected_Level, &saved_keys::Levels_Played,  &saved_keys::Credits,
        &saved_keys::Selected_Ball,  &saved_keys::Selected_Track, &saved_keys::Audio_Status};
    for (auto* k : all)
        if (name == k->name) return *k;
    throw std::runtime_error("no key " + name);
}

// Absent keys read as their defaults; stored values outside what the writers produce (a damaged
// or hand-edited file) are brought into range instead of indexing past a list.
TEST_P(SavedKeysRead, DefaultsAndRanges) {
    kit::TestWorld t;
    const ReadCase& c = GetParam();
    if (c.stored) t.settings().set_int(c.key, c.value);
    EXPECT_EQ(saved_keys::read(t.settings(), key_named(c.key)), c.expected);
    // A stored 51 for Selected_Level reads as 50 with exactly one warning, while an absent key
    // takes its default silently.
    EXPECT_EQ(t.log().warning_count(), c.warns ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, SavedKeysRead,
                         ::testing::Values(ReadCase{"Selected_Level", false, 0, 1, false},
                                           ReadCase{"Levels_Played", false, 0, 0, false},
                                           ReadCase{"Credits", false, 0, 0, false},
                                           ReadCase{"Selected_Ball", false, 0, 1, false},
                                           ReadCase{"Selected_Track", false, 0, 0, false},
                                           ReadCase{"Audio_Status", false, 0, 1, false},
                                           ReadCase{"Selected_Level", true, 50, 50, false},
                                           ReadCase{"Selected_Level", true, 51, 50, true},
                                           ReadCase{"Selected_Level", true, -3, 1, true},
                                           ReadCase{"Selected_Ball", true, 0, 1, true},
                                           ReadCase{"Selected_Ball", true, 9, 7, true},
                                           ReadCase{"Credits", true, -100, 0, true},
                                           ReadCase{"Selected_Track", true, 5, 5, false},
                                           ReadCase{"Audio_Status", true, 0, 0, false}),
                         kit::named_by<ReadCase>(&case_name));

TEST(SavedKeys, WriteIsDurableAtOnce) {
    kit::TestWorld t;
    saved_keys::write(t.settings(), saved_keys::Credits, 250);
    // Nothing is called between the write and this check, so the write alone must make the value
    // visible here.
    EXPECT_EQ(t.saved_int("Credits", -1), 250);
}

TEST(SavedKeys, CoordinateKeysJoinAxisAndName) {
    kit::TestWorld t;
    EXPECT_EQ(saved_keys::coordinate_key('X', "Tile 3"), "X_Tile 3");
    EXPECT_EQ(saved_keys::read_coordinate(t.settings(), 'Y', "Tile 3"), 0.0f);
    saved_keys::write_coordinate(t.settings(), 'Y', "Tile 3", 1.25f);
    // 1.25 is exact in binary floating point, so strict equality is fair.
    EXPECT_EQ(saved_keys::read_coordinate(t.settings(), 'Y', "Tile 3"), 1.25f);
}

}  // namespace
