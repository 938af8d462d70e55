/*
 * Exercises eng::SettingsStore through real files in temporary directories: set values, save, then
 * open a second store on the same path and compare what it reads back. The fixture pairs each
 * store with its own silent log, because warnings and errors are part of the behaviour checked,
 * down to their count and wording. Tables of cases cover damaged files, files that cannot be read,
 * bad entries inside a good file, and failing saves. Tests choose another location by changing the
 * fixture's file path before opening a store. The last test needs no file: it checks how the data
 * directory follows from environment variables, which it puts back afterwards.
 */
#include "engine/settings/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/core/hostile_json.h"
#include "tests/kit/files.h"
#include "tests/kit/hostile_files.h"
#include "tests/kit/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kit::names_in;
using kit::read_text;
using kit::write_text;

// A store with its own quiet log, as the game would have after starting.
struct Opened {
    // Echo goes off before open(), since opening a damaged file already logs.
    explicit Opened(const fs::path& file) {
        log.set_echo(false);
        store.open(file);
    }
    // Declared before the store, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the log outlives the store.
    eng::Log log;
    eng::SettingsStore store{log};
};

// googletest builds a new fixture for each test, so each one starts with its own directory and no
// settings file unless it writes one.
class SettingsStoreTest : public testing::Test {
protected:
    // Each call builds a new store that reads file_ from disk, so it sees only what an earlier
    // store saved. It uses the value file_ has at that moment, which lets a test redirect it
    // first.
    std::unique_ptr<Opened> open_store() { return std::make_unique<Opened>(file_); }

