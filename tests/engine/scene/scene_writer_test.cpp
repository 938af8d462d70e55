// Saving scenes: only what differs from the defaults, in a stable order, and loading the saved
// file gives the same scene back.
#include "engine/scene/scene_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene/field_codec.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/math/math_test_util.h"
#include "tests/engine/scene/scene_test_util.h"

namespace scene_test {
namespace {

namespace fs = std::filesystem;
using eng::Object;
using eng::Quat;
using eng::Vec3;

// Saves worlds to scene files, loads them into fresh worlds and compares the two, both as text and
// object by object. save_and_load makes the round trip, and describe turns a world into lines that
// can be compared. read_text reads in binary mode, so file comparisons are byte for byte. Other
// tests pin down which ids objects receive in the file and what a failed save reports.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SceneWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id gives each running test process its own folder, which TearDown removes
        // with everything saved in it.
        dir = fs::temp_directory_path() / ("scene_writer_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Saves scene 0 of `from`, then loads the file into a fresh world.
    std::unique_ptr<TestWorld> save_and_load(TestWorld& from, const std::string& name) {
        std::string error;
        const fs::path file = dir / name;
        // An EXPECT, because gtest's ASSERT macros return without a value and so cannot be used in
        // a function that returns one.
        EXPECT_TRUE(eng::save_scene_file(from.world(), 0, file, error)) << error;
        // Once the save has returned, no file with the target's name plus ".tmp" may be left
        // beside it.
        EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
        // A new world shares no objects with `from`, so whatever the tests find in it must have
        // come from the file.
        auto to = std::make_unique<TestWorld>();
        to->world().resources().add_root(fixtures() / "resources");
        // The saved file becomes the whole build list, so it is scene 0 here too and can be saved
        // again by the same helper.
        to->world().scenes().set_build_list({file});
        EXPECT_TRUE(to->world().scenes().load_now(0))
            << ::testing::PrintToString(to->log().lines());
        return to;
    }

    // Every object's name, state, pose and every field as the script would print them.
    static Lines describe(eng::World& w) {
        // Lines follow the order of the world's object list, so comparing two descriptions also
        // compares the order of the objects.
        Lines out;
        for (Object* o : w.objects()) {
            // The object list can contain null entries, which have nothing to describe.
            if (!o) continue;
            const eng::Transform& t = o->transform();
            std::ostringstream s;
            // The parent is given by name, since pointers would differ between two worlds that
            // hold the same scene.
            s << o->name() << " parent=" << (t.parent() ? t.parent()->object().name() : "-")
              << " tag=" << o->tag() << " layer=" << o->layer() << " active=" << o->active_self()
              << " pos=" << t.local_position() << " rot=" << t.local_euler_angles()
              << " scale=" << t.local_scale();
            for (const auto& c : o->components()) {
                s << " | " << c->type_name() << (c->enabled() ? "" : " (disabled)");
                for (const auto& f : c->class_info().fields())
                    s << " " << f.name << "=" << eng::format_field(f, *c);
            }
            out.push_back(s.str());
        }
        return out;
    }
    fs::path dir;
};

TEST_F(SceneWriterTest, LoadedSceneIsWrittenWithOnlyNonDefaultValuesInAStableOrder) {
    TestWorld tw;
    tw.world().resources().add_root(fixtures() / "resources");
    tw.world().scenes().set_build_list({fixtures() / "roundtrip_source.json"});
    ASSERT_TRUE(tw.world().scenes().load_now(0));
    tw.frames(2);  // running does not change what is saved
    // Compares the whole text, so a changed key order, an extra default value or different spacing
    // in the writer fails here.
    EXPECT_EQ(eng::write_scene(tw.world(), 0), read_text(fixtures() / "roundtrip_expected.json"));

    auto again = save_and_load(tw, "first.json");
    EXPECT_EQ(describe(again->world()), describe(tw.world()));
    EXPECT_EQ(eng::write_scene(again->world(), 0), eng::write_scene(tw.world(), 0));
}

TEST_F(SceneWriterTest, ValuesMadeAtRunTimeSurviveSaveAndLoadExactly) {
    TestWorld tw;
    Probe& a = tw.probe("Tilted");
    a.transform().set_local_euler_angles({0, 0.1f, 0});  // small, but a designer's choice
    Probe& b = tw.probe("Turned", {}, &a.transform());
    b.transform().set_local_position({1.0f / 3.0f, 2.0f / 3.0f, 0.1f});
    b.transform().set_local_euler_angles({10, 20, 30});
    b.transform().set_local_scale({0.1f, 1, 1});
    // Values such as 0.1f and 1/3 have no short exact form, and 1e-7f and 123456.7f lie far apart
    // in size. A writer that rounds to a few digits would fail the exact comparisons below.
    b.speed = 0.1f;
    b.facing = Quat::from_euler(10, 20, 30);
    b.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    b.offset = {1e-7f, -0.0f, 123456.7f};
    b.partner = &a;
    Object& outsider = tw.world().create_object("Outsider");
    outsider.mark_survives_scene_change();
    b.target = outsider.handle();  // not saved with the scene: written as null
    // One entry points into the saved scene and one outside it, to show what happens to each
    // inside a list.
    b.stops = {a.object().handle(), outsider.handle()};

    auto once = save_and_load(tw, "once.json");
    // Saves the loaded world, not the original, so any value that drifts on a round trip shows as
    // a difference between the two files.
    auto twice = save_and_load(*once, "twice.json");
    EXPECT_EQ(read_text(dir / "twice.json"), read_text(dir / "once.json")) << "saving is stable";

    Object* t = once->world().find("Tilted");
    Object* u = once->world().find("Turned");
    ASSERT_TRUE(t && u);
    EXPECT_EQ(u->transform().parent(), &t->transform());
    // Angles are compared with a tolerance, while positions, scales and plain fields below must
    // come back exactly equal.
    EXPECT_VEC3_NEAR(t->transform().local_euler_angles(), Vec3(0, 0.1f, 0), 1e-4f);
    EXPECT_VEC3_NEAR(u->transform().local_euler_angles(), Vec3(10, 20, 30), 1e-3f);
    EXPECT_EQ(u->transform().local_position().x, 1.0f / 3.0f);
    EXPECT_EQ(u->transform().local_position().z, 0.1f);
    EXPECT_EQ(u->transform().local_scale().x, 0.1f);
    Probe* p = u->get_component<Probe>();
    EXPECT_EQ(p->speed, 0.1f);
    EXPECT_EQ(p->tint.r, 0.1f);
    EXPECT_EQ(p->offset.x, 1e-7f);
    EXPECT_EQ(p->offset.z, 123456.7f);
    EXPECT_SAME_ROTATION(p->facing, Quat::from_euler(10, 20, 30));
    // The handle must lead to the Probe in the loaded world, which means references are restored
    // by identity in the file and not by address.
    EXPECT_EQ(p->partner.get(), t->get_component<Probe>());
    EXPECT_FALSE(p->target.alive());
    // The entry for the unsaved object stays in the list as a dead handle; dropping it would shift
    // the entries after it.
    ASSERT_EQ(p->stops.size(), 2u);
    EXPECT_EQ(p->stops[0].get(), t);
    EXPECT_FALSE(p->stops[1].alive());
    EXPECT_EQ(once->world().find("Outsider"), nullptr);
    EXPECT_EQ(describe(twice->world()), describe(once->world()));
}

TEST_F(SceneWriterTest, RunTimeObjectsGetTheIdsOfTheirPathsAndFileIdsAreKept) {
    TestWorld tw;
    tw.world().scenes().set_build_list({fixtures() / "roundtrip_source.json"});
    tw.world().resources().add_root(fixtures() / "resources");
    ASSERT_TRUE(tw.world().scenes().load_now(0));
    Object& extra = tw.world().create_object("Extra");
    Object& copy = tw.world().instantiate(*tw.world().find("Light"), {}, Quat::identity());
    Object& second_hole = tw.world().create_object("Hole");
    // Course already has a child called Hole, so this one is the second of that name and its path
    // ends in "Hole#1".
    second_hole.transform().set_parent(&tw.world().find("Course")->transform(), false);
    // Points a saved object at one that has no id from a file, so the reference has to be written
    // with the id the save derives for it.
    tw.world().find("Course")->get_component<Probe>()->target = extra.handle();

    // Renamed after it was made but before the save: the id expected below belongs to
    // "Light_Copy#0", so it follows the name at the time of saving.
    copy.set_name("Light_Copy");
    auto loaded = save_and_load(tw, "ids.json");
    eng::World& w = loaded->world();
    ASSERT_TRUE(w.find("Course") && w.find("Light") && w.find("Extra") && w.find("Light_Copy"));
    // 10 and 3 are ids from the source file. They stay as they were, and the copy of Light gets
    // one of its own instead of a second 3.
    EXPECT_EQ(w.find("Course")->file_id(), 10);
    EXPECT_EQ(w.find("Light")->file_id(), 3);
    // The ids tools/scenes/scenelib.py gives "Extra#0", "Light_Copy#0" and "Course#0/Hole#1".
    EXPECT_EQ(w.find("Extra")->file_id(), 9038455584271359061);
    EXPECT_EQ(w.find("Light_Copy")->file_id(), 5948555218413480727);
    const auto& kids = w.find("Course")->transform().children();
    ASSERT_EQ(kids.size(), 3u);
    // The new Hole was attached last, so it is at index 2, after the two children from the file.
    EXPECT_EQ(kids[2]->object().file_id(), 3766048192594321909);
    EXPECT_EQ(w.find("Course")->get_component<Probe>()->target.get(), w.find("Extra"));
    // Saved again, the file is the same.
    EXPECT_EQ(eng::write_scene(w, 0), eng::write_scene(tw.world(), 0));
}

TEST_F(SceneWriterTest, ARunTimeObjectWhosePathIdIsTakenGetsTheNextOne) {
    TestWorld tw;
    const fs::path file = dir / "taken.json";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // it is loaded. The id is the one "Extra#0" would receive, already held here by an object of
    // another name.
    std::ofstream(file) << R"({"format": "minigolf-scene", "version": 1, "objects": [
        {"id": 9038455584271359061, "name": "Renamed"}]})";
    tw.world().scenes().set_build_list({file});
    ASSERT_TRUE(tw.world().scenes().load_now(0));
    tw.world().create_object("Extra");
    auto loaded = save_and_load(tw, "taken_saved.json");
    ASSERT_TRUE(loaded->world().find("Renamed") && loaded->world().find("Extra"));
    // The id from the file wins, and the run-time object has to move to another one. The other way
    // round, references to Renamed would lead to Extra.
    EXPECT_EQ(loaded->world().find("Renamed")->file_id(), 9038455584271359061);
    EXPECT_EQ(loaded->world().find("Extra")->file_id(), 244711891699256883);  // "Extra#0+1"
}

TEST_F(SceneWriterTest, SaveToAnUnwritablePlaceFailsAndSaysWhere) {
    TestWorld tw;
    tw.world().create_object("A");
    std::string error;
    // missing_dir is not created, so the file has no folder to go into.
    const fs::path file = dir / "missing_dir" / "scene.json";
    EXPECT_FALSE(eng::save_scene_file(tw.world(), 0, file, error));
    EXPECT_NE(error.find((dir / "missing_dir").string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace scene_test
