/*
 * Walks two parsed scenes in step and stops at the first mismatch. scene_data_difference compares
 * the sources and object counts, then passes each pair at the same index to object_difference and
 * puts the object's index and path before its answer. An empty string means equal at both levels.
 * Sizes are compared ahead of each loop, so one index is in range for both sides.
 */
#include "tests/kit/scene_data_diff.h"

#include <cstring>

#include "engine/scene/field_values.h"
#include "engine/scene/registry.h"

namespace kit {

namespace {

// Bit for bit: both readers compute a pose from the same numbers the same way.
template <class T>
bool same_bits(const T& a, const T& b) {
    // Stricter than == for floating-point values: 0.0 and -0.0 differ, while identical NaN
    // patterns match.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool same_fields(const eng::ComponentData& a, const eng::ComponentData& b) {
    // Absent fields match only absent fields; past this line both sides are set and can be
    // dereferenced.
    if (!a.fields || !b.fields) return !a.fields && !b.fields;
    return a.fields->msgpack == b.fields->msgpack;
}

std::string object_difference(const eng::ObjectData& a, const eng::ObjectData& b) {
    if (a.id != b.id) return "id " + std::to_string(a.id) + " against " + std::to_string(b.id);
    if (a.name != b.name) return "name '" + a.name + "' against '" + b.name + "'";
    if (a.tag != b.tag) return "tag '" + a.tag + "' against '" + b.tag + "'";
    if (a.layer != b.layer) return "layer";
    if (a.active != b.active) return "active flag";
    if (!same_bits(a.position, b.position)) return "position";
    if (!same_bits(a.rotation, b.rotation)) return "rotation";
    if (!same_bits(a.scale, b.scale)) return "scale";
    if (a.parent != b.parent)
        return "parent " + std::to_string(a.parent) + " against " + std::to_string(b.parent);
    if (a.components.size() != b.components.size()) return "number of components";
    for (size_t k = 0; k < a.components.size(); ++k) {
        const eng::ComponentData& ca = a.components[k];
        const eng::ComponentData& cb = b.components[k];
        // Built ahead of the checks because each message starts with it; a null class reads as
        // "component 0 (none): ".
        const std::string which = "component " + std::to_string(k) + " (" +
                                  (ca.cls ? ca.cls->name() : std::string("none")) + "): ";
        if (ca.cls != cb.cls) return which + "class";
        if (ca.enabled != cb.enabled) return which + "enabled flag";
        if (!same_fields(ca, cb)) return which + "field values";
    }
    return "";
}

}  // namespace

std::string scene_data_difference(const eng::SceneData& a, const eng::SceneData& b) {
    if (a.source != b.source) return "source '" + a.source + "' against '" + b.source + "'";
    if (a.objects.size() != b.objects.size())
        return std::to_string(a.objects.size()) + " objects against " +
               std::to_string(b.objects.size());
    for (size_t i = 0; i < a.objects.size(); ++i) {
        const std::string d = object_difference(a.objects[i], b.objects[i]);
        if (!d.empty())
            return "object " + std::to_string(i) + " (" + eng::object_path(a, i) + "): " + d;
    }
    // Reached only when the objects agree pair by pair, so a difference here lies in the lookup
    // table alone.
    if (a.index_of_id != b.index_of_id) return "id index";
    return "";
}

}  // namespace kit