    // The log lines of `log` that contain `text`.
    static std::vector<std::string> lines_with(const eng::Log& log, const std::string& text) {
        // Matching is by plain substring. Callers pass a key with its quotes, so that a short key
        // such as "text" does not match ordinary words of a message.
        std::vector<std::string> found;
        for (const std::string& line : log.lines()) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    // Must stay above file_, whose initializer calls dir_.path().
    kit::TempDir dir_;
    fs::path file_ = dir_.path() / eng::SettingsStore::kFileName;
};

TEST_F(SettingsStoreTest, MissingFileIsAFreshInstallation) {
    auto s = open_store();
    // A missing file is the normal first start, so it earns no warning.
    EXPECT_TRUE(s->log.lines().empty());
    EXPECT_FALSE(s->store.has_key("volume"));
    EXPECT_EQ(s->store.get_int("volume", 7), 7);
    // Without a default argument an absent float reads as 0.
    EXPECT_EQ(s->store.get_float("volume"), 0.0f);
    EXPECT_EQ(s->store.get_float("volume", 2.5f), 2.5f);
}

// The inner block destroys the first store before the second opens, so the values checked
// afterwards can only have come through the file.
TEST_F(SettingsStoreTest, SavedValuesSurviveReopeningInASortedFile) {
    {
        auto s = open_store();
        s->store.set_int("zeta", -5);
        s->store.set_float("music", 0.75f);
        s->store.set_int("alpha", 123456);
        s->store.set_int("alpha", 42);  // Only the last write counts.
        s->store.set_float("beta", -1.5f);
        EXPECT_EQ(s->store.get_int("alpha", 0), 42);  // Visible before saving.
        ASSERT_TRUE(s->store.save());
        EXPECT_TRUE(s->log.lines().empty());
    }
    auto s = open_store();
    EXPECT_TRUE(s->log.lines().empty());
    EXPECT_EQ(s->store.get_int("alpha", 0), 42);
    EXPECT_EQ(s->store.get_int("zeta", 0), -5);
    EXPECT_EQ(s->store.get_float("music"), 0.75f);
    EXPECT_EQ(s->store.get_float("beta"), -1.5f);

    const std::string text = read_text(file_);
    EXPECT_NE(text.find("\"format\": \"minigolf-settings\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
    // Order is compared between keys of one type: alpha and zeta are ints, beta and music are
    // floats. The keys were set in another order, so the file's order does not come from the
    // writes.
    EXPECT_LT(text.find("\"alpha\""), text.find("\"zeta\"")) << text;
    EXPECT_LT(text.find("\"beta\""), text.find("\"music\"")) << text;
    // No temporary file is left next to it.
    EXPECT_EQ(names_in(dir_.path()), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, AKeyHoldsOneTypeAndTheOtherReadsAsDefault) {
    {
        auto s = open_store();
        s->store.set_int("shots", 3);
        s->store.set_float("speed", 1.5f);
        // Reading with the wrong type neither converts nor fails: the int 3 under "shots" gives
        // the caller's 9.0f, not 3.0f.
        EXPECT_EQ(s->store.get_float("shots", 9.0f), 9.0f);
        EXPECT_EQ(s->store.get_int("speed", 4), 4);

        // Each key changes type twice, so the last write must also remove the entry of the other
        // type. A key left in both sections would cause a warning on reopening, which the empty
        // log below rules out.
        s->store.set_int("became_int", 1);
        s->store.set_float("became_int", 0.5f);
        s->store.set_int("became_int", 2);
        s->store.set_float("became_float", 0.5f);
        s->store.set_int("became_float", 2);
        s->store.set_float("became_float", 0.25f);
        ASSERT_TRUE(s->store.save());
    }
    auto s = open_store();
    EXPECT_TRUE(s->log.lines().empty());
    EXPECT_EQ(s->store.get_int("shots", 0), 3);
    EXPECT_EQ(s->store.get_float("shots", 9.0f), 9.0f);
    EXPECT_EQ(s->store.get_int("became_int", 0), 2);
    EXPECT_EQ(s->store.get_float("became_int", -1.0f), -1.0f);
    EXPECT_EQ(s->store.get_float("became_float", 0.0f), 0.25f);
    EXPECT_EQ(s->store.get_int("became_float", -1), -1);
}

TEST_F(SettingsStoreTest, FloatsRoundTripBitForBit) {
    // Values that a short decimal form or a careless conversion would change: both zeros, the
    // neighbour of 1, subnormals such as 1e-40f, and the ends of the range. 16777217 is 2^24 + 1,
    // which a float cannot hold, so the stored case is already 16777216.
    const float cases[] = {
        0.1f,        1.0f / 3.0f, -0.0f,
        0.0f,        3.14159265f, std::nextafter(1.0f, 2.0f),
        16777217.0f, FLT_MIN,     std::numeric_limits<float>::denorm_min(),
        FLT_MAX,     -FLT_MAX,    1e-40f,
        123456.789f,
    };
    {
        auto s = open_store();
        for (size_t i = 0; i < std::size(cases); ++i) {
            s->store.set_float(std::string("f").append(std::to_string(i)), cases[i]);
        }
        ASSERT_TRUE(s->store.save());
    }
    auto s = open_store();
    EXPECT_TRUE(s->log.lines().empty());
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The default 42 is none of the cases, so a key that was lost cannot pass for a value that
        // came back.
        const float back = s->store.get_float(std::string("f").append(std::to_string(i)), 42.0f);
        // Bits are compared because == calls 0.0f and -0.0f equal and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(cases[i]))
            << std::hexfloat << cases[i] << " came back as " << back;
    }
}

TEST_F(SettingsStoreTest, IntLimitsRoundTrip) {
    {
        auto s = open_store();
        // Both ends of int must pass the range check on reading;
        // BadEntriesAreSkippedAndTheRestIsKept covers the values one step beyond.
        s->store.set_int("lo", std::numeric_limits<int>::min());
        s->store.set_int("hi", std::numeric_limits<int>::max());
        ASSERT_TRUE(s->store.save());
    }
    auto s = open_store();
    EXPECT_TRUE(s->log.lines().empty());
    EXPECT_EQ(s->store.get_int("lo", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(s->store.get_int("hi", 0), std::numeric_limits<int>::max());
}

// The game saves after every int write, so an unchanged store must not touch the disk. Deleting
// the file behind the store's back shows whether save() wrote it again.
TEST_F(SettingsStoreTest, SaveWritesOnlyWhenSomethingChanged) {
    auto s = open_store();
    // Saving a store that never changed succeeds without creating the file.
    ASSERT_TRUE(s->store.save());
    EXPECT_FALSE(fs::exists(file_));

    s->store.set_int("hole", 1);
    s->store.set_float("-0", 0.0f);
    ASSERT_TRUE(s->store.save());
    // From here on the file exists only if a save writes it again.
    ASSERT_TRUE(fs::remove(file_));

    ASSERT_TRUE(s->store.save());
    EXPECT_FALSE(fs::exists(file_));
    // Setting a key to the value it already holds does not count as a change, so the next save
    // still writes nothing.
    s->store.set_int("hole", 1);
    ASSERT_TRUE(s->store.save());
    EXPECT_FALSE(fs::exists(file_));

    // A change of sign is a change even though -0 == 0.
    s->store.set_float("-0", -0.0f);
    ASSERT_TRUE(s->store.save());
    EXPECT_TRUE(fs::exists(file_));
    // The default 1.0f has no sign bit, so a missing key would fail here too.
    EXPECT_TRUE(std::signbit(open_store()->store.get_float("-0", 1.0f)));
}

TEST_F(SettingsStoreTest, CreatesMissingDirectoriesOnSave) {
    // Neither "a" nor "b" exists yet. Opening must accept that silently, and the directories are
    // made only by save().
    file_ = dir_.path() / "a" / "b" / eng::SettingsStore::kFileName;
    {
        auto s = open_store();
        EXPECT_TRUE(s->log.lines().empty());
        s->store.set_int("x", 5);
        ASSERT_TRUE(s->store.save());
    }
    EXPECT_EQ(open_store()->store.get_int("x", 0), 5);
}

struct SaveFailureCase {
    const char* name;
    // Also selects how the path is blocked: false puts a regular file where the directory should
    // be, true makes a directory that cannot be written.
    bool needs_non_root;
};

// Each row walks one store through a whole cycle: a failure that is logged, repeated failures that
// are not, a save that works, and, for the regular file, a new failure that is logged again.
TEST_F(SettingsStoreTest, FailedSaveLogsAnErrorKeepsValuesAndRetries) {
    const SaveFailureCase cases[] = {
        {"parent is a regular file", false},
        {"directory without write permission", true},
    };
    for (const SaveFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Root may write whatever the mode bits say, so the save would succeed. Only this row is
        // passed over; GTEST_SKIP would leave the whole test.
        if (c.needs_non_root && geteuid() == 0) {
            std::cout << "skipping case '" << c.name << "': permissions do not stop root\n";
            continue;
        }
        const fs::path blocker = dir_.path() / (std::string("blocker-") + c.name);
        std::string os_error;
        // A path that runs through a regular file fails with ENOTDIR. A directory with read and
        // execute but no write permission can be searched, but creating a file in it fails with
        // EACCES.
        if (!c.needs_non_root) {
            write_text(blocker, "not a directory");
            os_error = std::strerror(ENOTDIR);
        } else {
            fs::create_directory(blocker);
            fs::permissions(blocker, fs::perms::owner_read | fs::perms::owner_exec);
            os_error = std::strerror(EACCES);
        }
        file_ = blocker / eng::SettingsStore::kFileName;

        auto s = open_store();
        s->store.set_int("best", 17);
        EXPECT_FALSE(s->store.save());
        // ASSERT rather than EXPECT, because back() on an empty list of lines would be undefined.
        ASSERT_EQ(s->log.error_count(), 1u);
        const std::string& line = s->log.lines().back();
        EXPECT_NE(line.find(blocker.string()), std::string::npos) << line;
        // The message must carry the system's reason as well as the path, so a player's log shows
        // why the save failed.
        EXPECT_NE(line.find(os_error), std::string::npos) << line;
        // The game saves after every change: more failures of the same run are not repeated.
        s->store.set_int("best", 18);
        EXPECT_FALSE(s->store.save());
        EXPECT_FALSE(s->store.save());
        EXPECT_EQ(s->log.error_count(), 1u);
        // A failed save must not roll back or drop what is held in memory; 18 was set after the
        // first failure.
        EXPECT_EQ(s->store.get_int("best", 0), 18);

        // Once the directory is usable the same store saves what it holds.
        fs::permissions(blocker, fs::perms::owner_all, fs::perm_options::add);
        // With the regular file gone nothing stands at this path, and the save creates the
        // directory itself.
        if (!c.needs_non_root) {
            fs::remove(blocker);
        }
        // No value was set since the last failure, so a failed save must leave the store marked as
        // changed; otherwise this call would return true without writing 18.
        EXPECT_TRUE(s->store.save());
        EXPECT_EQ(open_store()->store.get_int("best", 0), 18);

        // A failure after a save that worked is news again.
        if (!c.needs_non_root) {
            // The successful save left a directory with a settings file here, so it is removed
            // whole before a regular file can take its place.
            fs::remove_all(blocker);
            write_text(blocker, "not a directory");
            s->store.set_int("best", 19);
            EXPECT_FALSE(s->store.save());
            // The count goes from 1 to 2 because the successful save in between ended the earlier
            // run of failures.
            EXPECT_EQ(s->log.error_count(), 2u);
        }
    }
}

// With no path there is nowhere to write: save() reports failure, but the value stays readable in
// memory.
TEST(SettingsStoreStandaloneTest, SaveBeforeOpenFailsWithAnError) {
    eng::Log log;
    log.set_echo(false);
    eng::SettingsStore store(log);
    store.set_int("x", 1);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(log.error_count(), 1u);
    EXPECT_EQ(store.get_int("x", 0), 1);
}

// JSON has no number for NaN or infinity, and the bytes of the last key are not valid UTF-8, so
// none of these could be written. Each is refused when set, with one warning, rather than when
// saved.
TEST_F(SettingsStoreTest, RefusedWritesKeepTheOldValue) {
    auto s = open_store();
    s->store.set_float("volume", 0.5f);
    s->store.set_float("volume", std::numeric_limits<float>::quiet_NaN());
    s->store.set_float("volume", std::numeric_limits<float>::infinity());
    s->store.set_int("\xff\xfe", 1);
    EXPECT_EQ(s->log.warning_count(), 3u);
    EXPECT_EQ(lines_with(s->log, "\"volume\"").size(), 2u);
    EXPECT_EQ(s->store.get_float("volume"), 0.5f);
    EXPECT_FALSE(s->store.has_key("\xff\xfe"));
    // Nothing refused may block saving the rest.
    ASSERT_TRUE(s->store.save());
    EXPECT_EQ(open_store()->store.get_float("volume"), 0.5f);
}

struct CorruptCase {
    const char* name;
    // A std::string and not a C string, because a row may contain a zero byte; that row passes its
    // length explicitly.
    std::string content;
    // Part of the warning that says what is wrong.
    const char* problem;
};

// The two header members without braces, so a row can add sections after them or wrap the object
// in something else.
const std::string kHeader = R"("format": "minigolf-settings", "version": 1)";

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideAndDefaultsAreUsed) {
    const CorruptCase cases[] = {
        {"garbage bytes", std::string("\x00\xff\xfe\x01golf\n", 9), "not valid JSON"},
        {"empty file", "", "empty"},
        {"truncated JSON", "{" + kHeader + R"(, "ints": {"best": 3, "ho)", "line 1, column"},
        {"wrong format name", R"({"format": "golf-scores", "version": 1, "ints": {"best": 3}})",
         "\"golf-scores\""},
        {"wrong version", R"({"format": "minigolf-settings", "version": 2, "ints": {"best": 3}})",
         "\"version\" is 2"},
        {"top level array", "[{" + kHeader + R"(, "ints": {"best": 3}}])", "array"},
        {"ints is not an object", "{" + kHeader + R"(, "ints": [3]})", "\"ints\" is array"},
        {"no format", R"({"version": 1, "ints": {"best": 3}})", "no \"format\""},
        {"number too large for a double", "{" + kHeader + R"(, "floats": {"far": 1e400}})",
         "1e400"},
        {"number too large a negative for a double",
         "{" + kHeader + R"(, "ints": {"best": -1e400}})", "number overflow parsing '-1e400'"},
        {"deep nesting",
         "{" + kHeader + R"(, "ints": {"best": )" + mg_test::nested_arrays(mg_test::kHostileDepth) +
             "}}",
         "nested deeper than 1000 levels"},
        {"raw bytes in the quoted text", "{\"\xff\x1b[2J", "last read: '\"\\xff'"},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each row, so the moved file is always numbered 1 and no row sees the
        // files of another.
        const kit::TempDir dir;
        file_ = dir.path() / eng::SettingsStore::kFileName;
        write_text(file_, c.content);

        {
            auto s = open_store();
            EXPECT_EQ(s->log.error_count(), 0u);
            ASSERT_EQ(s->log.warning_count(), 1u);
            const std::string& warning = s->log.lines().back();
            const fs::path moved = file_.string() + ".corrupt-1";
            EXPECT_NE(warning.find(file_.string()), std::string::npos) << warning;
            EXPECT_NE(warning.find(moved.string()), std::string::npos) << warning;
            EXPECT_NE(warning.find(c.problem), std::string::npos) << warning;
            // The warning quotes text from the file, and some rows hold control or non-ASCII
            // bytes. Only printable ASCII, 0x20 to 0x7e, may reach the log, so a file cannot send
            // escape sequences to a terminal.
            for (unsigned char ch : warning)
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7f)
                    << "a raw byte " << int(ch) << " in " << warning;

            EXPECT_FALSE(fs::exists(file_));
            // The damaged content must survive byte for byte under the new name, so nothing is
            // lost by starting afresh.
            EXPECT_EQ(read_text(moved), c.content);
            EXPECT_FALSE(s->store.has_key("best"));
            EXPECT_EQ(s->store.get_int("best", -1), -1);

            // After the move the store works as on a first start: it can save to the original
            // name, and the next opening finds a good file and logs nothing.
            s->store.set_int("best", 5);
            ASSERT_TRUE(s->store.save());
        }
        auto s = open_store();
        EXPECT_TRUE(s->log.lines().empty());
        EXPECT_EQ(s->store.get_int("best", -1), 5);
    }
}

// A file that cannot be read may be whole (permissions, a failing disk) and one that is no file
// was put there by someone: neither is damaged, so neither is moved aside or saved over. The game
// plays on defaults and says so; only a file read whole and found wanting (empty, too large) is
// moved aside.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsLeftInPlaceAndNeverSavedOver) {
    for (const kit::HostileForm& form : kit::hostile_forms()) {
        SCOPED_TRACE(form.name);
        const kit::TempDir dir;
        file_ = dir.path() / eng::SettingsStore::kFileName;
        kit::place_hostile(form.kind, file_);
        // Taken before the store opens, so a change made by either opening or saving would show.
        const std::string before = kit::fingerprint(file_);
        // These two forms take the other branch: they are moved aside, which frees the name, so
        // saving works again.
        const bool damaged = form.kind == kit::Hostile::Empty || form.kind == kit::Hostile::Huge;

        auto s = open_store();
        ASSERT_EQ(s->log.warning_count(), 1u);
        // A copy, because the failing saves below add lines to the log.
        const std::string warning = s->log.lines().back();
        EXPECT_NE(warning.find(file_.string()), std::string::npos) << warning;
        EXPECT_EQ(s->store.get_int("Levels_Played", 0), 0);
        // Gives save() something to write; an unchanged store would return true without trying.
        s->store.set_int("Levels_Played", 9);
        if (damaged) {
            EXPECT_NE(warning.find("moved it to"), std::string::npos) << warning;
            EXPECT_TRUE(s->store.save());
            continue;
        }
        EXPECT_NE(warning.find("left as it is, the game runs on defaults"), std::string::npos)
            << warning;
        EXPECT_FALSE(s->store.save());
        EXPECT_FALSE(s->store.save());
        EXPECT_EQ(s->log.error_count(), 1u) << "said once";
        EXPECT_EQ(kit::fingerprint(file_), before);
        // A refused save must leave neither a temporary file nor a moved copy behind.
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"settings.json"});
    }
}

