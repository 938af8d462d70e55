/*
 * Turns scene text into checked SceneData, throwing a ContentError that names the source and the
 * place of the problem. begin parses the JSON and flattens the object tree into parallel arrays,
 * check_some validates those objects in slices and then their references, and take hands over the
 * result. The steps must run in that order, with check_some repeated until it returns true. Until
 * take, nodes_ points into root_, so root_ must not be changed in a way that moves its nodes.
 */
#include "engine/scene/scene_data.h"

#include "engine/scene/scene_parser.h"

#include <algorithm>

#include "engine/core/json_text.h"
#include "engine/scene/content_error.h"
#include "engine/scene/field_json.h"
#include "engine/scene/registry.h"

namespace eng {

using nlohmann::json;

namespace {

[[noreturn]] void fail(const std::string& source, const std::string& where, const std::string& what) {
    throw ContentError(source + ": " + where + ": " + what);
}

std::string line_col(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// `path` gives the object path for a message.
template <class Path>
Vec3 read_vec3(const json& node, const char* key, Vec3 fallback, const std::string& source,
               const Path& path) {
    // A missing key yields the fallback, while a present but malformed value is an error. The size
    // test must precede the element tests, which index up to 2.
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !fits_float((*it)[0]) || !fits_float((*it)[1]) ||
        !fits_float((*it)[2]))
        fail(source, path(), std::string("'") + key + "' must be [x, y, z]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

const std::vector<std::string> kObjectKeys = {"id", "name", "tag", "layer", "active", "position",
                                              "rotation", "scale", "components", "children"};

}  // namespace

// Walks the parent indices up to the root, where parent is -1, then joins the names in reverse:
// Ball under Rack under Table gives "Table/Rack/Ball".
std::string object_path(const SceneData& data, size_t index) {
    std::vector<const std::string*> names;
    for (int i = static_cast<int>(index); i >= 0; i = data.objects[i].parent) names.push_back(&data.objects[i].name);
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return out;
}

void SceneParser::begin(const std::string& text) {
    // problem.byte is one-based, with 0 meaning no position is known, hence the subtraction and
    // the "top level" fallback.
    if (JsonProblem problem; !parse_json_text(text, root_, problem))
        fail(source_, problem.byte > 0 ? line_col(text, problem.byte - 1) : "top level",
             "not valid JSON (" + problem.what + ")");
    if (!root_.is_object()) fail(source_, "top level", "expected a JSON object");
    // Checked as a string first: value() throws a JSON type error, not a ContentError, for
    // "format": 1, which no caller catches.
    auto format = root_.find("format");
    if (format == root_.end() || !format->is_string() || format->get<std::string>() != kSceneFormat)
        fail(source_, "top level", std::string("'format' must be \"") + kSceneFormat + "\"");
    if (!root_.contains("version") || !root_["version"].is_number_integer() || root_["version"].get<int>() != kSceneVersion)
        fail(source_, "top level", "unsupported 'version' (this build reads version " + std::to_string(kSceneVersion) + ")");
    auto objects = root_.find("objects");
    if (objects == root_.end() || !objects->is_array()) fail(source_, "top level", "'objects' must be a list");
    data_.source = source_;
    for (auto& node : *objects) flatten(node, -1, 0);
    // One reference list per object, under the same index as nodes_ and data_.objects;
    // check_object writes to its slot without growing the vector.
    refs_.resize(nodes_.size());
}

// Stores the tree in pre-order, so a parent's index is always lower than its children's. A root A
// with children B and C, followed by a root D, gets the parents -1, 0, 0, -1. Only names and
// parents are filled in here; check_object reads the rest.
void SceneParser::flatten(json& node, int parent, int depth) {
    // Messages build the path only on failure: building it for every object would cost the
    // square of the depth.
    const auto here = [&](const std::string& name) {
        return parent < 0 ? name : object_path(data_, size_t(parent)) + "/" + name;
    };
    if (!node.is_object()) fail(source_, here("?"), "an object must be a JSON object");
    auto name = node.find("name");
    if (name == node.end() || !name->is_string()) fail(source_, here("?"), "missing 'name'");
    // Roots have depth 0, so exactly kMaxSceneDepth levels are accepted. The limit also bounds
    // this function's recursion.
    if (depth >= kMaxSceneDepth)
        fail(source_, here(name->get<std::string>()),
             "objects nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
    ObjectData od;
    od.name = name->get<std::string>();
    od.parent = parent;
    // Kept as an index rather than a reference, because the recursive calls below grow
    // data_.objects and may move its elements.
    size_t index = data_.objects.size();
    data_.objects.push_back(std::move(od));
    nodes_.push_back(&node);
    if (auto kids = node.find("children"); kids != node.end()) {
        if (!kids->is_array())
            fail(source_, here(data_.objects[index].name), "'children' must be a list");
        for (auto& k : *kids) flatten(k, static_cast<int>(index), depth + 1);
    }
}

void SceneParser::check_object(size_t i) {
    json& node = *nodes_[i];
    // Built only for a message, as in flatten().
    const auto path = [&] { return object_path(data_, i); };
    ObjectData& od = data_.objects[i];
    // Unknown keys are errors, so a misspelled optional key is reported instead of silently
    // leaving its default.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
            fail(source_, path(), "unknown key '" + it.key() + "'");
    if (!node.contains("id") || !node["id"].is_number_integer()) fail(source_, path(), "missing integer 'id'");
    // Ids are 63-bit path hashes (see object_id.h); a negative one would read as "no object".
    const json& id = node["id"];
    // Unsigned values are compared as uint64_t, since 9223372036854775808 converted to int64_t
    // first would wrap to a negative number.
    if (id.is_number_unsigned() ? id.get<uint64_t>() > uint64_t(INT64_MAX) : id.get<int64_t>() < 0)
        fail(source_, path(), "'id' must be from 0 to " + std::to_string(INT64_MAX));
    od.id = id.get<int64_t>();
    if (!data_.index_of_id.emplace(od.id, i).second)
        fail(source_, path(), "duplicate id " + std::to_string(od.id));
    if (auto t = node.find("tag"); t != node.end()) {
        if (!t->is_string()) fail(source_, path(), "'tag' must be a string");
        od.tag = t->get<std::string>();
    }
    if (auto l = node.find("layer"); l != node.end()) {
        // The range is tested in 64 bits before narrowing: 4294967297 cut down to a 32-bit int
        // would become 1 and pass.
        if (!l->is_number_integer() || l->get<int64_t>() < 0 || l->get<int64_t>() > 31)
            fail(source_, path(), "'layer' must be an integer 0..31");
        od.layer = l->get<int>();
    }
    if (auto a = node.find("active"); a != node.end()) {
        if (!a->is_boolean()) fail(source_, path(), "'active' must be true or false");
        od.active = a->get<bool>();
    }
    od.position = read_vec3(node, "position", Vec3::zero(), source_, path);
    // The file holds three Euler angles, converted here once; a missing key gives the rotation for
    // zero angles.
    od.rotation = Quat::from_euler(read_vec3(node, "rotation", Vec3::zero(), source_, path));
    od.scale = read_vec3(node, "scale", Vec3::one(), source_, path);

    auto comps = node.find("components");
    if (comps == node.end()) return;
    if (!comps->is_array()) fail(source_, path(), "'components' must be a list");
    for (auto& cj : *comps) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            fail(source_, path(), "a component needs a 'type'");
        std::string type = cj["type"].get<std::string>();
        ComponentData cd;
        cd.cls = Registry::global().find(type);
        if (!cd.cls) fail(source_, path(), "unknown component '" + type + "'");
        // Abstract classes are registered without a factory, so they can serve as bases but not be
        // named in a scene.
        if (!cd.cls->creatable())
            fail(source_, path(), "component '" + type + "' cannot be created from a file");
        for (auto it = cj.begin(); it != cj.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                fail(source_, path() + " " + type, "unknown key '" + it.key() + "'");
        if (auto e = cj.find("enabled"); e != cj.end()) {
            if (!e->is_boolean())
                fail(source_, path() + " " + type, "'enabled' must be true or false");
            cd.enabled = e->get<bool>();
        }
        if (auto fields = cj.find("fields"); fields != cj.end()) {
            if (!fields->is_object())
                fail(source_, path() + " " + type, "'fields' must be an object");
            for (auto it = fields->begin(); it != fields->end(); ++it) {
                const FieldInfo* f = cd.cls->find_field(it.key());
                if (!f) fail(source_, path() + " " + type, "unknown field '" + it.key() + "'");
                std::vector<int64_t> ids;
                std::string problem = check_field_value(*f, it.value(), ids, resources_);
                if (!problem.empty())
                    fail(source_, path() + " " + type + "." + it.key(),
                         problem + " (a " + std::string(f->is_list ? "list of " : "") +
                             field_kind_name(f->kind) + " field)");
                // Only collected here: a reference may name an object further on whose id is not
                // yet in index_of_id.
                if (!ids.empty()) refs_[i].push_back({cd.cls, f, std::move(ids)});
            }
            // Moves the JSON out of root_, so an object can be checked only once. Without a
            // "fields" key the pointer stays null, which build_scene tests for.
            cd.fields = std::make_shared<FieldValues>(FieldValues{std::move(*fields)});
        }
        od.components.push_back(std::move(cd));
    }
}

// Needs index_of_id and the component lists of all objects, so it runs only after the last
// check_object.
void SceneParser::check_references() {
    for (size_t i = 0; i < refs_.size(); ++i) {
        for (const auto& [cls, f, ids] : refs_[i]) {
            std::string field = cls->name() + "." + f->name;
            for (int64_t id : ids) {
                auto it = data_.index_of_id.find(id);
                if (it == data_.index_of_id.end())
                    fail(source_, object_path(data_, i) + " " + field,
                         "dangling reference to object id " + std::to_string(id));
                if (f->kind == FieldKind::ComponentRef) {
                    const ClassInfo* want = Registry::global().find(f->ref_type);
                    const auto& comps = data_.objects[it->second].components;
                    // is_a accepts derived classes, so a reference to a base component is
                    // satisfied by an object holding a subclass. An unregistered reference type
                    // leaves want null and counts as not found.
                    bool found = want && std::any_of(comps.begin(), comps.end(),
                                                     [&](const ComponentData& c) { return c.cls->is_a(*want); });
                    if (!found)
                        fail(source_, object_path(data_, i) + " " + field,
                             "object id " + std::to_string(id) + " (" +
                                 object_path(data_, it->second) + ") has no " +
                                 (want ? want->name() : std::string("such")) + " component");
                }
            }
        }
    }
}

// The budget counts objects, letting a caller spread the work. With 250 objects and a budget of
// 100, the calls return false, false, true; the third checks the last 50 and then all references
// in one go.
bool SceneParser::check_some(size_t budget) {
    size_t end = std::min(nodes_.size(), checked_ + budget);
    for (; checked_ < end; ++checked_) check_object(checked_);
    if (checked_ < nodes_.size()) return false;
    check_references();
    return true;
}

float SceneParser::fraction_checked() const {
    // An empty scene counts as complete, which also avoids dividing zero by zero.
    return nodes_.empty() ? 1.0f : static_cast<float>(checked_) / static_cast<float>(nodes_.size());
}

SceneData SceneParser::take() {
    // The pointers go before the tree they point into. Field values survive because check_object
    // moved them into data_.
    nodes_.clear();
    root_ = json();
    return std::move(data_);
}

SceneData parse_scene(const std::string& text, const std::string& source, const Resources* resources) {
    SceneParser parser(source, resources);
    parser.begin(text);
    // The budget exceeds any object count, so this single call completes all checks or throws, and
    // its result needs no test.
    parser.check_some(SIZE_MAX);
    return parser.take();
}

}  // namespace eng
