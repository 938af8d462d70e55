#pragma once
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace eng {
class Font;
}

// Pictures of equal size laid out in rows on one image, each with its label in the top-left
// corner on a dark tag, the way designers compare every course at a glance.
class ContactSheet {
public:
    struct Def {
        int columns = 10;
        int gap = 6;       // pixels between tiles and around the sheet
        int label_px = 0;  // label size, pixels per em; 0: a tenth of the tile height, >= 12
        eng::Color background{0.09f, 0.10f, 0.11f, 1.0f};
    };
    struct Tile {
        eng::Texture picture;  // RGBA, bottom row first
        std::string label;
    };

    // Tiles are placed left to right, top row first, at the size of the first; a tile of
    // another size is drawn centred in its cell, cropped to it. Empty for no tiles.
    static eng::Texture compose(const std::vector<Tile>& tiles, eng::Font& font, const Def& def);
};
