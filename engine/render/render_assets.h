#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace eng {

class Material;
class Mesh;
class Resources;
class Texture;
class World;

// Meshes (".mesh"), materials (".mat") and textures (".png", ".jpg") by resource name, loaded on
// first use and then shared: every caller asking for "grass" gets the same Material, so editing
// it changes every renderer that uses it. A broken or missing file throws ContentError naming
// the file (or the name) and the fault, and later requests for it throw the same again without
// touching the disk.
class RenderAssets {
public:
    explicit RenderAssets(const Resources& resources) : resources_(resources) {}

    // The assets of a world, over its Resources; made on first use and dropped with the world.
    static RenderAssets& of(World& world);

    std::shared_ptr<Mesh> mesh(const std::string& name);
    std::shared_ptr<Material> material(const std::string& name);
    std::shared_ptr<Texture> texture(const std::string& name);

    // Assets made in code (tests, generated geometry) under a resource name; they replace any
    // cached entry of that name.
    void add(const std::string& name, std::shared_ptr<Mesh> mesh);
    void add(const std::string& name, std::shared_ptr<Material> material);
    void add(const std::string& name, std::shared_ptr<Texture> texture);

    // Lets go of meshes and textures loaded from files that nothing else holds; a later request
    // loads them again (the renderer frees their GPU copies on its next sweep). Materials stay,
    // as code may have changed them, and so does anything added in code. Returns how many went.
    size_t drop_unused();

private:
    template <class T>
    struct Entry {
        std::shared_ptr<T> asset;
        std::string error;  // set when loading failed
    };
    // Entries are keyed by file path, so "wall" and "materials/wall" are one shared material;
    // names that found no file, and assets added in code, are keyed by "name:" + name.
    template <class T, class LoadFn>
    std::shared_ptr<T> get(std::map<std::string, Entry<T>>& cache, const std::string& name,
                           const char* kind, std::initializer_list<const char*> extensions,
                           LoadFn load);

    const Resources& resources_;
    std::map<std::string, Entry<Mesh>> meshes_;
    std::map<std::string, Entry<Material>> materials_;
    std::map<std::string, Entry<Texture>> textures_;
};

}  // namespace eng
