/*
 * Checks the JSON of a scene and turns it into ObjectData, stopping at the first problem with a
 * ContentError that names the source and the place. The header check hands back the object list,
 * and read_object then fills one object from its node, recording its id and any references its
 * fields hold. References are resolved in a separate step, since a target may be read after the
 * object that points to it. That step therefore needs the id index to hold each object that may be
 * referred to.
 */
#include "engine/scene/scene_checks.h"

#include <algorithm>

#include "engine/scene/content_error.h"
#include "engine/scene/field_json.h"
#include "engine/scene/registry.h"

namespace eng {

using nlohmann::json;

namespace {

// An object key outside this list is an error, so a misspelt key is reported instead of silently
// ignored. A new key must be added here as well as read below.
const std::vector<std::string> kObjectKeys = {"id",         "name",     "tag",      "layer",
                                              "active",     "position", "rotation", "scale",
                                              "components", "children"};

}  // namespace

// Throws every time, so the code after a failed check can rely on the condition having been met.
void SceneChecks::fail(const std::string& where, const std::string& what) const {
    throw ContentError(source_ + ": " + where + ": " + what);
}

json& SceneChecks::check_header(json& root) const {
    if (!root.is_object()) fail("top level", "expected a JSON object");
    // Checked as a string first: value() throws a JSON type error, not a ContentError, for
    // "format": 1, which no caller catches.
    auto format = root.find("format");
    if (format == root.end() || !format->is_string() || format->get<std::string>() != kSceneFormat)
        fail("top level", std::string("'format' must be \"") + kSceneFormat + "\"");
    // The order matters: contains() keeps operator[] from inserting a null "version" into the
    // document, and the type test keeps get<int>() from throwing a JSON error.
    if (!root.contains("version") || !root["version"].is_number_integer() ||
        root["version"].get<int>() != kSceneVersion)
        fail("top level", "unsupported 'version' (this build reads version " +
                              std::to_string(kSceneVersion) + ")");
    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array())
        fail("top level", "'objects' must be a list");
    // A reference into `root`, so the document must outlive its use.
    return *objects;
}