// The save's temporary name is known (it carries the pid): a pipe or a link put there neither
// holds the save nor is written through.
TEST_F(SettingsStoreTest, WhatStandsAtTheTemporaryNameIsReplacedNotWrittenThrough) {
    for (kit::Hostile form : {kit::Hostile::Fifo, kit::Hostile::DevZero}) {
        // Has to match the name the store builds for its temporary file. Test and store run in one
        // process, so getpid() gives the same number to both.
        const fs::path temp = file_.string() + ".tmp-" + std::to_string(::getpid());
        auto s = open_store();
        kit::place_hostile(form, temp);
        // Adding 1 keeps the value away from the default 0 should the enumerator be 0.
        s->store.set_int("Credits", int(form) + 1);
        ASSERT_TRUE(s->store.save());
        // symlink_status looks at the link itself. A plain exists(temp) would follow it and miss a
        // link whose target is gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
        EXPECT_EQ(open_store()->store.get_int("Credits", 0), int(form) + 1);
    }
}

// With .corrupt-1 taken the next free number is used, so the evidence of earlier damage is kept.
TEST_F(SettingsStoreTest, MovedAsideFileDoesNotReplaceAnEarlierOne) {
    const fs::path first = file_.string() + ".corrupt-1";
    write_text(first, "older damage");
    write_text(file_, "newer damage");

    auto s = open_store();
    EXPECT_EQ(s->log.warning_count(), 1u);
    EXPECT_EQ(read_text(first), "older damage");
    EXPECT_EQ(read_text(file_.string() + ".corrupt-2"), "newer damage");
}

