#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Object;
class World;

// Where an object sits in the edited scene (scene 0): its root's place among the scene's roots,
// then the child index at each level down. Commands hold this rather than a pointer, since undo
// may rebuild the scene with new objects in the same places.
struct ObjectLocator {
    std::vector<size_t> steps;

    static ObjectLocator of(const Object& object);
    // nullptr when nothing sits there now.
    Object* find(World& world) const;
    bool operator==(const ObjectLocator&) const = default;
};

// The roots of the edited scene in the order the writer writes them.
std::vector<Object*> edited_roots(World& world);

}  // namespace eng
