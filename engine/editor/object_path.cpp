/*
 * Converts between objects and '/'-joined paths: one function descends a level per name, the other
 * climbs the parents.
 */
#include "engine/editor/object_path.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

Object* find_by_path(World& world, std::string_view path) {
    Object* at = nullptr;
    size_t pos = 0;
    // The <= gives "A/" one more pass with an empty name, which is refused; an empty path fails
    // the same way.
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view name = path.substr(pos, slash - pos);
        if (name.empty()) return nullptr;
        // The first live match at a level is final: if a later name is missing below it, a sibling
        // of the same name is not tried.
        Object* next = nullptr;
        if (!at) {
            for (Object* o : world.objects())
                if (o && !o->is_destroy_pending() && !o->transform().parent() &&
                    o->name() == name) {
                    next = o;
                    break;
                }
        } else {
            for (Transform* t : at->transform().children())
                if (!t->object().is_destroy_pending() && t->object().name() == name) {
                    next = &t->object();
                    break;
                }
        }
        if (!next) return nullptr;
        at = next;
        pos = slash + 1;
    }
    return at;
}

// Builds from the leaf upwards, putting each parent's name in front.
std::string path_of(const Object& object) {
    std::string out = object.name();
    for (Transform* p = object.transform().parent(); p; p = p->parent())
        out = p->object().name() + "/" + out;
    return out;
}

}  // namespace eng
