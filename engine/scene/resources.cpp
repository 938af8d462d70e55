/*
 * Maps resource names to files and turns template files into live objects. add_root fills
 * by_name_, find picks a path from it, and template_data keeps the parsed result in templates_.
 * Both instantiate methods hand that data to build_scene and turn a ContentError into a reported
 * error and a null result. A root must be added before names below it are looked up.
 */
#include "engine/scene/resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/asset_file.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/world.h"

namespace eng {

namespace fs = std::filesystem;

// Defined here because destroying templates_ needs the complete SceneData, which the header only
// forward-declares.
Resources::Resources() = default;
Resources::~Resources() = default;

void Resources::add_root(const fs::path& dir) {
    // "balls/Ball_1.json" gets the keys "balls/Ball_1" and "Ball_1". A file directly in the root
    // gets one key, since both would be equal.
    auto add = [&](const fs::path& relative) {
        fs::path rel = fs::path(relative).replace_extension();
        by_name_.emplace(rel.generic_string(), dir / relative);
        if (rel.has_parent_path()) by_name_.emplace(rel.filename().string(), dir / relative);
    };
    std::string list, why;
    if (read_asset_file(dir / "assets.index", list, why) == AssetRead::Done) {
        std::istringstream lines(list);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Normalizing first exposes a hidden climb: "a/../../b" becomes "../b" and is skipped.
            // The empty test must come first, because an empty path has no first element to read.
            const fs::path rel = fs::path(line).lexically_normal();
            // Only paths inside the root: no absolute ones, no way up.
            if (line.empty() || rel.is_absolute() || *rel.begin() == "..") continue;
            add(rel);
        }
        return;
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    // The build's assets folder links the source tree's folders in, so links are followed; the
    // depth cap keeps a link that loops from running on.
    constexpr int kMaxDepth = 16;
    for (auto it = fs::recursive_directory_iterator(
             dir, fs::directory_options::follow_directory_symlink, ec);
         it != fs::recursive_directory_iterator(); ++it) {
        // Entries at depth 16 are still indexed; only the descent below them stops.
        if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
        if (!it->is_regular_file()) continue;
        // Lexically: fs::relative would resolve the links and name the file from outside `dir`.
        add(it->path().lexically_relative(dir));
    }
}

bool Resources::exists(const std::string& name) const {
    return by_name_.count(name) > 0;
}

std::optional<fs::path> Resources::find(const std::string& name,
                                        const std::vector<std::string>& extensions) const {
    auto [begin, end] = by_name_.equal_range(name);
    if (begin == end) return std::nullopt;
    // Extension order outranks insertion order. Extensions include the dot, and when none matches,
    // the file indexed first is returned whatever its type.
    for (const auto& ext : extensions)
        for (auto it = begin; it != end; ++it)
            if (it->second.extension() == ext) return it->second;
    return begin->second;
}

const SceneData& Resources::template_data(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return *it->second;
    auto file = find(name, {".json"});
    if (!file) throw ContentError("no template named '" + name + "'");
    std::string text, why;
    if (read_asset_file(*file, text, why) != AssetRead::Done)
        throw ContentError(file->string() + ": cannot be read (" + why + ")");
    auto data = std::make_unique<SceneData>(parse_scene(text, file->string(), this));
    size_t roots = 0;
    for (const auto& o : data->objects) roots += o.parent < 0;
    if (roots != 1)
        throw ContentError(file->string() + ": a template must hold exactly one root object");
    // Cached only after every check has passed, so a broken template throws again on each request.
    return *templates_.emplace(name, std::move(data)).first->second;
}

Object* Resources::instantiate(World& world, const std::string& name, Vec3 position, Quat rotation,
                               Transform* parent) {
    try {
        // template_data finishes before build_scene starts, so a broken template adds nothing to
        // the world. front() relies on the one-root check there.
        auto roots = build_scene(world, template_data(name), parent, RootPose{position, rotation});
        return roots.front();
    } catch (const ContentError& e) {
        world.report_content_error(e.what());
        return nullptr;
    }
}

Object* Resources::instantiate_at_own_pose(World& world, const std::string& name,
                                           Transform* parent) {
    try {
        return build_scene(world, template_data(name), parent, std::nullopt).front();
    } catch (const ContentError& e) {
        world.report_content_error(e.what());
        return nullptr;
    }
}

}  // namespace eng
