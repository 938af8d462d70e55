/*
 * Flattens the canvases into one back-to-front list of items and finds the topmost hit in it. Each
 * drawn canvas gets its own Collector, which makes two passes: the first gathers button tints, the
 * second emits images and texts with their screen rects. The items hold plain pointers to scene
 * objects and components, so a list must not be used after those are destroyed.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace eng {

namespace {

// `out` is shared by the collectors of successive canvases, but `tints` is not, so a button tints
// only graphics below the same root canvas.
struct Collector {
    const Canvas& canvas;
    std::unordered_map<const Image*, Color> tints;
    std::vector<UiDrawItem>& out;

    // Must finish before visit starts, because a button's graphic can come earlier in the
    // hierarchy than the button. When two buttons share a graphic, the one visited last sets its
    // tint.
    void gather_tints(Transform& node) {
        for (Button* b : node.object().get_components<Button>())
            if (Image* g = b->graphic()) tints[g] = b->tint();
        for (Transform* c : node.children()) gather_tints(*c);
    }

    // Trims the visible rect and the sprite area by the same fraction, so the sprite is cut rather
    // than squeezed. For a rect at x 100, 200 wide, filled 0.25 from the right, the visible part
    // starts at 300 - 50 = 250 and u runs from 0.75 to 1. With FillMethod::None the item keeps its
    // full rect.
    static void apply_fill(const Image& img, UiDrawItem& item) {
        float a = img.get_fill_amount();
        bool from_max = img.fill_origin == Image::FillOrigin::RightOrTop;
        UiRect& v = item.visible_rect;
        if (img.fill_method == Image::FillMethod::Horizontal) {
            v.width = item.screen_rect.width * a;
            if (from_max) v.x = item.screen_rect.x_max() - v.width;
            item.uv_min_x = from_max ? 1 - a : 0;
            item.uv_max_x = from_max ? 1 : a;
        } else if (img.fill_method == Image::FillMethod::Vertical) {
            v.height = item.screen_rect.height * a;
            if (from_max) v.y = item.screen_rect.y_max() - v.height;
            item.uv_min_y = from_max ? 1 - a : 0;
            item.uv_max_y = from_max ? 1 : a;
        }
    }

    void visit(Transform& node, bool is_canvas_root) {
        Object& o = node.object();
        // Returning before the loop over the children drops the whole subtree.
        if (!o.active_in_hierarchy()) return;
        const RectTransform* rt = o.get_component<RectTransform>();
        // An object with no rect emits nothing itself, but its children are still visited. The
        // canvas root uses the canvas's own rect, even if it also has a RectTransform.
        if (is_canvas_root || rt) {
            UiRect local = is_canvas_root ? canvas.rect() : rt->rect();
            UiDrawItem base;
            base.object = &o;
            base.canvas = &canvas;
            base.screen_rect = base.visible_rect = canvas.screen_rect(node, local);
            base.pixels_per_unit = canvas.pixels_per_unit(node);
            for (const Image* img : o.get_components<Image>()) {
                if (!img->enabled()) continue;
                UiDrawItem item = base;
                item.image = img;
                auto tint = tints.find(img);
                item.color = tint == tints.end() ? img->color : img->color * tint->second;
                item.raycast_target = img->raycast_target;
                apply_fill(*img, item);
                out.push_back(item);
            }
            for (const Text* txt : o.get_components<Text>()) {
                if (!txt->enabled()) continue;
                UiDrawItem item = base;
                item.text = txt;
                item.color = txt->color;
                item.raycast_target = txt->raycast_target;
                item.font_size_pixels = float(txt->font_size) * item.pixels_per_unit;
                out.push_back(item);
            }
        }
        for (Transform* c : node.children()) visit(*c, false);
    }
};

}  // namespace

std::vector<Canvas*> canvases_in_draw_order(std::vector<Canvas*> canvases) {
    std::erase_if(canvases, [](const Canvas* c) {
        return !c->is_root() || !c->enabled() || !c->object().active_in_hierarchy();
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order < b->sort_order;
    });
    return canvases;
}

std::vector<UiDrawItem> ui_draw_list(World& world) {
    // One pass over the scene finds the canvases for both the layout and the drawing.
    std::vector<Canvas*> canvases = all_canvases(world, true);
    for (Canvas* c : canvases) c->layout();
    std::vector<UiDrawItem> out;
    for (Canvas* c : canvases_in_draw_order(std::move(canvases))) {
        Collector col{*c, {}, out};
        col.gather_tints(c->transform());
        col.visit(c->transform(), true);
    }
    return out;
}

const UiDrawItem* ui_hit_test(const std::vector<UiDrawItem>& items, Vec3 screen) {
    // Later items are drawn on top, so the search runs from the end. It tests the whole rect, so
    // the unfilled part of an image is hit too. The result points into `items` and is valid only
    // while that vector is unchanged.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->raycast_target && it->screen_rect.contains(screen)) return &*it;
    return nullptr;
}

}  // namespace eng
