/*
 * Finds the canvases of a world and passes rects down the hierarchy. Layout runs from parent to
 * child: each widget is placed in the rects its parent has just computed, then hands its own to
 * its children. The parent lookups serve a widget laid out on its own, as happens on creation, and
 * read whatever the parent's last layout left.
 */
#include "engine/ui/ui_layout.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/registry.h"

namespace eng {

namespace {
// The root canvas's rect or the parent widget's, as the two getters name them.
UiRect rect_from_parent(const Transform& t, UiRect (Canvas::*of_canvas)() const,
                        const UiRect& (RectTransform::*of_widget)() const) {
    const Transform* p = t.parent();
    if (!p) return {};
    // The root canvas is asked first, so it wins over a RectTransform on the same object; a canvas
    // that is not a root counts as an ordinary widget.
    if (auto* canvas = p->object().get_component<Canvas>(); canvas && canvas->is_root())
        return (canvas->*of_canvas)();
    if (auto* rt = p->object().get_component<RectTransform>()) return (rt->*of_widget)();
    return {};
}
}  // namespace

UiRect parent_rect_of(const Transform& t) {
    return rect_from_parent(t, &Canvas::rect, &RectTransform::rect);
}

UiRect parent_safe_rect_of(const Transform& t) {
    return rect_from_parent(t, &Canvas::safe_rect, &RectTransform::safe_rect);
}

void layout_subtree(Transform& node, const UiRect& node_rect, const UiRect& node_safe) {
    for (Transform* child : node.children()) {
        // These stay empty for a child without a RectTransform, so the anchors of widgets below it
        // all fall on its origin.
        UiRect r, safe;
        if (auto* rt = child->object().get_component<RectTransform>()) {
            rt->apply_layout(node_rect, node_safe);
            r = rt->rect();
            safe = rt->safe_rect();
        }
        layout_subtree(*child, r, safe);
    }
}

std::vector<Canvas*> all_canvases(const World& world, bool include_inactive) {
    const ClassInfo& canvas_class = Registry::global().get<Canvas>();
    std::vector<Canvas*> out;
    for (Object* o : world.objects()) {
        if (!o || o->is_destroy_pending() || (!include_inactive && !o->active_in_hierarchy()))
            continue;
        for (const auto& c : o->components())
            if (c->class_info().is_a(canvas_class)) {
                // One match fetches all the object's canvases, and the break keeps a second match
                // from adding them again.
                for (Canvas* canvas : o->get_components<Canvas>()) out.push_back(canvas);
                break;
            }
    }
    return out;
}

void layout_all_canvases(World& world) {
    for (Canvas* c : all_canvases(world, true))
        if (c->is_root()) c->layout();
}

Canvas* root_canvas_of(const Object& object) {
    Canvas* found = nullptr;
    // The walk goes on to the top instead of stopping at the first canvas, so the outermost one is
    // returned.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->object().get_component<Canvas>()) found = c;
    return found;
}

}  // namespace eng
