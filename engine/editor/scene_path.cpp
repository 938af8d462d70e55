/*
 * Finds an object by a path whose steps may hold '*'. The path is cut into steps, then a
 * depth-first search matches one step per level, starting from the roots.
 */
#include "engine/editor/scene_path.h"

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

// '*' matches any run of characters, everything else itself.
bool name_matches(std::string_view pattern, std::string_view name) {
    // Remembers only the latest star and lets it take one more character after each mismatch. For
    // "a*bc" on "abbc", the star first takes nothing, fails at the second b, then takes one b and
    // matches.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// The first object, depth first, whose path below `candidates` matches steps[i..].
Object* find_steps(const std::vector<Object*>& candidates,
                   const std::vector<std::string_view>& steps, size_t i) {
    for (Object* o : candidates) {
        if (!o || o->is_destroy_pending() || !name_matches(steps[i], o->name())) continue;
        if (i + 1 == steps.size()) return o;
        std::vector<Object*> kids;
        for (Transform* t : o->transform().children()) kids.push_back(&t->object());
        if (Object* found = find_steps(kids, steps, i + 1)) return found;
    }
    return nullptr;
}

}  // namespace

Object* find_by_path(World& world, std::string_view path) {
    std::vector<std::string_view> steps;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash == pos) return nullptr;  // an empty step: "A//B", "/A", "A/"
        steps.push_back(path.substr(pos, slash - pos));
        pos = slash + 1;
    }
    std::vector<Object*> roots;
    // Roots being destroyed are not filtered here because find_steps() skips them at every level.
    for (Object* o : world.objects())
        if (o && !o->transform().parent()) roots.push_back(o);
    return steps.empty() ? nullptr : find_steps(roots, steps, 0);
}

}  // namespace eng
