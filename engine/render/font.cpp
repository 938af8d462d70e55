/*
 * Turns text into textured quads using stb_truetype. A loaded font bakes one coverage atlas for
 * each pixel size the first time that size is asked for and keeps it; measuring and layout then
 * only read its glyph table. That table, index_of and the packing ranges share one slot order and
 * have to change together. The atlas cache and the id counter have no lock, so calls must not
 * overlap between threads.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "engine/core/asset_file.h"
#include "engine/scene/content_error.h"

namespace eng {

namespace {
// Printable ASCII, then Latin-1 from U+00A0.
constexpr int kAsciiFirst = 32, kAsciiCount = 95;
// Latin-1 takes slots 95 to 190, right after ASCII. The gap from 127 to 159 holds control codes.
constexpr int kLatinFirst = 160, kLatinCount = 96;
// Shared by all fonts, so atlases of different fonts get different ids too.
uint64_t g_next_atlas_id = 1;
}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

// Defined after Info because destroying info_ needs the complete type.
Font::~Font() = default;

// Each byte that does not start a well-formed sequence becomes U+FFFD and decoding resumes at the
// very next byte, so one bad byte does not swallow the good characters after it.
std::vector<uint32_t> decode_utf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that
        // cannot start a character, such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Refuses a sequence cut off by the end of the text: a lone 0xC3 has i + extra = 1 and
        // size 1. The extra 1 lets a single-byte character in the last place pass.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload, 5, 4 or 3 bits. For C3 A9 that is 3, and the loop makes
        // it (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Throws ContentError if the file cannot be read or is not a font. stb's font info points into
// data_, so those bytes must stay in place for as long as the font is used.
std::shared_ptr<Font> Font::load(const std::filesystem::path& file) {
    std::shared_ptr<Font> f(new Font());
    std::string why;
    if (read_asset_file(file, f->data_, why) != AssetRead::Done)
        throw ContentError(file.string() + ": the font cannot be read (" + why + ")");
    f->source_ = file.string();
    f->info_ = std::make_unique<Info>();
    int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (f->data_.size() < 12 || offset < 0 ||
        !stbtt_InitFont(&f->info_->font, f->data_.data(), offset))
        throw ContentError(file.string() + ": not a TrueType font");
    return f;
}

// Always gives a valid slot: 'A' (65) is 33, U+00E9 (233) is 95 + 73 = 168, and anything outside
// both ranges, U+FFFD included, is shown as '?'.
int Font::index_of(uint32_t cp) {
    if (cp >= kAsciiFirst && cp < kAsciiFirst + kAsciiCount)
        return static_cast<int>(cp - kAsciiFirst);
    if (cp >= kLatinFirst && cp < kLatinFirst + kLatinCount)
        return kAsciiCount + static_cast<int>(cp - kLatinFirst);
    return '?' - kAsciiFirst;
}

const Font::Atlas& Font::atlas(int pixel_size) {
    // Clamped before the lookup, so sizes 256 and 300 share one atlas.
    pixel_size = std::clamp(pixel_size, 4, 256);
    if (auto it = atlases_.find(pixel_size); it != atlases_.end()) return it->second;
    Atlas a;
    a.pixel_size = pixel_size;
    const stbtt_fontinfo& fi = info_->font;
    // Scales by the em size. STBTT_POINT_SIZE below asks the packer for the same measure; without
    // it the glyphs would not match these line metrics.
    const float scale = stbtt_ScaleForMappingEmToPixels(&fi, static_cast<float>(pixel_size));
    int asc, desc, gap;
    stbtt_GetFontVMetrics(&fi, &asc, &desc, &gap);
    a.ascent = asc * scale;
    a.descent = desc * scale;
    a.line_gap = gap * scale;

    std::vector<stbtt_packedchar> packed(kAsciiCount + kLatinCount);
    // Grow the atlas until every glyph fits (a few tries at most).
    for (int side = 128;; side *= 2) {
        a.width = a.height = side;
        std::vector<uint8_t> top_down(static_cast<size_t>(side) * side);
        stbtt_pack_context pc;
        // The one pixel of padding keeps a glyph's neighbours from bleeding in when the texture is
        // filtered.
        if (!stbtt_PackBegin(&pc, top_down.data(), side, side, 0, 1, nullptr)) continue;
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = STBTT_POINT_SIZE(static_cast<float>(pixel_size));
        ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
        ranges[0].num_chars = kAsciiCount;
        ranges[0].chardata_for_range = packed.data();
        ranges[1] = ranges[0];
        ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
        ranges[1].num_chars = kLatinCount;
        ranges[1].chardata_for_range = packed.data() + kAsciiCount;
        const int ok = stbtt_PackFontRanges(&pc, data_.data(), 0, ranges, 2);
        stbtt_PackEnd(&pc);
        // Starts over at twice the side if something did not fit; 4096 is the last size tried, and
        // its result is kept either way.
        if (!ok && side < 4096) continue;
        a.coverage.resize(top_down.size());
        // stb writes the top row first and the atlas stores the bottom row first, so with side 128
        // row 0 goes to row 127. The v coordinates in layout rely on this.
        for (int row = 0; row < side; ++row)
            std::copy_n(top_down.data() + static_cast<size_t>(row) * side, side,
                        a.coverage.data() + static_cast<size_t>(side - 1 - row) * side);
        break;
    }
    a.glyphs.reserve(packed.size());
    for (const auto& p : packed)
        a.glyphs.push_back({p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance});
    a.id = g_next_atlas_id++;
    return atlases_.emplace(pixel_size, std::move(a)).first->second;
}

float Font::line_height(int pixel_size) {
    const Atlas& a = atlas(pixel_size);
    // Descent is negative below the baseline, hence the subtraction: 15, -4 and a gap of 1 give
    // 20.
    return a.ascent - a.descent + a.line_gap;
}

// Sums the advances without kerning or rounding, the same steps layout's pen takes, so centred and
// right-aligned lines agree with it.
float Font::measure(std::string_view line, int pixel_size) {
    const Atlas& a = atlas(pixel_size);
    float w = 0;
    for (uint32_t cp : decode_utf8(line)) w += a.glyphs[index_of(cp)].advance;
    return w;
}

// Places the lines in the box whose bottom-left corner is (x, y), with y growing upwards. For
// `horizontal`, 0 is left, 1 centre and other values right; for `vertical`, 0 is top, 1 middle and
// other values bottom. Nothing is wrapped or clipped to the box.
std::vector<GlyphQuad> Font::layout(const std::vector<std::string_view>& lines, int pixel_size,
                                    float line_spacing, float x, float y, float w, float h,
                                    int horizontal, int vertical) {
    // The reference stays good while measure runs below, as it asks for the same size and finds
    // this entry.
    const Atlas& a = atlas(pixel_size);
    const float step = (a.ascent - a.descent + a.line_gap) * line_spacing;
    // The last line adds no gap: ascent 15, descent -4, step 20 and three lines make 19 + 40 = 59.
    // Counting at least one line keeps size() - 1 from wrapping around on an empty list.
    const float block =
        (a.ascent - a.descent) + step * static_cast<float>(std::max<size_t>(lines.size(), 1) - 1);
    const float top = y + h;
    float first_baseline;  // pixels from the bottom
    if (vertical == 0)
        first_baseline = top - a.ascent;
    else if (vertical == 1)
        first_baseline = top - (h - block) * 0.5f - a.ascent;
    else
        first_baseline = y + block - a.ascent;
    std::vector<GlyphQuad> out;
    const float iw = 1.0f / a.width, ih = 1.0f / a.height;
    for (size_t li = 0; li < lines.size(); ++li) {
        const float line_w = measure(lines[li], pixel_size);
        float pen = horizontal == 0   ? x
                    : horizontal == 1 ? x + (w - line_w) * 0.5f
                                      : x + w - line_w;
        // Each line starts on a whole pixel; the advances after that may be fractional.
        pen = std::round(pen);
        const float baseline = std::round(first_baseline - step * static_cast<float>(li));
        for (uint32_t cp : decode_utf8(lines[li])) {
            const Atlas::Glyph& g = a.glyphs[index_of(cp)];
            // A glyph with no pixels, such as a space, gets no quad but still moves the pen.
            if (g.x1 > g.x0) {
                GlyphQuad q;
                q.x0 = pen + g.xoff;
                q.x1 = pen + g.xoff2;
                q.y1 = baseline - g.yoff;  // stb's y offsets grow downwards
                q.y0 = baseline - g.yoff2;
                q.u0 = g.x0 * iw;
                q.u1 = g.x1 * iw;
                // Flips v to match the stored rows: glyph rows 10 to 20 in a 128-pixel atlas give
                // v0 = 0.84375 and v1 = 0.921875.
                q.v0 = 1.0f - g.y1 * ih;
                q.v1 = 1.0f - g.y0 * ih;
                out.push_back(q);
            }
            pen += g.advance;
        }
    }
    return out;
}

}  // namespace eng
