#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace eng {

// An RGBA8 image loaded from a PNG by resource name. Rows are stored bottom row first, the way GL
// samples them, so UV (0,0) is the image's bottom-left.
class Texture {
public:
    std::string name;  // resource name ("" when made in code)
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
    // Sampling: repeat for tiling surfaces (default); the interface clamps its sprites itself.
    bool repeat = true;
    uint64_t revision = 0;  // bumped after editing pixels so drawing code re-uploads
    // Set by the renderer once the pixels are on the GPU and freed here; new pixels with a
    // bumped revision upload again.
    bool pixels_on_gpu_only = false;

    // Larger images are refused: GL ES 3.0 only promises 2048, and a damaged header can claim
    // any size.
    static constexpr int kMaxSide = 4096;

    // Decoded with libpng; any colour type or depth becomes RGBA8 (sRGB). Throws ContentError
    // "<file>: <what is wrong>" for a missing, damaged, cut or oversized file.
    static Texture load(const std::filesystem::path& file);
    static Texture decode_png(std::span<const uint8_t> bytes, const std::string& source);
    static Texture solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    // Writes the pixels as an RGBA PNG with libpng, top row first as PNGs are. False with the
    // file and the cause in `error` when the image is empty or malformed or cannot be written.
    bool save_png(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace eng
