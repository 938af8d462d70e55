/*
 * Lays pictures out in a grid on one image in memory and stamps each label over its picture.
 * compose takes the cell size from the first tile, fills a sheet with the background, copies each
 * tile's pixels into its cell and then draws the tag and the glyphs through blend, which clips
 * them to the sheet. Sheet, pictures and glyph atlas are all indexed bottom row first, so y grows
 * upwards throughout and nothing is flipped.
 */
#include "app/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"

namespace {

// Clamped before scaling, so a colour outside 0..1 cannot wrap round in the cast: 0.09 becomes
// 22.95 and rounds to 23, and 1.2 becomes 255.
uint8_t byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Blends `c` at `coverage` (0..255) over the pixel at (x, y); outside the image is skipped.
void blend(eng::Texture& img, int x, int y, const uint8_t c[3], int coverage) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height || coverage <= 0) return;
    uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
    // The fourth byte, alpha, is left as it was. The black tag at coverage 170 turns a white pixel
    // into 255 * 85 / 255 = 85.
    for (int i = 0; i < 3; ++i) p[i] = uint8_t((p[i] * (255 - coverage) + c[i] * coverage) / 255);
}

}  // namespace

eng::Texture ContactSheet::compose(const std::vector<Tile>& tiles, eng::Font& font,
                                   const Def& def) {
    if (tiles.empty() || tiles.front().picture.width <= 0 || tiles.front().picture.height <= 0)
        return {};
    const int tw = tiles.front().picture.width, th = tiles.front().picture.height;
    // Fewer tiles than columns narrow the sheet instead of leaving empty cells: 3 tiles with 10
    // columns asked for make 3 columns.
    const int columns = std::clamp(def.columns, 1, int(tiles.size()));
    // Rounds up so that a part-filled last row counts: 50 tiles in 12 columns give 61 / 12 = 5
    // rows.
    const int rows = int((tiles.size() + columns - 1) / columns);
    const int gap = std::max(0, def.gap);
    eng::Texture sheet =
        eng::Texture::solid(columns * tw + (columns + 1) * gap, rows * th + (rows + 1) * gap,
                            byte(def.background.r), byte(def.background.g), byte(def.background.b));
    const int label_px = def.label_px > 0 ? def.label_px : std::max(12, th / 10);
    const uint8_t white[3] = {255, 255, 255}, tag[3] = {0, 0, 0};
    for (size_t i = 0; i < tiles.size(); ++i) {
        const eng::Texture& pic = tiles[i].picture;
        const int col = int(i) % columns, row = int(i) / columns;
        // Sheet rows are bottom first: the first row of tiles sits at the top.
        const int left = gap + col * (tw + gap);
        // For a single row of 256-pixel tiles with gap 6 the sheet is 268 high, and the tile
        // starts at 268 - 6 - 256 = 6.
        const int bottom = sheet.height - (gap + row * (th + gap)) - th;
        // A picture whose buffer does not match its stated size is not copied: its cell keeps the
        // background, and its label is still drawn.
        if (pic.pixels.size() == size_t(pic.width) * pic.height * 4) {
            // Negative for a picture larger than the cell, and the loops then skip the overhang:
            // 300 pixels in a 256 cell give dx = -22, so x runs from 22 to 277.
            const int dx = (tw - pic.width) / 2, dy = (th - pic.height) / 2;
            for (int y = std::max(0, -dy); y < std::min(pic.height, th - dy); ++y)
                for (int x = std::max(0, -dx); x < std::min(pic.width, tw - dx); ++x) {
                    const uint8_t* s = &pic.pixels[(size_t(y) * pic.width + x) * 4];
                    uint8_t* d =
                        &sheet.pixels[(size_t(bottom + dy + y) * sheet.width + left + dx + x) * 4];
                    std::copy(s, s + 3, d);
                }
        }
        if (tiles[i].label.empty()) continue;
        const float pad = std::round(label_px * 0.3f);
        const float text_w = font.measure(tiles[i].label, label_px);
        const float line = font.line_height(label_px);
        const float tag_x0 = float(left), tag_y1 = float(bottom + th);
        const float tag_x1 = tag_x0 + text_w + 2 * pad, tag_y0 = tag_y1 - line - pad;
        for (int y = int(tag_y0); y < int(tag_y1); ++y)
            for (int x = int(tag_x0); x < int(tag_x1); ++x) blend(sheet, x, y, tag, 170);
        const eng::Font::Atlas& atlas = font.atlas(label_px);
        for (const eng::GlyphQuad& q : font.layout({tiles[i].label}, label_px, 1.0f, tag_x0 + pad,
                                                   tag_y0, text_w, tag_y1 - tag_y0, 0, 1)) {
            // Glyph quads are whole-pixel pen positions with their atlas cells one to one.
            const int gx0 = int(std::lround(q.u0 * atlas.width));
            const int gx1 = int(std::lround(q.u1 * atlas.width));
            const int gv0 = int(std::lround(q.v0 * atlas.height));  // v up, rows bottom first
            const int gv1 = int(std::lround(q.v1 * atlas.height));
            const int w = gx1 - gx0, h = gv1 - gv0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int ax = gx0 + x, ay = gv0 + y;
                    if (ax < 0 || ay < 0 || ax >= atlas.width || ay >= atlas.height) continue;
                    blend(sheet, int(q.x0) + x, int(q.y0) + y, white,
                          atlas.coverage[size_t(ay) * atlas.width + ax]);
                }
        }
    }
    ++sheet.revision;
    return sheet;
}