void SceneChecks::read_object(json& node, ObjectData& od, size_t index,
                              std::unordered_map<int64_t, size_t>& index_of_id,
                              std::vector<FieldRefs>& refs,
                              const std::function<std::string()>& path) const {
    // `path` names the object alone; `where` a place inside it, as a message gives it.
    const auto where = [&](const std::string& type, const std::string& field = "") {
        // With type "Door" and field "Speed" this gives the object's path followed by "
        // Door.Speed"; without a field the dot is left out. The path is only worked out when a
        // check fails.
        return path() + " " + type + (field.empty() ? "" : "." + field);
    };
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
            fail(path(), "unknown key '" + it.key() + "'");
    if (!node.contains("id") || !node["id"].is_number_integer())
        fail(path(), "missing integer 'id'");
    // Ids are 63-bit path hashes (see object_id.h); a negative one would read as "no object".
    const json& id = node["id"];
    // Unsigned and signed numbers are compared in their own type. 9223372036854775808, one above
    // INT64_MAX, would turn negative if read as int64_t first, and the message would no longer
    // match the cause.
    if (id.is_number_unsigned() ? id.get<uint64_t>() > uint64_t(INT64_MAX) : id.get<int64_t>() < 0)
        fail(path(), "'id' must be from 0 to " + std::to_string(INT64_MAX));
    od.id = id.get<int64_t>();
    // emplace leaves an existing entry alone and reports false, which is how a repeated id shows
    // up. The stored index is the object's place in the scene data, used later to find a
    // reference's target.
    if (!index_of_id.emplace(od.id, index).second)
        fail(path(), "duplicate id " + std::to_string(od.id));
    if (auto t = node.find("tag"); t != node.end()) {
        if (!t->is_string()) fail(path(), "'tag' must be a string");
        od.tag = t->get<std::string>();
    }
    if (auto l = node.find("layer"); l != node.end()) {
        // Read as 64 bits so that the range test sees the real number: 4294967296 narrowed to int
        // would become 0 and pass.
        if (!l->is_number_integer() || l->get<int64_t>() < 0 || l->get<int64_t>() > 31)
            fail(path(), "'layer' must be an integer 0..31");
        od.layer = l->get<int>();
    }
    if (auto a = node.find("active"); a != node.end()) {
        if (!a->is_boolean()) fail(path(), "'active' must be true or false");
        od.active = a->get<bool>();
    }
    // A missing key gives the fallback, but a key that is present must hold exactly three
    // acceptable numbers; a malformed value never falls back.
    const auto vec3 = [&](const char* key, Vec3 fallback) {
        auto it = node.find(key);
        if (it == node.end()) return fallback;
        if (!it->is_array() || it->size() != 3 || !fits_float((*it)[0]) || !fits_float((*it)[1]) ||
            !fits_float((*it)[2]))
            fail(path(), std::string("'") + key + "' must be [x, y, z]");
        return Vec3{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    };
    od.position = vec3("position", Vec3::zero());
    // The file holds three Euler angles, and a missing rotation starts from zero angles.
    od.rotation = Quat::from_euler(vec3("rotation", Vec3::zero()));
    od.scale = vec3("scale", Vec3::one());

    auto comps = node.find("components");
    // Components are optional, and this return ends the function, so any check that applies to
    // every object belongs above it.
    if (comps == node.end()) return;
    if (!comps->is_array()) fail(path(), "'components' must be a list");
    for (auto& cj : *comps) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            fail(path(), "a component needs a 'type'");
        std::string type = cj["type"].get<std::string>();
        ComponentData cd;
        cd.cls = Registry::global().find(type);
        if (!cd.cls) fail(path(), "unknown component '" + type + "'");
        // Abstract component classes are registered without a factory, so they can be found by
        // name but not created.
        if (!cd.cls->creatable())
            fail(path(), "component '" + type + "' cannot be created from a file");
        for (auto it = cj.begin(); it != cj.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                fail(where(type), "unknown key '" + it.key() + "'");
        if (auto e = cj.find("enabled"); e != cj.end()) {
            if (!e->is_boolean()) fail(where(type), "'enabled' must be true or false");
            cd.enabled = e->get<bool>();
        }
        if (auto fields = cj.find("fields"); fields != cj.end()) {
            if (!fields->is_object()) fail(where(type), "'fields' must be an object");
            for (auto it = fields->begin(); it != fields->end(); ++it) {
                // The class's table starts with a copy of its base's fields, so inherited names
                // are found here too.
                const FieldInfo* f = cd.cls->find_field(it.key());
                if (!f) fail(where(type), "unknown field '" + it.key() + "'");
                std::vector<int64_t> ids;
                std::string problem = check_field_value(*f, it.value(), ids, resources_);
                if (!problem.empty())
                    fail(where(type, it.key()), problem + " (a " +
                                                    std::string(f->is_list ? "list of " : "") +
                                                    field_kind_name(f->kind) + " field)");
                // Ids are only collected here, together with the class and field needed for a
                // later message, because their targets may not have been read yet.
                if (!ids.empty()) refs.push_back({cd.cls, f, std::move(ids)});
            }
            // Without a "fields" key this pointer stays null, and build_scene then leaves the
            // component's fields as they were constructed.
            cd.fields = std::make_shared<FieldValues>(pack_field_values(*fields));
        }
        od.components.push_back(std::move(cd));
    }
}

// Covers the objects from `first` up to but not including `last`; `refs` runs parallel to
// `data.objects`, one list for each object.
void SceneChecks::check_references(const SceneData& data,
                                   const std::vector<std::vector<FieldRefs>>& refs, size_t first,
                                   size_t last) const {
    for (size_t i = first; i < last; ++i) {
        for (const auto& [cls, f, ids] : refs[i]) {
            std::string field = cls->name() + "." + f->name;
            for (int64_t id : ids) {
                auto it = data.index_of_id.find(id);
                if (it == data.index_of_id.end())
                    fail(object_path(data, i) + " " + field,
                         "dangling reference to object id " + std::to_string(id));
                // An object reference only needs its target to exist. A component reference also
                // needs a component of the right class on that object.
                if (f->kind == FieldKind::ComponentRef) {
                    const ClassInfo* want = Registry::global().find(f->ref_type);
                    const auto& comps = data.objects[it->second].components;
                    // A derived class satisfies a reference to its base through is_a. If the
                    // referenced type has no registered class, `want` is null, nothing matches and
                    // the message says "such" in place of a name.
                    bool found = want && std::any_of(comps.begin(), comps.end(),
                                                     [&](const ComponentData& c) {
                                                         return c.cls->is_a(*want);
                                                     });
                    if (!found)
                        fail(object_path(data, i) + " " + field,
                             "object id " + std::to_string(id) + " (" +
                                 object_path(data, it->second) + ") has no " +
                                 (want ? want->name() : std::string("such")) + " component");
                }
            }
        }
    }
}

}  // namespace eng
