#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// An RGBA8 image loaded from a PNG (or any format stb_image reads) by resource name. Rows are
// stored bottom row first, the way GL samples them, so UV (0,0) is the image's bottom-left.
class Texture {
public:
    std::string name;  // resource name ("" when made in code)
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
    // Sampling: repeat for tiling surfaces (default); the interface clamps its sprites itself.
    bool repeat = true;
    uint64_t revision = 0;  // bumped after editing pixels so drawing code re-uploads

    // Throws ContentError naming the file and what stb_image found wrong.
    static Texture load(const std::filesystem::path& file);
    static Texture solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

}  // namespace eng