struct BadEntry {
    const char* section;
    const char* key;
    const char* json;
};

TEST_F(SettingsStoreTest, BadEntriesAreSkippedAndTheRestIsKept) {
    // Each row breaks one rule. 2147483648 and -2147483649 lie one step outside int, and 1e39 fits
    // a double but exceeds the largest float, about 3.4e38. "both" is a valid float and is bad
    // only because the ints hold the same key.
    const BadEntry bad[] = {
        {"ints", "just_over", "2147483648"},
        {"ints", "just_under", "-2147483649"},
        {"ints", "huge", "18446744073709551615"},
        {"ints", "fraction", "1.5"},
        {"ints", "text", "\"3\""},
        {"ints", "flag", "true"},
        {"ints", "nothing", "null"},
        {"ints", "list", "[1]"},
        {"floats", "too_big_for_float", "1e39"},
        {"floats", "nan_written_as_null", "null"},
        {"floats", "word", "\"fast\""},
        {"floats", "table", "{}"},
        {"floats", "both", "0.5"},
    };
    // The good entries, to which the bad ones are appended. They include both int limits, and
    // "whole", a float written without a decimal point.
    std::string ints = R"("max": 2147483647, "min": -2147483648, "both": 4, "holes": 18)";
    std::string floats = R"("volume": 0.25, "whole": 3)";
    for (const BadEntry& e : bad) {
        // A reference, so the line below extends the chosen string itself; the row "fraction" adds
        // , "fraction": 1.5 to the ints.
        std::string& section = std::string(e.section) == "ints" ? ints : floats;
        section += std::string(", \"") + e.key + "\": " + e.json;
    }
    write_text(file_, "{" + kHeader + ", \"ints\": {" + ints + "}, \"floats\": {" + floats + "}}");

    auto s = open_store();
    EXPECT_EQ(s->log.error_count(), 0u);
    // Exactly one warning for each bad entry, and none for the good ones beside them.
    EXPECT_EQ(s->log.warning_count(), std::size(bad));
    for (const BadEntry& e : bad) {
        SCOPED_TRACE(e.key);
        const auto warnings = lines_with(s->log, std::string("\"") + e.key + "\"");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
        // "both" is still present through its int entry; the other rejected keys must be absent,
        // not stored as zero or clamped.
        if (std::string(e.key) != "both") {
            EXPECT_FALSE(s->store.has_key(e.key));
        }
    }
    EXPECT_EQ(s->store.get_int("max", 0), 2147483647);
    EXPECT_EQ(s->store.get_int("min", 0), -2147483648);
    EXPECT_EQ(s->store.get_int("holes", 0), 18);
    EXPECT_EQ(s->store.get_int("both", 0), 4);  // The int entry wins over the float one.
    EXPECT_EQ(s->store.get_float("volume"), 0.25f);
    EXPECT_EQ(s->store.get_float("whole"), 3.0f);
    // Bad entries alone do not make the file damaged, so it is not moved aside.
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
}

