/*
 * Builds an object's path by climbing its parent indices, and runs the stepwise parser to its end
 * in one call.
 */
#include "engine/scene/scene_data.h"

#include "engine/scene/scene_parser.h"

namespace eng {

std::string object_path(const SceneData& data, size_t index) {
    std::vector<const std::string*> names;
    // The index is signed so that a root's parent, -1, ends the climb.
    for (int i = static_cast<int>(index); i >= 0; i = data.objects[i].parent)
        names.push_back(&data.objects[i].name);
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return out;
}

SceneData parse_scene(const std::string& text, const std::string& source,
                      const Resources* resources) {
    SceneParser parser(source, resources);
    parser.begin(text);
    parser.check_some(SIZE_MAX);
    return parser.take();
}

}  // namespace eng
