// Saving writes only what changed: every shipped scene and template comes back byte for byte
// with no edit, and an edit of the course scene changes only the lines of what it touched.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/editor/stable_scene_text.h"
#include "tests/editor/edit_rig.h"
#include "tests/kit/files.h"

namespace {

const std::filesystem::path kAssets = MG_ASSETS_DIR;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// The lines taken out of `a` and put into `b`, as a line diff shows them: the longest common
// run of lines is kept (worked out over what lies between the shared start and end).
struct Change {
    std::vector<std::string> removed, added;
};
Change change_between(const std::string& a, const std::string& b) {
    std::vector<std::string> x = lines_of(a), y = lines_of(b);
    size_t head = 0;
    while (head < x.size() && head < y.size() && x[head] == y[head]) ++head;
    size_t tail = 0;
    while (tail < x.size() - head && tail < y.size() - head &&
           x[x.size() - 1 - tail] == y[y.size() - 1 - tail])
        ++tail;
    const size_t n = x.size() - head - tail, m = y.size() - head - tail;
    EXPECT_LT(n * m, size_t(50'000'000)) << "too far apart to compare line by line";
    std::vector<std::vector<uint32_t>> common(n + 1, std::vector<uint32_t>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = x[head + i] == y[head + j]
                               ? common[i + 1][j + 1] + 1
                               : std::max(common[i + 1][j], common[i][j + 1]);
    Change c;
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && x[head + i] == y[head + j]) {
            ++i;
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            c.added.push_back(y[head + j++]);
        } else {
            c.removed.push_back(x[head + i++]);
        }
    }
    return c;
}

TEST(StableFiles, EveryShippedSceneAndTemplateComesBackByteForByte) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"scenes", "templates"})
        for (const std::string& name : kit::names_in(kAssets / folder))
            if (name.ends_with(".json") && name != "build.json")
                files.push_back(kAssets / folder / name);
    ASSERT_GT(files.size(), 50u);
    for (const auto& file : files) {
        const std::string text = kit::read_text(file);
        EditRig rig(text);
        ASSERT_TRUE(rig.started) << file;
        EXPECT_TRUE(rig.saved() == text) << file << " changed on a save with no edit";
    }
}

class CourseScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        text_ = new std::string(kit::read_text(kAssets / "scenes" / "course.json"));
    }
    static void TearDownTestSuite() { delete text_; }
    static const std::string& text() { return *text_; }
    static std::string* text_;
};
std::string* CourseScene::text_ = nullptr;

TEST_F(CourseScene, AMoveChangesOneLine) {
    EditRig rig(text());
    ASSERT_EQ(rig.run("move \"Track Enabler/Track__2/3_Track_Right_90\" 0 0.5 4\n"), 0)
        << rig.last_log();
    Change c = change_between(text(), rig.saved());
    ASSERT_EQ(c.removed.size(), 1u);
    ASSERT_EQ(c.added.size(), 1u);
    EXPECT_NE(c.removed[0].find("\"position\": [0.0, 0.0, 4.0]"), std::string::npos)
        << c.removed[0];
    EXPECT_NE(c.added[0].find("\"position\": [0.0, 0.5, 4.0]"), std::string::npos) << c.added[0];
}

TEST_F(CourseScene, RemovingAPieceTakesOnlyItsLinesAndTheReferencesToIt) {
    EditRig rig(text());
    // Piece 1 of course 1 is the first entry of its track's piece list.
    ASSERT_EQ(rig.run("remove \"Track Enabler/Track__1/2_Track_Straight\"\n"), 0) << rig.last_log();
    const std::string saved = rig.saved();
    EXPECT_LT(saved.size(), text().size());
    // Nothing is added but the null the piece list now holds in place of the reference; what
    // goes is the piece's own lines (from its name to its last child) and that reference.
    Change c = change_between(text(), saved);
    ASSERT_EQ(c.added.size(), 1u);
    EXPECT_EQ(c.added[0].substr(c.added[0].find_first_not_of(' ')), "null,");
    ASSERT_GT(c.removed.size(), 10u);
    EXPECT_EQ(std::count_if(c.removed.begin(), c.removed.end(),
                            [](const std::string& l) {
                                return l.find("\"name\": \"2_Track_Straight\"") !=
                                       std::string::npos;
                            }),
              1);
}

TEST_F(CourseScene, ADuplicateAddsOnlyTheCopy) {
    EditRig rig(text());
    ASSERT_EQ(rig.run("duplicate Sun\n"), 0) << rig.last_log();
    Change c = change_between(text(), rig.saved());
    EXPECT_TRUE(c.removed.empty() || (c.removed.size() == 1 && c.removed[0] == "  },"));
    const std::string added = [&] {
        std::string s;
        for (const auto& l : c.added) s += l + "\n";
        return s;
    }();
    EXPECT_NE(added.find("\"name\": \"Sun (1)\""), std::string::npos) << added;
    // Floats spelled as short as they read back: 1.1, not 1.100000023841858.
    EXPECT_NE(added.find("\"intensity\": 1.1\n"), std::string::npos) << added;
}

// The patcher on its own: what the writer changed is written in the file's style, the rest kept.
TEST(StableSceneText, KeepsSpellingAndStyleAroundAChange) {
    const std::string original = "{\n \"a\": [0, -30, 0],\n \"b\": 1e-3,\n \"c\": {\"x\": 1}\n}\n";
    const std::string loaded = R"({"a": [0.0, 330.0, 0.0], "b": 0.001, "c": {"x": 1}})";
    const std::string edited =
        R"({"a": [0.0, 330.0, 0.0], "b": 0.001, "c": {"x": 2, "y": [1, 2]}, "d": true})";
    EXPECT_EQ(eng::stable_scene_text(original, loaded, loaded), original);
    EXPECT_EQ(eng::stable_scene_text(original, loaded, edited),
              "{\n \"a\": [0, -30, 0],\n \"b\": 1e-3,\n \"c\": {\"x\": 2, \"y\": [1, 2]},\n "
              "\"d\": true\n}\n");
    // Text that is not what the scene came from is not used.
    EXPECT_EQ(eng::stable_scene_text("{broken", loaded, edited), edited);
}

}  // namespace
