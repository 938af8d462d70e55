// Scenes by index: the build list, blocking and asynchronous loads, surviving objects.
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/core/hostile_json.h"
#include "tests/engine/scene/scene_test_util.h"
#include "tests/kit/files.h"
#include "tests/kit/temp_dir.h"

namespace scene_test {
namespace {

namespace fs = std::filesystem;
using eng::Object;

// Gives each test a new TestWorld with the build list of build.json already loaded. Tests that
// need other scenes replace the list with set_build_list; the rest count on its three entries, of
// which index 2 is a broken scene.
class SceneManagerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against an empty
    // build list.
    void SetUp() override { ASSERT_TRUE(scenes().load_build_list(fixtures() / "build.json")); }
    eng::SceneManager& scenes() { return tw.world().scenes(); }
    eng::World& world() { return tw.world(); }
    TestWorld tw;
};

TEST_F(SceneManagerTest, BuildListGivesTheScenesByIndex) {
    EXPECT_EQ(scenes().scene_count(), 3u);
    // Before the first load there is no active scene, which is reported as -1.
    EXPECT_EQ(scenes().active_scene(), -1);
    ASSERT_TRUE(scenes().load_now(1));
    EXPECT_EQ(scenes().active_scene(), 1);
    ASSERT_NE(world().find("Two"), nullptr);
    EXPECT_EQ(world().find("Two")->scene(), 1);
    EXPECT_EQ(world().create_object("Made").scene(), 1)
        << "objects made at run time join the active scene";
}

TEST_F(SceneManagerTest, BrokenBuildListIsAContentErrorNamingTheFile) {
    struct Case {
        fs::path file;
        std::string message;
    };
    // One row for each stage that can fail: a bad entry, valid JSON of the wrong format (a scene
    // file), text that is not JSON, and a file that is not there.
    const Case cases[] = {
        {fixtures() / "bad_build.json", "every scene must be a path"},
        {fixtures() / "lifecycle_old.json", "expected {\"format\": \"minigolf-build\""},
        {fixtures() / "bad_json.json", "parse error"},
        {fixtures() / "nothing_here.json", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        // Empties the log, so that the count of one line below covers this case alone.
        tw.take();
        EXPECT_FALSE(scenes().load_build_list(c.file));
        const Lines lines = tw.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("error: " + c.file.string() + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
        EXPECT_EQ(scenes().scene_count(), 3u) << "the old build list stays";
    }
}

TEST_F(SceneManagerTest, HostileBuildListsAreContentErrorsNamingTheEntry) {
    // Left open after the version, so a case supplies just the scenes list and the closing brace.
    // The rows about format and version write out their whole text instead.
    const std::string head = R"({"format": "minigolf-build", "version": 1, )";
    struct Case {
        std::string text;
        std::string message;
    };
    // The path rows show that position does not matter: a good first entry does not save a list
    // with a bad second one, and in "a/../../b.json" the first .. cancels a while the second
    // leaves the folder, though the path does not start with one.
    const Case cases[] = {
        {head + R"("scenes": [1e400]})", "number overflow parsing '1e400'"},
        {head + R"("scenes": [-1e400]})", "number overflow parsing '-1e400'"},
        {head + R"("scenes": )" + mg_test::nested_arrays(mg_test::kHostileDepth) + "}",
         "nested deeper than"},
        {R"({"format": 5, "version": 1, "scenes": []})",
         "expected {\"format\": \"minigolf-build\""},
        {R"({"format": "minigolf-build", "version": "1", "scenes": []})",
         "expected {\"format\": \"minigolf-build\""},
        {head + R"("scenes": ["/etc/passwd"]})",
         "scene \"/etc/passwd\" is outside the scenes folder"},
        {head + R"("scenes": ["one.json", "../../outside.json"]})",
         "scene \"../../outside.json\" is outside"},
        {head + R"("scenes": ["a/../../b.json"]})", "scene \"a/../../b.json\" is outside"},
        {head + R"("scenes": [""]})", "scene \"\" is outside"},
    };
    kit::TempDir dir;
    const fs::path file = dir.path() / "build.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        // The same file is overwritten for each case, so the name in the expected message stays
        // the same.
        kit::write_text(file, c.text);
        tw.take();
        EXPECT_FALSE(scenes().load_build_list(file));
        const Lines lines = tw.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("error: " + file.string() + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
        EXPECT_EQ(scenes().scene_count(), 3u) << "the old build list stays";
    }
}

TEST_F(SceneManagerTest, BlockingLoadReplacesAllButSurvivingObjectsAtTheNextFrame) {
    ASSERT_TRUE(scenes().load_now(0));
    // A plain reference is enough here because this object outlives both loads; the later pointer
    // comparisons check that it is the same object and not a rebuilt one.
    Object& keeper = *world().find("Keeper");
    keeper.mark_survives_scene_change();
    // Not marked itself: it stays because its parent does. Dropped, made without a parent, goes
    // with the old scene.
    Object& carried = world().create_object("Carried", &keeper.transform());
    world().create_object("Dropped");
    // A handle can still be asked whether its object is alive after the object is destroyed, which
    // a pointer could not.
    eng::Handle<Object> old = world().find("Old")->handle();

    // load() just queues the request; the swap happens in the frame run below.
    scenes().load(1);
    EXPECT_TRUE(old.alive()) << "nothing changes before the next frame";
    tw.frames(1);
    EXPECT_FALSE(old.alive());
    EXPECT_EQ(world().find("Dropped"), nullptr);
    EXPECT_EQ(world().find("Keeper"), &keeper);
    EXPECT_EQ(world().find("Carried"), &carried);
    EXPECT_EQ(keeper.scene(), eng::kSurvivingScene);
    EXPECT_NE(world().find("One"), nullptr);
    EXPECT_EQ(world().object_count(), 3u + 3u);  // Keeper, KeeperChild, Carried; One, Two, Sleeper

    // Loading the same scene again rebuilds it; the survivors stay.
    eng::Handle<Object> one = world().find("One")->handle();
    scenes().load(1);
    tw.frames(1);
    EXPECT_FALSE(one.alive());
    EXPECT_NE(world().find("One"), nullptr);
    EXPECT_EQ(world().find("Keeper"), &keeper);
}

// A generated scene large enough that its checks spread over several frames.
fs::path write_large_scene(const fs::path& dir, int roots, int children) {
    fs::create_directories(dir);
    const fs::path file = dir / "large.json";
    std::ofstream out(file);
    out << R"({"format": "minigolf-scene", "version": 1, "objects": [)";
    // Ids run on through roots and children alike, since a repeated id would be refused. With 600
    // children Track_0 has id 1, its pieces 2 to 601, and Track_1 starts at 602.
    int id = 1;
    for (int r = 0; r < roots; ++r) {
        out << (r ? "," : "") << R"({"id": )" << id++ << R"(, "name": "Track_)" << r
            << R"(", "components": [{"type": "Probe", "fields": {"log_frames": true}}], "children": [)";
        for (int c = 0; c < children; ++c)
            out << (c ? "," : "") << R"({"id": )" << id++ << R"(, "name": "Piece", "position": [)"
                << c << ", 0, 0]}";
        out << "]}";
    }
    out << "]}\n";
    // The stream is closed as the function returns, so the whole text is on disk before the caller
    // loads it.
    return file;
}

// What one frame left behind. The samples are stored and checked after the loop, which lets each
// be compared with the next.
struct Observation {
    float progress;
    bool done;
    bool old_alive;
    bool new_present;
};

TEST_F(SceneManagerTest, AsyncLoadProgressIsObservedOncePerFrameAndTheSceneSwapsInOneFrame) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("scene_manager_test_" + std::to_string(::getpid()));
    const fs::path large = write_large_scene(dir, 5, 600);
    scenes().set_build_list({fixtures() / "lifecycle_old.json", large});
    ASSERT_TRUE(scenes().load_now(0));
    tw.frames(1);
    eng::Handle<Object> old = world().find("Old")->handle();
    tw.take();

    auto op = scenes().load_async(1);
    std::vector<Observation> seen;
    // The cap of 60 frames turns a load that never ends into a failed check instead of a hang.
    for (int frame = 0; frame < 60 && !op->done; ++frame) {
        tw.frames(1);
        seen.push_back({op->progress, op->done, old.alive(), world().find("Track_0") != nullptr});
    }
    // Removed ahead of the assertions, because a fatal one returns at once and would leave the
    // folder behind.
    fs::remove_all(dir);
    ASSERT_TRUE(op->done);
    EXPECT_FALSE(op->failed);
    ASSERT_GE(seen.size(), 5u)
        << "read, parse, several check chunks and the build each take a frame";
    // Leaves out the last sample, the frame of the swap, which is checked on its own below. Until
    // then progress must rise strictly from frame to frame, while the old scene stays whole and
    // nothing of the new one shows.
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(seen[i].progress, 0.0f);
        EXPECT_LT(seen[i].progress, 1.0f);
        EXPECT_LT(seen[i].progress, seen[i + 1].progress);
        EXPECT_TRUE(seen[i].old_alive) << "the old scene runs until the new one is built";
        EXPECT_FALSE(seen[i].new_present);
    }
    EXPECT_EQ(seen.back().progress, 1.0f);
    EXPECT_FALSE(seen.back().old_alive);
    EXPECT_TRUE(seen.back().new_present);
    EXPECT_EQ(scenes().active_scene(), 1);
    // Each of the 5 roots counts together with its 600 children, 3005 objects in all, so nothing
    // of the old scene is left.
    EXPECT_EQ(world().object_count(), 5u * 601u);

