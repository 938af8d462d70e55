/*
 * Converts between PNG data and RGBA8 pixels held bottom row first, and makes single-colour
 * images. Loading reads the whole file under a size cap and hands the bytes to the decoder, which
 * checks the header's dimensions before allocating pixels. Reading and writing both flip the rows
 * through a negative stride, so a saved image loads back the same way up. Decoding reports faults
 * by throwing ContentError, while saving returns false and fills `error`.
 */
#include "engine/render/texture.h"

#include <png.h>

#include "engine/scene/asset_bytes.h"
#include "engine/scene/content_error.h"

namespace eng {

namespace {

// Far above any texture the game ships.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Frees libpng's state on every way out, including the throws below.
struct PngImage {
    // Zeroed because libpng expects a null `opaque` pointer before a read begins, and the
    // destructor's free relies on it too.
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
};

}  // namespace

Texture Texture::load(const std::filesystem::path& file) {
    return decode_png(read_asset_bytes(file, kMaxFileBytes, "image"), file.string());
}

Texture Texture::decode_png(std::span<const uint8_t> bytes, const std::string& source) {
    auto unreadable = [&](const PngImage& png) {
        return ContentError(source + ": not a readable image (" +
                            (png.image.message[0] ? png.image.message : "unknown fault") + ")");
    };
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
        throw unreadable(png);
    // Only the header has been read so far, so an oversized claim is refused before any pixel
    // memory is reserved. The largest accepted image, 4096x4096, takes 64 MiB.
    if (png.image.width == 0 || png.image.height == 0 || png.image.width > kMaxSide ||
        png.image.height > kMaxSide)
        throw ContentError(source + ": image is " + std::to_string(png.image.width) + "x" +
                           std::to_string(png.image.height) + " pixels; at most " +
                           std::to_string(kMaxSide) + " on a side");
    // Must be set before the size and stride macros below, which derive the bytes per pixel from
    // it; libpng converts other colour types to it.
    png.image.format = PNG_FORMAT_RGBA;
    Texture t;
    t.width = static_cast<int>(png.image.width);
    t.height = static_cast<int>(png.image.height);
    t.pixels.resize(PNG_IMAGE_SIZE(png.image));
    // A negative stride stores the rows bottom first, as GL samples them.
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png.image));
    // For a 2x3 image the stride is -8: the PNG's top row lands at byte 16 and its bottom row at
    // byte 0.
    if (!png_image_finish_read(&png.image, nullptr, t.pixels.data(), -stride, nullptr))
        throw unreadable(png);
    return t;
}

Texture Texture::solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Texture t;
    t.width = width;
    t.height = height;
    // Widening first keeps the product from being computed in int.
    t.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < t.pixels.size(); i += 4) {
        t.pixels[i] = r;
        t.pixels[i + 1] = g;
        t.pixels[i + 2] = b;
        t.pixels[i + 3] = a;
    }
    return t;
}

bool Texture::save_png(const std::filesystem::path& file, std::string& error) const {
    // The fields are public and may disagree, and libpng would read past a short buffer. Pixels
    // already freed after upload fail here too.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * 4) {
        error = file.string() + ": no image to write (" + std::to_string(width) + "x" +
                std::to_string(height) + ", " + std::to_string(pixels.size()) + " bytes)";
        return false;
    }
    PngImage png;
    png.image.width = png_uint_32(width);
    png.image.height = png_uint_32(height);
    png.image.format = PNG_FORMAT_RGBA;
    // Rows are kept bottom first: a negative stride has libpng start from the last one.
    const png_int_32 stride = -png_int_32(width) * 4;
    if (!png_image_write_to_file(&png.image, file.string().c_str(), 0, pixels.data(), stride,
                                 nullptr)) {
        error = file.string() + ": the image could not be written (" +
                (png.image.message[0] ? png.image.message : "unknown fault") + ")";
        return false;
    }
    return true;
}

}  // namespace eng
