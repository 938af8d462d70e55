/*
 * Tests how a TextSettingsFile turns a JSON file of named texts into overrides, and what it logs
 * when the file is unusable. The tests share one path, links.json in a temporary directory: they
 * put a file, a hostile form or nothing there, call read with a log, then check find or values
 * against the log's lines. One fixture holds the directory, log and reader, and a class derived
 * from it runs the same steps over a table of broken files. A fault in the whole file drops every
 * entry, while a fault in one entry drops only that entry.
 */
#include "engine/settings/text_settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/core/hostile_json.h"
#include "tests/kit/files.h"
#include "tests/kit/hostile_files.h"
#include "tests/kit/param_name.h"
#include "tests/kit/temp_dir.h"

namespace {

// GoogleTest builds a new fixture for each test, so the exact warning and line counts below start
// from zero.
class TextSettingsFileTest : public ::testing::Test {
protected:
    TextSettingsFileTest() { log.set_echo(false); }
    // Returns the path because the expected warnings are built from it.
    std::filesystem::path write(const std::string& text) {
        auto file = dir.path() / "links.json";
        kit::write_text(file, text);
        return file;
    }
    kit::TempDir dir;
    eng::Log log;
    // The argument is the "format" a file must declare: a broken case below expects
    // "minigolf-settings" to be refused.
    eng::TextSettingsFile file{"minigolf-links"};
};

TEST_F(TextSettingsFileTest, ReadsEveryTextValue) {
    file.read(write(R"({"format": "minigolf-links", "version": 1,
                        "values": {"Facebook": "https://f.example/a", "Youtube": "https://y.example/b"}})"),
              log);
    // An assertion rather than an expectation, so that a null result ends the test before the next
    // line dereferences it.
    ASSERT_NE(file.find("Facebook"), nullptr);
    EXPECT_EQ(*file.find("Facebook"), "https://f.example/a");
    EXPECT_EQ(*file.find("Youtube"), "https://y.example/b");
    EXPECT_EQ(file.find("Twitter"), nullptr);
    EXPECT_EQ(log.warning_count(), 0u);
}

// Read on every tap of a link: whatever stands at the file's place is said once a read, never
// waited on, and the built-in addresses serve.
TEST_F(TextSettingsFileTest, EveryHostileFormIsOneWarningAndNoOverride) {
    const std::pair<kit::Hostile, const char*> cases[] = {
        {kit::Hostile::Empty, "not valid JSON"},
        {kit::Hostile::Huge, "larger than 256 KB"},
        {kit::Hostile::DevZero, "a device, not a regular file"},
        {kit::Hostile::DevUrandom, "a device, not a regular file"},
        {kit::Hostile::Fifo, "a named pipe, not a regular file"},
        {kit::Hostile::Folder, "a folder, not a regular file"},
        {kit::Hostile::Unreadable, "cannot be read: "},
    };
    for (const auto& [form, what] : cases) {
        SCOPED_TRACE(what);
        // A log for each form keeps the expected count at one; the fixture's log would already
        // hold two warnings on the second pass.
        eng::Log quiet;
        quiet.set_echo(false);
        const auto path = dir.path() / "links.json";
        kit::place_hostile(form, path);
        file.read(path, quiet);
        EXPECT_TRUE(file.values().empty());
        // A failure here leaves the whole test, so the remaining forms are not tried.
        ASSERT_EQ(quiet.warning_count(), 1u);
        EXPECT_NE(quiet.lines().back().find(path.string() + ": " + what), std::string::npos)
            << quiet.lines().back();
    }
}

TEST_F(TextSettingsFileTest, AMissingFileOverridesNothingAndSaysNothing) {
    file.read(dir.path() / "links.json", log);
    EXPECT_TRUE(file.values().empty());
    // Checks the lines, not the warning count, so a message of any kind fails.
    EXPECT_TRUE(log.lines().empty());
}

struct BrokenCase {
    std::string text;
    const char* problem;  // what the warning says after the file name
};

std::string case_name(const BrokenCase& c) {
    return c.problem;
}
// GoogleTest calls this to show a parameter; without it a failure would dump the struct's raw
// bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << case_name(c);
}

