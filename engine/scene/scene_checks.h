#pragma once
// Engine-internal (only engine .cpp files include it): the checks of a scene file's content that
// its two readers share (scene_parser.h), so both refuse the same files with the same words.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_data.h"
#include "engine/scene/scene_parser.h"

namespace eng {

// Every check throws ContentError "<file>: <where>: <what>" at the first fault it finds.
class SceneChecks {
public:
    SceneChecks(const std::string& source, const Resources* resources)
        : source_(source), resources_(resources) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const;

    // The top of the file: a JSON object with our format and version; returns its "objects",
    // which must be a list.
    nlohmann::json& check_header(nlohmann::json& root) const;

    // Reads and checks an object's own keys into `od`: every key known, id, tag, layer, active,
    // pose, components and their field values, which move out of `node` into `od`. The name,
    // parent and children are the caller's, who walks the tree. `index` is where `od` stands,
    // recorded in `index_of_id` (a duplicate id is refused); the ids its fields name go to
    // `refs`, for check_references once every object is read. `path` makes the object path,
    // called only for a message.
    void read_object(nlohmann::json& node, ObjectData& od, size_t index,
                     std::unordered_map<int64_t, size_t>& index_of_id, std::vector<FieldRefs>& refs,
                     const std::function<std::string()>& path) const;

    // The references recorded for objects [first, last) of `data`: each names an object of the
    // file, and one that has the component its field wants.
    void check_references(const SceneData& data, const std::vector<std::vector<FieldRefs>>& refs,
                          size_t first, size_t last) const;

private:
    const std::string& source_;
    const Resources* resources_;
};

}  // namespace eng
