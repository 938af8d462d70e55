#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A glyph's place on screen (pixels from the bottom-left) and in its atlas (0..1, v up).
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// A TrueType font (DejaVu Sans by default) rasterised by stb_truetype into one atlas per pixel
// size, so text drawn at the screen's real pixel size stays sharp on high-density screens instead
// of being a scaled bitmap. Covers printable ASCII and Latin-1; other characters show as '?'.
class Font {
public:
    // One baked size. Rows bottom first, like textures; one byte of coverage per pixel.
    struct Atlas {
        int pixel_size = 0;
        int width = 0, height = 0;
        std::vector<uint8_t> coverage;
        float ascent = 0, descent = 0, line_gap = 0;  // pixels; descent is negative
        struct Glyph {
            uint16_t x0, y0, x1, y1;  // atlas pixels, y from the top row
            float xoff, yoff, xoff2, yoff2, advance;
        };
        std::vector<Glyph> glyphs;  // by index_of(codepoint)
        uint64_t id = 0;            // unique per atlas, for upload caches
    };

    // Throws ContentError when the file cannot be read or is not a font.
    static std::shared_ptr<Font> load(const std::filesystem::path& file);
    const std::string& source() const { return source_; }

    // Sizes are clamped to 4..256 pixels per em.
    const Atlas& atlas(int pixel_size);
    float line_height(int pixel_size);
    float measure(std::string_view utf8_line, int pixel_size);

    // Lays out lines inside a rect (pixels from the bottom-left): horizontal 0 left, 1 centre,
    // 2 right; vertical 0 top, 1 middle, 2 bottom. Pen positions are rounded to whole pixels so
    // glyph edges stay crisp.
    std::vector<GlyphQuad> layout(const std::vector<std::string_view>& lines, int pixel_size,
                                  float line_spacing, float x, float y, float w, float h,
                                  int horizontal, int vertical);

    ~Font();

private:
    Font() = default;
    static int index_of(uint32_t codepoint);
    std::vector<uint8_t> data_;
    std::string source_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::map<int, Atlas> atlases_;
};

// Decodes UTF-8, giving U+FFFD for malformed bytes.
std::vector<uint32_t> decode_utf8(std::string_view text);

}  // namespace eng
