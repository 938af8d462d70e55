#pragma once
#include "engine/math/vec3.h"

namespace eng {

// An axis-aligned rectangle: min corner plus size. Used both for a widget's rect in its own
// local units (relative to its transform's origin) and for screen rects in pixels from the
// bottom-left corner.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float x_max() const { return x + width; }
    float y_max() const { return y + height; }
    Vec3 center() const { return {x + width * 0.5f, y + height * 0.5f, 0}; }
    // Half-open on the max edges, so two widgets sharing an edge never both contain a point.
    bool contains(Vec3 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace eng
