/*
 * Turns scene text into a flat SceneData in two passes over one JSON tree. The first, flatten(),
 * walks the objects depth first, so a parent lands in the list before its children and nodes_
 * keeps the JSON node at the same index. The second reads the objects through that pairing, and
 * the references are checked after it, once the whole list is filled in.
 */
#include "engine/scene/scene_tree_parser.h"

#include "engine/core/json_text.h"

namespace eng {

using nlohmann::json;

namespace {

std::string line_col(std::string_view text, size_t byte) {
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

}  // namespace

SceneData SceneTreeParser::read(std::string_view text) {
    json root;
    // The reported byte counts from 1, and 0 means there is no position to show.
    if (JsonProblem problem; !parse_json_text(text, root, problem))
        checks_.fail(problem.byte > 0 ? line_col(text, problem.byte - 1) : "top level",
                     "not valid JSON (" + problem.what + ")");
    json& objects = checks_.check_header(root);
    data_.source = source_;
    for (auto& node : objects) flatten(node, -1, 0);
    std::vector<std::vector<FieldRefs>> refs(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Built only for a message, as in flatten().
        checks_.read_object(*nodes_[i], data_.objects[i], i, data_.index_of_id, refs[i],
                            [&] { return object_path(data_, i); });
    }
    checks_.check_references(data_, refs, 0, refs.size());
    // The pointers lead into `root`, which dies with this call.
    nodes_.clear();
    return std::move(data_);
}

void SceneTreeParser::flatten(json& node, int parent, int depth) {
    // Messages build the path only on failure: building it for every object would cost the
    // square of the depth.
    const auto here = [&](const std::string& name) {
        return parent < 0 ? name : object_path(data_, size_t(parent)) + "/" + name;
    };
    if (!node.is_object()) checks_.fail(here("?"), "an object must be a JSON object");
    auto name = node.find("name");
    if (name == node.end() || !name->is_string()) checks_.fail(here("?"), "missing 'name'");
    // Depth starts at 0, so the deepest level accepted is kMaxSceneDepth - 1. The limit also
    // bounds this recursion.
    if (depth >= kMaxSceneDepth)
        checks_.fail(here(name->get<std::string>()),
                     "objects nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
    ObjectData od;
    od.name = name->get<std::string>();
    od.parent = parent;
    // An index stays good while the recursion below grows the list; a reference might not.
    size_t index = data_.objects.size();
    data_.objects.push_back(std::move(od));
    nodes_.push_back(&node);
    if (auto kids = node.find("children"); kids != node.end()) {
        if (!kids->is_array())
            checks_.fail(here(data_.objects[index].name), "'children' must be a list");
        for (auto& k : *kids) flatten(k, static_cast<int>(index), depth + 1);
    }
}

SceneData parse_scene_tree(std::string_view text, const std::string& source,
                           const Resources* resources) {
    return SceneTreeParser(source, resources).read(text);
}

}  // namespace eng
