#pragma once
// Engine-internal (only engine .cpp files include it): the scene file reader that holds the whole
// JSON tree of the file while it checks it. It walks the tree in file order and so reports the
// fault a reader of the file meets first; the streaming reader (scene_parser.h) hands it every
// file it refuses, to say what is wrong.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_checks.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/scene_parser.h"

namespace eng {

class SceneTreeParser {
public:
    SceneTreeParser(std::string source, const Resources* resources)
        : source_(std::move(source)), checks_(source_, resources) {}
    // Parses the JSON and lays out the objects, then checks each and the references last.
    SceneData read(std::string_view text);

private:
    void flatten(nlohmann::json& node, int parent, int depth);

    std::string source_;
    SceneChecks checks_;
    std::vector<nlohmann::json*> nodes_;  // same order as data_.objects
    SceneData data_;
};

}  // namespace eng
