#pragma once
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class Canvas;
class Image;
class Object;
class Text;
class World;

// One graphic to draw, with everything the renderer needs already worked out. Exactly one of
// `image` and `text` is set; read the sprite, text, font and alignment from it.
struct UiDrawItem {
    Object* object = nullptr;
    const Canvas* canvas = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    UiRect screen_rect;  // whole rect, pixels from the bottom-left (hits use it); bounds if rotated
    UiRect visible_rect;  // the part to fill: the filled part of an image, else screen_rect
    float uv_min_x = 0, uv_min_y = 0, uv_max_x = 1, uv_max_y = 1;  // sprite area for visible_rect
    float pixels_per_unit = 1;   // screen pixels per canvas unit here (canvas and object scale)
    float font_size_pixels = 0;  // text: font_size * pixels_per_unit
    Color color;                 // the graphic's colour times its Button's tint
    bool raycast_target = false;
};

// Of `canvases` (as all_canvases gives them), the enabled root canvases on active objects, by
// sort_order, ties in the given order.
std::vector<Canvas*> canvases_in_draw_order(std::vector<Canvas*> canvases);

// Every graphic on an active object below an enabled root canvas, in draw order: canvases by
// sort_order (then creation order), and within a canvas depth-first in hierarchy order, a parent
// before its children and later siblings on top; an object's Image comes before its Text. Lays
// the canvases out first, so the rects are those of the moment of the call.
std::vector<UiDrawItem> ui_draw_list(World& world);

// The topmost item whose raycast target contains `screen` (pixels from the bottom-left), or
// nullptr. Items from ui_draw_list already leave out inactive objects.
const UiDrawItem* ui_hit_test(const std::vector<UiDrawItem>& items, Vec3 screen);

}  // namespace eng
