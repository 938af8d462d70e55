#pragma once
// Engine-internal (only engine .cpp files include it): the scene file parser and the field values
// it keeps, in JSON.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_data.h"

namespace eng {

// A component's field values as the file gives them, by field name.
struct FieldValues {
    nlohmann::json json;
};

// parse_scene (scene_data.h) in steps, for loads spread over frames: `begin` parses the JSON, then each
// `check_some` call checks up to `budget` more objects; returns true when all are checked.
class SceneParser {
public:
    SceneParser(std::string source, const Resources* resources) : source_(std::move(source)), resources_(resources) {}
    void begin(const std::string& text);
    bool check_some(size_t budget);
    float fraction_checked() const;
    SceneData take();

private:
    void flatten(nlohmann::json& node, int parent, int depth);
    void check_object(size_t index);
    void check_references();

    std::string source_;
    const Resources* resources_;
    nlohmann::json root_;
    std::vector<nlohmann::json*> nodes_;  // same order as data_.objects
    struct FieldRefs {
        const ClassInfo* cls;
        const FieldInfo* field;
        std::vector<int64_t> ids;
    };
    std::vector<std::vector<FieldRefs>> refs_;  // per object
    size_t checked_ = 0;
    SceneData data_;
};

}  // namespace eng