struct DataDirCase {
    const char* name;
    // nullopt means the variable is unset and "" means it is set but empty; the rows expect the
    // same result for both.
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    fs::path expected;
};

// XDG_DATA_HOME counts only when it is an absolute path. Otherwise the directory comes from HOME,
// and with no usable HOME it is relative to the working directory.
TEST(SettingsStoreDataDirTest, FollowsTheXdgRules) {
    const DataDirCase cases[] = {
        {"xdg set", "/xdg/data", "/home/ann", "/xdg/data/minigolf"},
        {"xdg empty", "", "/home/ann", "/home/ann/.local/share/minigolf"},
        {"xdg relative", "rel/data", "/home/ann", "/home/ann/.local/share/minigolf"},
        {"xdg unset", std::nullopt, "/home/ann", "/home/ann/.local/share/minigolf"},
        {"nothing set", std::nullopt, std::nullopt, "./minigolf-data"},
        {"home empty", std::nullopt, "", "./minigolf-data"},
    };
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = getenv(name);
        // Copies the text, because the pointer from getenv may stop being valid once setenv or
        // unsetenv changes the variable.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            setenv(name, v->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    // The environment belongs to the whole process, so both values are kept before the first row
    // changes them and restored after the last.
    const auto old_xdg = saved("XDG_DATA_HOME");
    const auto old_home = saved("HOME");
    for (const DataDirCase& c : cases) {
        SCOPED_TRACE(c.name);
        put("XDG_DATA_HOME", c.xdg_data_home);
        put("HOME", c.home);
        // EXPECT lets the loop go on after a mismatch, so the restoring lines below are still
        // reached.
        EXPECT_EQ(eng::SettingsStore::default_data_dir(), c.expected);
    }
    put("XDG_DATA_HOME", old_xdg);
    put("HOME", old_home);
}

}  // namespace
