/*
 * Turns pixel data into PNG bytes and back to check colour conversion, row order, refusal of bad
 * input and the wording of the errors. encode_png builds the images in memory, and pixel_from_top
 * hides the bottom-row-first storage so that expectations read from the top. The damage cases all
 * derive from one good file, so a refusal can be traced to a single change. Reading reports
 * failure by throwing ContentError, while saving returns false and fills a string.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>

#include "engine/scene/content_error.h"
#include "tests/kit/temp_dir.h"

namespace {

// A PNG written by libpng from rows given top row first, in one of libpng's simple formats.
std::vector<uint8_t> encode_png(int w, int h, png_uint_32 format, const std::vector<uint8_t>& px) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = format;
    png_alloc_size_t size = 0;
    // With a null buffer libpng just reports the size needed; the second call writes the bytes. A
    // row stride of 0 means rows packed without padding.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    // The second call sets size to the bytes it really wrote, so the vector is trimmed to match.
    out.resize(size);
    return out;
}

// The pixel at column x, row y counted from the top of the image.
std::vector<uint8_t> pixel_from_top(const eng::Texture& t, int x, int y) {
    // In a 2x2 texture the top-left pixel has index (2 - 1 - 0) * 2 + 0 = 2, so its four bytes
    // start at 8. x and y must lie inside the image.
    const size_t at = (static_cast<size_t>(t.height - 1 - y) * t.width + x) * 4;
    return {t.pixels.begin() + static_cast<long>(at), t.pixels.begin() + static_cast<long>(at + 4)};
}

TEST(Texture, EveryColourTypeBecomesRgbaStoredBottomRowFirst) {
    // 2x2 images; rows top first. Expected RGBA of the top-left and the bottom-right pixel.
    struct Case {
        const char* name;
        png_uint_32 format;
        std::vector<uint8_t> pixels;
        std::vector<uint8_t> top_left, bottom_right;
    };
    // Formats without alpha must come out with 255, and grey must fill the three colour channels.
    // The 9, 8, 7, 6 pixel also shows that a low alpha leaves the colours as they were.
    const Case cases[] = {
        {"rgba",
         PNG_FORMAT_RGBA,
         {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 8, 7, 6},
         {255, 0, 0, 255},
         {9, 8, 7, 6}},
        {"rgb",
         PNG_FORMAT_RGB,
         {10, 20, 30, 1, 2, 3, 4, 5, 6, 70, 80, 90},
         {10, 20, 30, 255},
         {70, 80, 90, 255}},
        {"grey", PNG_FORMAT_GRAY, {0, 50, 100, 200}, {0, 0, 0, 255}, {200, 200, 200, 255}},
        {"grey and alpha",
         PNG_FORMAT_GA,
         {40, 255, 0, 0, 0, 0, 90, 10},
         {40, 40, 40, 255},
         {90, 90, 90, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = eng::Texture::decode_png(encode_png(2, 2, c.format, c.pixels), "t.png");
        ASSERT_EQ(t.width, 2);
        ASSERT_EQ(t.height, 2);
        // 2 * 2 * 4 bytes. A mismatch ends the test here, since pixel_from_top would index past a
        // shorter buffer.
        ASSERT_EQ(t.pixels.size(), 16u);
        EXPECT_EQ(pixel_from_top(t, 0, 0), c.top_left);
        EXPECT_EQ(pixel_from_top(t, 1, 1), c.bottom_right);
    }
}

TEST(Texture, TruncatedCorruptAndOversizedFilesGiveAContentErrorNamingTheFile) {
    std::vector<uint8_t> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 31 + 7);
    const auto good = encode_png(16, 16, PNG_FORMAT_RGBA, px);
    // If the undamaged file did not decode, the cases below would pass for the wrong reason.
    ASSERT_NO_THROW(eng::Texture::decode_png(good, "good.png"));
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    // IHDR's width sits at bytes 16..19, big-endian; its CRC follows the 13 data bytes.
    auto with_size = [&](uint32_t w, uint32_t h) {
        auto b = good;
        for (int i = 0; i < 4; ++i) {
            b[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
            b[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
        }
        // The checksum covers the 4-byte chunk type and the 13 data bytes, 17 from byte 12, and is
        // stored at 12 + 17 = 29. It is renewed so that the size itself gets judged, not a stale
        // checksum.
        const uint32_t crc = png_uint_32(crc32(0, b.data() + 12, 17));
        for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        return b;
    };
    // One bit changes and the checksum stays as it was. At byte 18 that turns the width from 16
    // into 16400, yet the refusal expected is the unreadable one, not the size one.
    auto flipped = [&](size_t at) {
        auto b = good;
        b[at] ^= 0x40;
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The closing IEND chunk takes 12 bytes, so cutting 14 removes the last two bytes of the
    // checksum before it. The height of 4096 is within the limit, so that case gets past the size
    // check and fails because the data holds just 16 rows.
    const Case cases[] = {
        {"empty", {}, "not a readable image"},
        {"a text file", {'h', 'i', '\n'}, "not a readable image"},
        {"signature only", cut(8), "not a readable image"},
        {"cut in the header", cut(20), "not a readable image"},
        {"cut in the image data", cut(good.size() / 2), "not a readable image"},
        {"cut in the last checksum", cut(good.size() - 14), "not a readable image"},
        {"damaged header checksum", flipped(18), "not a readable image"},
        {"damaged image data", flipped(good.size() - 20), "not a readable image"},
        {"too wide", with_size(4097, 16), "4097x16 pixels; at most 4096 on a side"},
        {"too tall for its data", with_size(16, 4096), "not a readable image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            eng::Texture::decode_png(c.bytes, "textures/bad.png");
            ADD_FAILURE() << "decoded";
        } catch (const eng::ContentError& e) {
            const std::string what = e.what();
            // A search held to position 0 can match nothing but a prefix, so the message has to
            // begin with the name passed in.
            EXPECT_EQ(what.rfind("textures/bad.png: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

// The texture fuzzer's committed inputs, crashes it once found included.
TEST(Texture, EveryFuzzInputLoadsOrIsRefusedByName) {
    int loaded = 0, refused = 0;
    // The path is relative, so the test has to run from the directory that holds tests/; elsewhere
    // the iterator throws.
    for (const auto& entry : std::filesystem::directory_iterator("tests/fuzz/corpus/texture")) {
        const std::string name = entry.path().string();
        SCOPED_TRACE(name);
        try {
            auto t = eng::Texture::load(entry.path());
            EXPECT_TRUE(t.width > 0 && t.width <= eng::Texture::kMaxSide);
            EXPECT_TRUE(t.height > 0 && t.height <= eng::Texture::kMaxSide);
            EXPECT_EQ(t.pixels.size(), size_t(t.width) * t.height * 4);
            ++loaded;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(name + ": ", 0), 0u) << e.what();
            ++refused;
        }
    }
    // Without these two checks an empty folder, or a loader that refuses everything, would pass.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

TEST(Texture, LoadReadsTheFileAndNamesAMissingOne) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("mg_texture_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "one.png";
    const auto bytes = encode_png(1, 1, PNG_FORMAT_RGBA, {1, 2, 3, 4});
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(eng::Texture::load(file).pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
    try {
        eng::Texture::load(dir / "none.png");
        ADD_FAILURE() << "loaded a missing file";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("none.png: no such image file"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

// Saving keeps the rows the right way up (the top row of the file is the last one held) and reads
// back as it was; an image whose pixels do not fill it, or a folder that is not there, is refused
// by name instead of writing a damaged file.
TEST(Texture, SavePngReadsBackTheSameAndRefusesWhatItCannotWrite) {
    kit::TempDir dir;
    eng::Texture t;
    t.width = 2;
    t.height = 2;
    t.pixels = {10, 20, 30, 255, 40,  50,  60,  255,  // bottom row
                70, 80, 90, 255, 100, 110, 120, 128};
    std::string error;
    ASSERT_TRUE(t.save_png(dir.path() / "two.png", error)) << error;
    const eng::Texture back = eng::Texture::load(dir.path() / "two.png");
    EXPECT_EQ(back.pixels, t.pixels);
    EXPECT_EQ(pixel_from_top(back, 0, 0), (std::vector<uint8_t>{70, 80, 90, 255}));

    struct Refused {
        const char* what;
        int width, height;
        size_t bytes;
        std::filesystem::path file;
        const char* says;
    };
    // 15 bytes is one short of the 2 * 2 * 4 = 16 needed. The last case has its full 16, so the
    // path alone makes it fail.
    const Refused cases[] = {
        {"no pixels", 0, 0, 0, dir.path() / "empty.png", "no image to write (0x0"},
        {"short pixels", 2, 2, 15, dir.path() / "short.png", "no image to write (2x2, 15 bytes)"},
        {"missing folder", 2, 2, 16, dir.path() / "none" / "x.png", "could not be written"},
    };
    for (const Refused& c : cases) {
        eng::Texture bad;
        bad.width = c.width;
        bad.height = c.height;
        bad.pixels.assign(c.bytes, 7);
        // Cleared so that the previous case's text cannot satisfy the checks below.
        error.clear();
        EXPECT_FALSE(bad.save_png(c.file, error)) << c.what;
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(std::filesystem::exists(c.file)) << c.what;
    }
}

}  // namespace
