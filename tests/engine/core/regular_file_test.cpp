/*
 * Drives eng::read_regular_file and eng::size_words with real paths in a temporary folder. One
 * test places each hostile form at the same path and checks the result, the output buffer and the
 * error text; another tries contents at and just over the byte cap; the last pins the size wording
 * that the too-large errors are built from.
 */
#include "engine/core/regular_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/kit/files.h"
#include "tests/kit/hostile_files.h"
#include "tests/kit/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kit::Hostile;

struct FormCase {
    Hostile kind;
    eng::FileRead want;
    const char* error;  // a part of the error
};

// Whatever stands at the path, the read returns at once with what it is; none is waited on or
// read past the cap.
TEST(RegularFile, EveryHostileFormIsRefusedAtOnceWithWhatItIs) {
    kit::TempDir dir;
    const FormCase cases[] = {
        {Hostile::Empty, eng::FileRead::Done, ""},
        {Hostile::Huge, eng::FileRead::TooLarge, "larger than 64 KB"},
        {Hostile::DevZero, eng::FileRead::NotRegular, "a device, not a regular file"},
        {Hostile::DevUrandom, eng::FileRead::NotRegular, "a device, not a regular file"},
        {Hostile::Fifo, eng::FileRead::NotRegular, "a named pipe, not a regular file"},
        {Hostile::Folder, eng::FileRead::NotRegular, "a folder, not a regular file"},
        {Hostile::Unreadable, eng::FileRead::Unreadable, "cannot be read: "},
    };
    for (const FormCase& c : cases) {
        const fs::path file = dir.path() / "f.json";
        kit::place_hostile(c.kind, file);
        SCOPED_TRACE(kit::fingerprint(file));
        // Filled beforehand so the emptiness check below shows that the call clears old contents,
        // even when it refuses the file.
        std::string bytes = "stale";
        std::string error;
        EXPECT_EQ(eng::read_regular_file(file, 64 * 1024, bytes, error), c.want);
        EXPECT_TRUE(bytes.empty());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find(file.string()), std::string::npos) << "callers name the file";
    }
}

TEST(RegularFile, ReadsUpToItsCapByteForByteAndNoFurther) {
    kit::TempDir dir;
    std::string big(200 * 1024 + 17, '\0');  // several of the reader's chunks, and a bit
    // The pattern repeats every 251 bytes, a prime, so it never lines up with power-of-two chunks:
    // byte 4096 is not byte 0, and a chunk repeated or swapped would show.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    struct Case {
        std::string content;
        std::uint64_t cap;
        eng::FileRead want;
    };
    // The cap is inclusive: one byte fits a cap of 1, two do not. The explicit length 6 keeps the
    // bytes after the embedded NUL.
    const Case cases[] = {
        {"x", 1, eng::FileRead::Done},
        {"xy", 1, eng::FileRead::TooLarge},
        {std::string("a\0b\r\n\xff", 6), 6, eng::FileRead::Done},
        {big, big.size(), eng::FileRead::Done},
        {big, big.size() - 1, eng::FileRead::TooLarge},
    };
    for (const Case& c : cases) {
        const fs::path file = dir.write("f.bin", c.content);
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_EQ(eng::read_regular_file(file, c.cap, bytes, error), c.want) << error;
        if (c.want == eng::FileRead::Done)
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content);
        else
            EXPECT_EQ(error, "larger than " + eng::size_words(c.cap));
    }
    std::string text, error;
    // The parent folder is absent as well, and that still counts as Missing.
    EXPECT_EQ(eng::read_regular_file(dir.path() / "none" / "f", 10, text, error),
              eng::FileRead::Missing);
    EXPECT_EQ(error, "no such file");
}

TEST(RegularFile, SizesAreSaidInTheirLargestWholeUnit) {
    EXPECT_EQ(eng::size_words(512 * 1024), "512 KB");
    EXPECT_EQ(eng::size_words(64u << 20), "64 MB");
    EXPECT_EQ(eng::size_words(1000), "1000 bytes");
    // 1536 is one and a half KB, so it stays in bytes instead of being rounded.
    EXPECT_EQ(eng::size_words(1536), "1536 bytes");
}

}  // namespace
