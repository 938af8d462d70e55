/*
 * Assembles the engine systems that the game and the scene editor have in common, and supplies the
 * links between modules: physics gets its collider triangles from render meshes, and scripts get
 * their pointer targets from the interface. Both programs call add_game_systems before they start
 * a scene. The order of the add_system calls is the stepping order, so moving one changes
 * behaviour.
 */
#include "app/game_systems.h"

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/automation/script_runner.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_data.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_assets.h"
#include "engine/scene/content_error.h"
#include "engine/scene/object.h"
#include "engine/platform/engine.h"
#include "engine/system/system_services.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"

namespace {

// Mesh colliders take their triangles from the mesh files the renderer draws.
std::shared_ptr<const eng::MeshData> mesh_triangles(const eng::Object& object, const eng::ResourceRef& name) {
    eng::World& world = object.world();
    std::shared_ptr<eng::Mesh> mesh;
    try {
        // A mesh named by the collider wins; the object's own MeshFilter is asked only when that
        // name is empty. With neither, mesh stays null and the result is null.
        if (!name.name.empty()) {
            mesh = eng::RenderAssets::of(world).mesh(name.name);
        } else if (auto* filter = object.get_component<eng::MeshFilter>()) {
            mesh = filter->shared_mesh();
        }
    } catch (const eng::ContentError& e) {
        // A content error stops here: it is reported to the world and becomes a null result
        // instead of an exception passing through the physics code that asked.
        world.report_content_error(e.what());
        return nullptr;
    }
    if (!mesh) return nullptr;
    auto data = std::make_shared<eng::MeshData>();
    data->vertices = mesh->positions;
    data->indices = mesh->indices;
    return data;
}

}  // namespace

void add_game_systems(eng::Engine& engine, bool headless, eng::StandInAdsMode ads) {
    auto& physics = engine.add_system(std::make_unique<eng::PhysicsWorld>());
    // Set before a scene is started, so the source is in place when the first mesh collider needs
    // it.
    physics.set_mesh_source(mesh_triangles);
    engine.add_system(std::make_unique<eng::UiSystem>());
    engine.add_system(std::make_unique<eng::SystemServices>(engine.log()));
    eng::StandInVideoDef videos;
    videos.mode = ads;
    videos.show_card = !headless;
    engine.add_system(std::make_unique<eng::StandInVideoService>(engine.log(), videos));
    eng::AudioSystemDef audio;
    audio.output = headless ? eng::AudioOutput::None : eng::AudioOutput::Device;
    engine.add_system(std::make_unique<eng::AudioSystem>(engine.log(), audio));
}

void add_interface_hooks(eng::ScriptHooks& hooks) {
    hooks.find_pointer_target = [](eng::World& world, std::string_view name) {
        return eng::interface_screen_center(world, name);
    };
}
