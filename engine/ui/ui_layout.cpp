#include "engine/ui/ui_layout.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {

UiRect parent_rect_of(const Transform& t) {
    const Transform* p = t.parent();
    if (!p) return {};
    if (auto* canvas = p->object().get_component<Canvas>(); canvas && canvas->is_root())
        return canvas->rect();
    if (auto* rt = p->object().get_component<RectTransform>()) return rt->rect();
    return {};
}

void layout_subtree(Transform& node, const UiRect& node_rect) {
    for (Transform* child : node.children()) {
        UiRect r;
        if (auto* rt = child->object().get_component<RectTransform>()) {
            rt->apply_layout(node_rect);
            r = rt->rect();
        }
        layout_subtree(*child, r);
    }
}

void layout_all_canvases(World& world) {
    for (Canvas* c : world.find_all_components<Canvas>(true))
        if (c->is_root()) c->layout();
}

Canvas* root_canvas_of(const Object& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->object().get_component<Canvas>()) found = c;
    return found;
}

}  // namespace eng
