#include "engine/render/render_assets.h"

#include <unordered_map>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/content_error.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
// World ids are never reused, so an entry can only belong to its own world; entries of worlds
// that are gone are dropped on the next lookup.
std::unordered_map<uint32_t, std::unique_ptr<RenderAssets>>& assets_by_world() {
    static std::unordered_map<uint32_t, std::unique_ptr<RenderAssets>> table;
    return table;
}
}  // namespace

RenderAssets& RenderAssets::of(World& world) {
    auto& table = assets_by_world();
    if (auto it = table.find(world.id()); it != table.end()) return *it->second;
    std::erase_if(table, [](const auto& entry) { return World::from_id(entry.first) == nullptr; });
    return *table.emplace(world.id(), std::make_unique<RenderAssets>(world.resources()))
                .first->second;
}

size_t RenderAssets::drop_unused() {
    // Only what came from a file ("file:" keys) can come back; "name:" keys are assets added in
    // code and names that found no file.
    auto unused = [](const auto& entry) {
        return entry.first.rfind("file:", 0) == 0 && entry.second.asset &&
               entry.second.asset.use_count() == 1;
    };
    return std::erase_if(meshes_, unused) + std::erase_if(textures_, unused);
}

template <class T, class LoadFn>
std::shared_ptr<T> RenderAssets::get(std::map<std::string, Entry<T>>& cache,
                                     const std::string& name, const char* kind,
                                     std::initializer_list<const char*> extensions, LoadFn load) {
    auto cached = [](const Entry<T>& e) {
        if (!e.error.empty()) throw ContentError(e.error);
        return e.asset;
    };
    if (auto it = cache.find("name:" + name); it != cache.end()) return cached(it->second);
    std::vector<std::string> exts(extensions.begin(), extensions.end());
    auto file = resources_.find(name, exts);
    bool fits = false;
    if (file)
        for (const auto& e : exts) fits = fits || file->extension() == e;
    if (!fits) {
        Entry<T>& entry = cache["name:" + name];
        entry.error = std::string("no ") + kind + " named '" + name + "'";
        if (file) entry.error += " (" + file->string() + " is not one)";
        throw ContentError(entry.error);
    }
    const std::string key = "file:" + file->lexically_normal().string();
    if (auto it = cache.find(key); it != cache.end()) return cached(it->second);
    Entry<T>& entry = cache[key];
    try {
        entry.asset = std::make_shared<T>(load(*file));
    } catch (const ContentError& e) {
        entry.error = e.what();
        throw;
    } catch (const std::exception& e) {
        // Whatever a loader or its library throws (out of memory for one), the caller sees a
        // broken asset file, as for any other fault in it.
        entry.error = file->string() + ": cannot be loaded: " + e.what();
        throw ContentError(entry.error);
    }
    return entry.asset;
}

std::shared_ptr<Mesh> RenderAssets::mesh(const std::string& name) {
    return get(meshes_, name, "mesh", {".mesh"}, [&](const std::filesystem::path& f) {
        Mesh m = Mesh::load(f);
        m.name = name;
        return m;
    });
}

std::shared_ptr<Material> RenderAssets::material(const std::string& name) {
    return get(materials_, name, "material", {".mat"}, [&](const std::filesystem::path& f) {
        Material m = Material::load(f, name);
        // A material naming a texture that does not exist is as broken as bad JSON: say so now,
        // not as a grey surface later.
        if (!m.main_texture.empty() && !resources_.exists(m.main_texture.name) &&
            !textures_.count("name:" + m.main_texture.name))
            throw ContentError(f.string() + ": \"main_texture\": no texture named '" +
                               m.main_texture.name + "'");
        return m;
    });
}

std::shared_ptr<Texture> RenderAssets::texture(const std::string& name) {
    return get(textures_, name, "texture", {".png", ".jpg"}, [&](const std::filesystem::path& f) {
        Texture t = Texture::load(f);
        t.name = name;
        return t;
    });
}

void RenderAssets::add(const std::string& name, std::shared_ptr<Mesh> mesh) {
    meshes_["name:" + name] = {std::move(mesh), ""};
}
void RenderAssets::add(const std::string& name, std::shared_ptr<Material> material) {
    materials_["name:" + name] = {std::move(material), ""};
}
void RenderAssets::add(const std::string& name, std::shared_ptr<Texture> texture) {
    textures_["name:" + name] = {std::move(texture), ""};
}

}  // namespace eng
