/*
 * Writes real files into a temporary folder and reads them back through read_asset_file, as text
 * and as bytes. Contents must match exactly, and a failed read must say which kind of failure it
 * was. The folder is created before each test and removed after it.
 */
#include "engine/core/asset_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class AssetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("mg-asset-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // the path is returned. Binary mode leaves \r\n alone.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }
    fs::path dir_;
};

TEST_F(AssetFileTest, ReadsWholeFilesOfEverySizeByteForByte) {
    std::string big(200 * 1024 + 17, '\0');  // several of the reader's chunks, and a bit
    // The pattern repeats every 251 bytes, which does not line up with power-of-two chunks, so a
    // lost or repeated chunk would show.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    // The explicit length of 6 keeps the zero byte and what follows it.
    const std::string cases[] = {"", "x", std::string("a\0b\r\n\xff", 6), big};
    for (const std::string& content : cases) {
        const fs::path file = write("f.bin", content);
        std::string text;
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_EQ(eng::read_asset_file(file, text, error), eng::AssetRead::Done) << error;
        EXPECT_EQ(text, content);
        ASSERT_EQ(eng::read_asset_file(file, bytes, error), eng::AssetRead::Done) << error;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
    }
}

TEST_F(AssetFileTest, SaysWhyAFileCannotBeRead) {
    const fs::path locked = write("locked.txt", "secret");
    fs::permissions(locked, fs::perms::none);
    const bool root = ::geteuid() == 0;  // root reads it anyway
    struct Case {
        fs::path file;
        std::uint64_t limit;
        eng::AssetRead want;
    };
    // The limit is inclusive: ten bytes pass with a limit of 10 and are too large for 9. A folder
    // is reported as missing.
    const Case cases[] = {
        {dir_ / "missing.mesh", eng::kMaxAssetBytes, eng::AssetRead::Missing},
        {dir_ / "no_folder" / "x.mesh", eng::kMaxAssetBytes, eng::AssetRead::Missing},
        {dir_, eng::kMaxAssetBytes, eng::AssetRead::Missing},  // a folder
        {write("ten.txt", "0123456789"), 9, eng::AssetRead::TooLarge},
        {write("ten2.txt", "0123456789"), 10, eng::AssetRead::Done},
        {locked, eng::kMaxAssetBytes, root ? eng::AssetRead::Done : eng::AssetRead::Unreadable},
    };
    for (const Case& c : cases) {
        // Old content that must be gone after a failure, so a caller cannot mistake it for the
        // file's.
        std::string bytes = "stale";
        std::string error;
        EXPECT_EQ(eng::read_asset_file(c.file, bytes, error, c.limit), c.want) << c.file;
        if (c.want == eng::AssetRead::Done) {
            EXPECT_TRUE(error.empty()) << error;
        } else {
            EXPECT_TRUE(bytes.empty()) << c.file;
            EXPECT_FALSE(error.empty()) << c.file;
        }
    }
}

}  // namespace