    // The new scene woke in the frame it was built: created, after-load, then its first frame.
    const Lines lines = tw.lines_with("Track_4");
    // Fatal, because the range of four lines built next would otherwise run past the end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(
        Lines(lines.begin(), lines.begin() + 4),
        (Lines{"Track_4 create", "Track_4 enable", "Track_4 after_load", "Track_4 first_frame"}));
}

TEST_F(SceneManagerTest, FailedAsyncLoadKeepsTheOldScene) {
    struct Case {
        const char* name;
        int index;
        std::string error;
    };
    const Case cases[] = {
        {"broken file", 2,
         (fixtures() / "unknown_field.json").string() +
             ": Course/Hole Probe: unknown field 'sped'"},
        {"not in the build list", 7, "scene 7 is not in the build list (it holds 3 scene(s))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded again for each case, so each starts from a live scene 0 and a handle to its
        // current object.
        ASSERT_TRUE(scenes().load_now(0));
        tw.frames(1);
        eng::Handle<Object> old = world().find("Old")->handle();
        tw.take();
        auto op = scenes().load_async(c.index);
        // Runs a fixed number of frames rather than stopping at done, so an error repeated in
        // later frames would show up in the log check.
        tw.frames(10);
        EXPECT_TRUE(op->done);
        EXPECT_TRUE(op->failed);
        EXPECT_TRUE(old.alive());
        EXPECT_EQ(world().find("Tee"), nullptr);
        EXPECT_EQ(scenes().active_scene(), 0);
        EXPECT_EQ(tw.take(), Lines{"error: " + c.error});
    }
}

// A dangling reference shows only once every object is read, frames after the text was: the
// load still names it as a blocking load does, from the text it kept.
TEST_F(SceneManagerTest, FaultFoundAfterTheReadFailsTheAsyncLoadWithTheSameMessage) {
    const fs::path broken = fixtures() / "dangling_reference.json";
    scenes().set_build_list({fixtures() / "lifecycle_old.json", broken});
    ASSERT_TRUE(scenes().load_now(0));
    tw.frames(1);
    tw.take();
    EXPECT_FALSE(scenes().load_now(1));
    const Lines blocking = tw.take();
    // Pins the blocking message itself first; the comparison with the asynchronous load would
    // otherwise pass if both were wrong in the same way.
    ASSERT_EQ(blocking, Lines{"error: " + broken.string() +
                              ": Course/Hole Probe.target: dangling reference to object id 99"});
    auto op = scenes().load_async(1);
    for (int i = 0; i < 10 && !op->done; ++i) tw.frames(1);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(tw.take(), blocking);
    EXPECT_NE(world().find("Old"), nullptr);
}

TEST_F(SceneManagerTest, ScenesBuiltCountsEachLoadThatReplacedTheScene) {
    // The world hands the heap back after each change it counts; a failed load builds nothing.
    EXPECT_EQ(scenes().scenes_built(), 0u);
    ASSERT_TRUE(scenes().load_now(0));
    // load_now builds before it returns, so the count has gone up without a frame being run.
    EXPECT_EQ(scenes().scenes_built(), 1u);
    scenes().load(1);
    tw.frames(1);
    EXPECT_EQ(scenes().scenes_built(), 2u);
    auto op = scenes().load_async(0);
    // done is tested before each pass, so the count is read only while the load is unfinished and
    // must still be 2; the frame that finishes it raises the count to 3.
    for (int i = 0; i < 10 && !op->done; ++i) {
        EXPECT_EQ(scenes().scenes_built(), 2u) << "not before the build step";
        tw.frames(1);
    }
    ASSERT_TRUE(op->done);
    EXPECT_EQ(scenes().scenes_built(), 3u);
    tw.take();
    auto broken = scenes().load_async(2);
    tw.frames(10);
    ASSERT_TRUE(broken->failed);
    // The two failures differ: the load before this one met a broken file, while index 7 is not in
    // the list at all. Neither may change the count.
    EXPECT_FALSE(scenes().load_now(7));
    EXPECT_EQ(scenes().scenes_built(), 3u);
    tw.take();
}

TEST_F(SceneManagerTest, RequestsRunOneAtATimeInOrder) {
    ASSERT_TRUE(scenes().load_now(0));
    auto first = scenes().load_async(1);
    // Queued behind the unfinished asynchronous load. It must wait its turn, although alone it
    // would be carried out in the next frame.
    scenes().load(0);
    tw.frames(1);
    EXPECT_FALSE(first->done);
    EXPECT_NE(world().find("Old"), nullptr);
    for (int i = 0; i < 10 && !first->done; ++i) tw.frames(1);
    ASSERT_TRUE(first->done);
    // Scene 1 is still active in the frame that finished the first load, so the queued request did
    // not start within that same frame.
    EXPECT_EQ(scenes().active_scene(), 1);
    tw.frames(1);
    EXPECT_EQ(scenes().active_scene(), 0) << "the blocking load queued behind it runs next";
    EXPECT_NE(world().find("Old"), nullptr);
}

}  // namespace
}  // namespace scene_test
