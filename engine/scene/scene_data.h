#pragma once
// A parsed and fully checked scene or template file, ready to build. The field values stay in the
// file's own form, opaque here: only the engine's scene code reads them (scene_parser.h).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

class ClassInfo;
struct FieldInfo;
class Resources;
struct FieldValues;

inline constexpr const char* kSceneFormat = "minigolf-scene";
inline constexpr int kSceneVersion = 1;
// Deepest chain of children a scene or template file may hold (a root alone is one level);
// deeper files are refused with a content error. Our deepest scene nests 6 levels.
inline constexpr int kMaxSceneDepth = 256;

struct ComponentData {
    const ClassInfo* cls = nullptr;
    bool enabled = true;
    // Checked: every name and value fits. Null when the file sets none.
    std::shared_ptr<const FieldValues> fields;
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

// Object path for messages: "Course_3/Hole/Cup".
std::string object_path(const SceneData& data, size_t index);

}  // namespace eng
