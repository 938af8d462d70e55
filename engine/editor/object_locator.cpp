/*
 * Converts between an object and its place in the edited scene, as indices from the root list
 * downwards. Both directions number the roots through edited_roots(), so they agree as long as the
 * tree keeps its shape.
 */
#include "engine/editor/object_locator.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace eng {

std::vector<Object*> edited_roots(World& world) {
    std::vector<Object*> roots;
    for (Object* o : world.objects())
        if (o && !o->transform().parent() && o->scene() == 0 && !o->is_destroy_pending())
            roots.push_back(o);
    return roots;
}

ObjectLocator ObjectLocator::of(const Object& object) {
    ObjectLocator l;
    const Transform* t = &object.transform();
    while (t->parent()) {
        l.steps.push_back(t->sibling_index());
        t = t->parent();
    }
    std::vector<Object*> roots = edited_roots(object.world());
    auto it = std::find(roots.begin(), roots.end(), &t->object());
    // The walk went from the object upwards, so the root's place comes last and the reversal puts
    // it first: child 2 of child 0 of root 1 is collected as 2, 0, 1 and stored as 1, 0, 2.
    l.steps.push_back(size_t(it - roots.begin()));
    std::reverse(l.steps.begin(), l.steps.end());
    return l;
}

Object* ObjectLocator::find(World& world) const {
    if (steps.empty()) return nullptr;
    std::vector<Object*> roots = edited_roots(world);
    if (steps[0] >= roots.size()) return nullptr;
    Object* o = roots[steps[0]];
    for (size_t i = 1; i < steps.size(); ++i) {
        if (steps[i] >= o->transform().child_count()) return nullptr;
        o = &o->transform().child(steps[i])->object();
    }
    return o;
}

}  // namespace eng
