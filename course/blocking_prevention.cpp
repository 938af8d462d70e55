/*
 * Makes scenery see-through when its collider enters the trigger and solid again when it leaves.
 * Both events run one routine, which picks the materials to change by their names; the same two
 * words decide the answer fades() gives to code that only needs to ask.
 */
#include "course/blocking_prevention.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/scene/content_error.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

MG_COMPONENT(Blocking_Prevention) {
    c.field(MG_F(IsActive)).field(MG_F(Transparency)).field(MG_F(mat_trans)).field(MG_F(mat_opeq));
}

void Blocking_Prevention::on_trigger_enter(eng::Component& other_collider) {
    fade(other_collider, true);
}
void Blocking_Prevention::on_trigger_exit(eng::Component& other_collider) {
    fade(other_collider, false);
}

// Reads the shared materials, since nothing is changed here.
bool Blocking_Prevention::fades(eng::Object& o) {
    auto* renderer = o.get_component<eng::MeshRenderer>();
    if (!renderer) return false;
    for (const auto& m : renderer->shared_materials())
        if (m && (m->name.find("trans") != std::string::npos ||
                  m->name.find("BackColor") != std::string::npos))
            return true;
    return false;
}

void Blocking_Prevention::fade(eng::Component& other_collider, bool faded) {
    if (!IsActive) return;
    auto* renderer = other_collider.object().get_component<eng::MeshRenderer>();
    if (!renderer) return;
    std::shared_ptr<eng::Material> shader_source;
    const eng::ResourceRef& source = faded ? mat_trans : mat_opeq;
    // With no name, or when the load fails, shader_source stays null: "BackColor" materials then
    // keep the shader they have, while "trans" ones still change alpha.
    if (!source.name.empty()) {
        try {
            shader_source = eng::RenderAssets::of(world()).material(source.name);
        } catch (const eng::ContentError& e) {
            world().report_content_error(e.what());
        }
    }
    // The renderer's own copies: other objects sharing the material stay as they are.
    for (const auto& m : renderer->materials()) {
        if (!m) continue;
        // This test comes first, so a material with both words in its name changes only its alpha.
        if (m->name.find("trans") != std::string::npos) {
            m->color.a = faded ? Transparency : 1.0f;
        } else if (m->name.find("BackColor") != std::string::npos && shader_source) {
            m->shader = shader_source->shader;
        }
    }
}