class BrokenTextSettingsFile : public TextSettingsFileTest,
                               public ::testing::WithParamInterface<BrokenCase> {};

// A file that cannot be used at all gives one warning naming it and what is wrong, and no
// overrides, including from a valid entry it may hold.
TEST_P(BrokenTextSettingsFile, IsReportedAndOverridesNothing) {
    auto path = write(GetParam().text);
    file.read(path, log);
    EXPECT_TRUE(file.values().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    std::string expected = "warning: " + path.string() + ": " + GetParam().problem;
    // Compares only the start of the line, so a row may stop early: "not valid JSON" for the empty
    // text accepts whatever detail follows.
    EXPECT_EQ(log.lines()[0].substr(0, expected.size()), expected) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("using the built-in values"), std::string::npos);
    // The last row's file holds the bytes 0xff, 0xfe and 0x1b, and the warning must show them
    // escaped. The path is part of the line, so it has to be printable ASCII too.
    for (unsigned char c : log.lines()[0])
        EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "a raw byte " << int(c) << " in " << log.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenTextSettingsFile,
    ::testing::Values(
        BrokenCase{
            "{\"format\": \"minigolf-links\",\n \"version\": 1,\n \"values\": {\"A\": \"x\",}}",
            "not valid JSON: parse error at line 3, column 22: syntax error"},
        BrokenCase{"", "not valid JSON"},
        BrokenCase{"[1, 2]", "the top level is array, expected an object"},
        BrokenCase{R"({"version": 1, "values": {"A": "x"}})",
                   "\"format\" is missing, expected \"minigolf-links\""},
        BrokenCase{R"({"format": "minigolf-settings", "version": 1})",
                   "\"format\" is \"minigolf-settings\", expected \"minigolf-links\""},
        BrokenCase{R"({"format": "minigolf-links", "version": 2, "values": {"A": "x"}})",
                   "\"version\" is 2, this game reads version 1"},
        BrokenCase{R"({"format": "minigolf-links", "version": 1, "values": ["A"]})",
                   "\"values\" is array, expected an object"},
        BrokenCase{R"({"format": "minigolf-links", "version": 1, "values": {"A": 1e400}})",
                   "not valid JSON: number overflow parsing '1e400'"},
        BrokenCase{R"({"format": "minigolf-links", "version": -1e400})",
                   "not valid JSON: number overflow parsing '-1e400'"},
        BrokenCase{R"({"format": "minigolf-links", "version": 1, "values": )" +
                       mg_test::nested_arrays(mg_test::kHostileDepth) + "}",
                   "not valid JSON: arrays and objects nested deeper than 1000 levels"},
        BrokenCase{R"({"format": "minigolf-links", "version": "1"})",
                   "\"version\" is \"1\", this game reads version 1"},
        BrokenCase{"{\"\xff\xfe\x1b[2J",
                   "not valid JSON: parse error at line 1, column 3: syntax "
                   "error while parsing object key - invalid string: "
                   "ill-formed UTF-8 byte; last read: '\"\\xff'"}),
    kit::named_by<BrokenCase>(&case_name));

TEST_F(TextSettingsFileTest, AnEntryThatIsNotTextIsSkippedAndTheOthersApply) {
    auto path = write(
        R"({"format": "minigolf-links", "version": 1, "values": {"A": 7, "B": "https://b.example"}})");
    file.read(path, log);
    EXPECT_EQ(file.find("A"), nullptr);
    ASSERT_NE(file.find("B"), nullptr);
    EXPECT_EQ(*file.find("B"), "https://b.example");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "warning: " + path.string() +
                                  ": \"A\" is 7, expected text; using its built-in value");
}

TEST_F(TextSettingsFileTest, ReadingAgainForgetsWhatTheLastFileSaid) {
    auto path = write(R"({"format": "minigolf-links", "version": 1, "values": {"A": "x"}})");
    file.read(path, log);
    kit::write_text(path, R"({"format": "minigolf-links", "version": 1, "values": {"B": "y"}})");
    // The same reader reads the same path again, so A can only disappear if read replaces the
    // earlier values instead of merging into them.
    file.read(path, log);
    EXPECT_EQ(file.find("A"), nullptr);
    EXPECT_NE(file.find("B"), nullptr);
}

}  // namespace
