#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

class Object;
class Transform;
class World;
struct SceneData;

// Templates and assets addressed by resource name: a file's path below a resource root without
// its extension ("balls/Ball_1"), or just its file name without extension ("Ball_1") when that is
// unique. Templates are scene files with one root object; parsed once, then cached.
class Resources {
public:
    Resources();
    ~Resources();

    // Indexes every file below `dir`. Later roots do not override names already known. A root
    // holding an "assets.index" (one path relative to the root per line) indexes just those:
    // an Android app's assets cannot be listed, so its build writes the list.
    void add_root(const std::filesystem::path& dir);
    bool exists(const std::string& name) const;
    // The file for a name, preferring one of `extensions` (in order) when several share it.
    std::optional<std::filesystem::path> find(
        const std::string& name, const std::vector<std::string>& extensions = {}) const;

    // Copies the template `name` into the world at a world pose. Returns nullptr, after logging a
    // content error, when the template is missing or broken.
    Object* instantiate(World& world, const std::string& name, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
    // The same at the pose the template's root was saved with.
    Object* instantiate_at_own_pose(World& world, const std::string& name,
                                    Transform* parent = nullptr);
    // The checked data of a template (throws ContentError).
    const SceneData& template_data(const std::string& name);

private:
    std::multimap<std::string, std::filesystem::path> by_name_;
    std::map<std::string, std::unique_ptr<SceneData>> templates_;
};

}  // namespace eng
