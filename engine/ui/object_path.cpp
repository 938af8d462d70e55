/*
 * Builds the path by walking from the object up to its root, prepending each ancestor's name.
 */
#include "engine/ui/object_path.h"

#include "engine/scene/object.h"

namespace eng {

std::string object_path(const Object& object) {
    std::string out = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        out = t->object().name() + "/" + out;
    return out;
}

}  // namespace eng
