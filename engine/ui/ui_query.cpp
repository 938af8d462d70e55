/*
 * Finds interface objects by name and tells where they are on the screen at the moment of the
 * call. Both lookups run a layout before giving a result, so callers need none of their own first.
 * The centre query chains the two.
 */
#include "engine/ui/ui_query.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"

namespace eng {

namespace {
// Visits nodes in draw order and overwrites `found` at each match, so of several objects with the
// same name the one drawn last remains.
void find_last(Transform& node, std::string_view name, Object*& found) {
    Object& o = node.object();
    if (!o.active_in_hierarchy()) return;
    if (o.name() == name && o.get_component<RectTransform>()) found = &o;
    for (Transform* c : node.children()) find_last(*c, name, found);
}
}  // namespace

Object* find_interface_object(World& world, std::string_view name) {
    std::vector<Canvas*> canvases = all_canvases(world, true);
    for (Canvas* c : canvases) c->layout();
    Object* found = nullptr;
    // Starting from the children means a root canvas's own object is not matched.
    for (Canvas* c : canvases_in_draw_order(std::move(canvases)))
        for (Transform* child : c->transform().children()) find_last(*child, name, found);
    return found;
}

std::optional<UiRect> interface_screen_rect(World& world, const Object& object) {
    Canvas* canvas = root_canvas_of(object);
    const auto* rt = object.get_component<RectTransform>();
    if (!canvas || !canvas->enabled() || !rt || !object.active_in_hierarchy()) return std::nullopt;
    layout_all_canvases(world);
    // The widget's rect is read only now, because it holds the result of the latest layout.
    return canvas->screen_rect(object.transform(), rt->rect());
}

std::optional<Vec3> interface_screen_center(World& world, std::string_view name) {
    Object* o = find_interface_object(world, name);
    if (!o) return std::nullopt;
    if (auto r = interface_screen_rect(world, *o)) return r->center();
    return std::nullopt;
}

}  // namespace eng
