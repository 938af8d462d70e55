#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "game_core/saved_keys.h"
#include "gameplay/track_data.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/param_name.h"

namespace {

const std::string kUnchanged = "(as loaded)";

// What a material slot draws with, by the material it shows: "course_floor" for the shared asset
// and for a renderer's own copy of it alike, so a copy that missed the theme shows up too.
std::string material_of(const eng::Material& m) {
    const std::string suffix = " (Instance)";
    std::string name = m.name;
    // Loops because a copy of a copy carries the suffix twice: "course_floor (Instance)
    // (Instance)" becomes "course_floor". The strict size test keeps the start position from
    // underflowing and leaves a name that is nothing but the suffix as it is.
    while (name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

// Material -> the set of textures its slots draw with, over every active renderer below `root`.
std::map<std::string, std::set<std::string>> textures_below(eng::Object& root) {
    std::map<std::string, std::set<std::string>> out;
    for (eng::MeshRenderer* r : root.get_components_in_children<eng::MeshRenderer>())
        for (const auto& m : r->shared_materials())
            if (m) out[material_of(*m)].insert(m->main_texture.name);
    return out;
}

// Reads the asset from disk instead of asking the running world, so the expected name cannot be
// affected by a theme applied there.
std::string loaded_texture(const std::string& material) {
    return eng::Material::load(
               std::filesystem::path(MG_ASSETS_DIR) / "materials" / (material + ".mat"), material)
        .main_texture.name;
}

// One table row. before_theme is read only when before_level is not 0.
struct ThemeCase {
    int before_level;  // 0: the first course of the run
    int before_theme;
    int level;
    int theme;
    const char* floor;  // slot 0's material, "course_floor"
    const char* wall;   // slot 2's material, "BackColor_course_wall"
};

// gtest finds this by argument lookup, and its text also becomes the test's name. The "after" part
// keeps rows {0, 0, 1, 1} and {1, 1, 1, 1} apart, which would otherwise share a name.
void PrintTo(const ThemeCase& c, std::ostream* os) {
    *os << "level " << c.level << " theme " << c.theme;
    if (c.before_level) *os << " after level " << c.before_level << " theme " << c.before_theme;
}

class CourseTheme : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(CourseTheme, EveryThemedSlotOfTheCourseDrawsTheChosenTextures) {
    const ThemeCase& c = GetParam();
    // With an earlier course the fixture starts on that one, otherwise directly on the course
    // under test. Row {1, 1, 4, 0} starts on level 1 theme 1 and moves to level 4 theme 0 below.
    int first_level = c.before_level ? c.before_level : c.level;
    int first_theme = c.before_level ? c.before_theme : c.theme;
    CourseFixture course({{"Selected_Level", first_level}, {"Selected_Track", first_theme}});
    ASSERT_TRUE(course.ok);
    course.frames(3);
    if (c.before_level) {
        // Both keys are written before the load, so that the new scene comes up with them already
        // in place.
        saved_keys::write(course.world().settings(), saved_keys::Selected_Level, c.level);
        saved_keys::write(course.world().settings(), saved_keys::Selected_Track, c.theme);
        course.world().scenes().load(3);
        course.frames(3);
    }
    // Looked up only after the last load, so the object belongs to the course under test and not
    // to the earlier one.
    Track_Data* data = course.world().find_first_component<Track_Data>();
    ASSERT_NE(data, nullptr);
    auto textures = textures_below(data->object());
    using Set = std::set<std::string>;
    // Indexing the map with a material that no slot shows yields an empty set, so a course without
    // a floor fails here instead of passing unnoticed.
    EXPECT_EQ(textures["course_floor"], Set{c.floor}) << data->object().name();
    EXPECT_EQ(textures["BackColor_course_wall"], Set{c.wall}) << data->object().name();
    // The second slot of the theme's renderer is never themed.
    EXPECT_EQ(textures["course_trim"], Set{loaded_texture("course_trim")});
}

INSTANTIATE_TEST_SUITE_P(
    Table, CourseTheme,
    ::testing::Values(ThemeCase{0, 0, 1, 0, "grass", "wall_wood"},
                      ThemeCase{0, 0, 1, 1, "turf_clay", "wall_stone"},
                      ThemeCase{0, 0, 2, 1, "turf_clay", "wall_stone"},
                      ThemeCase{0, 0, 30, 1, "turf_clay", "wall_stone"},
                      ThemeCase{0, 0, 50, 1, "turf_clay", "wall_stone"},
                      // A theme chosen for one course does not stay for the next.
                      ThemeCase{1, 1, 4, 0, "grass", "wall_wood"},
                      ThemeCase{4, 0, 4, 1, "turf_clay", "wall_stone"},
                      ThemeCase{30, 1, 30, 0, "grass", "wall_wood"},
                      ThemeCase{1, 1, 1, 1, "turf_clay", "wall_stone"},
                      ThemeCase{30, 1, 31, 1, "turf_clay", "wall_stone"}),
    [](const ::testing::TestParamInfo<ThemeCase>& info) {
        return kit::test_name(::testing::PrintToString(info.param));
    });

TEST(CourseTheme, TheMenusSceneryKeepsItsOwnTexturesAfterAThemedCourse) {
    CourseFixture course({{"Selected_Level", 1}, {"Selected_Track", 1}});
    ASSERT_TRUE(course.ok);
    course.frames(3);
    course.world().scenes().load(1);
    course.frames(3);
    std::set<std::string> floors;
    // Searches the whole world, since this scene is not looked at through a Track_Data root.
    // Finding no floor slot at all fails too, because the expected set holds one name.
    for (eng::MeshRenderer* r : course.world().find_all_components<eng::MeshRenderer>())
        for (const auto& m : r->shared_materials())
            if (m && material_of(*m) == "course_floor") floors.insert(m->main_texture.name);
    EXPECT_EQ(floors, std::set<std::string>{loaded_texture("course_floor")});
}

}  // namespace
