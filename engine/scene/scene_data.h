#pragma once
// Engine-internal: a parsed and fully checked scene or template file, ready to build.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

class ClassInfo;
struct FieldInfo;
class Resources;

inline constexpr const char* kSceneFormat = "minigolf-scene";
inline constexpr int kSceneVersion = 1;
// Deepest chain of children a scene or template file may hold (a root alone is one level);
// deeper files are refused with a content error. Our deepest scene nests 6 levels.
inline constexpr int kMaxSceneDepth = 256;

struct ComponentData {
    const ClassInfo* cls = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();  // checked: every name and value fits
};

struct ObjectData {
    int64_t id = 0;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    int parent = -1;  // index into SceneData::objects, -1 for a root
    std::vector<ComponentData> components;
};

struct SceneData {
    std::string source;              // file name for messages
    std::vector<ObjectData> objects;  // depth-first, parents before children
    std::unordered_map<int64_t, size_t> index_of_id;
};

// Parses and checks a whole scene file. Throws ContentError naming the file, the line (syntax) or
// the object path and field (content): unknown component, unknown field, wrong type, duplicate id,
// dangling reference, missing resource. `resources` may be null to skip resource checks.
SceneData parse_scene(const std::string& text, const std::string& source, const Resources* resources);

// The same in steps, for loads spread over frames: `begin` parses the JSON, then each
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

// Object path for messages: "Course_3/Hole/Cup".
std::string object_path(const SceneData& data, size_t index);

}  // namespace eng
