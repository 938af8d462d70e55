/*
 * Turns the list of material names into one material per slot and hands them out shared or as
 * private copies. Every getter calls resolve() first, which reloads the slots only when the names
 * differ from those last resolved. own_ marks the slots that already hold a copy of this
 * renderer's own.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/scene/content_error.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {

void MeshRenderer::resolve() {
    // Any change to the list rebuilds all slots, which also drops private copies and edits made to
    // them.
    if (resolved_once_ && resolved_names_ == material_names) return;
    resolved_once_ = true;
    resolved_names_ = material_names;
    // Unnamed and failed slots stay null and keep their position, so slot i still goes with
    // sub-mesh i.
    slots_.assign(material_names.size(), nullptr);
    own_.assign(material_names.size(), false);
    for (size_t i = 0; i < material_names.size(); ++i) {
        if (material_names[i].empty()) continue;
        try {
            slots_[i] = RenderAssets::of(world()).material(material_names[i].name);
        } catch (const ContentError& e) {
            world().report_content_error(object().name() + ": MeshRenderer.materials[" +
                                         std::to_string(i) + "]: " + e.what());
        }
    }
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::shared_materials() {
    resolve();
    return slots_;
}

std::shared_ptr<Material> MeshRenderer::shared_material() {
    resolve();
    return slots_.empty() ? nullptr : slots_.front();
}

void MeshRenderer::set_shared_materials(std::vector<std::shared_ptr<Material>> materials) {
    material_names.clear();
    for (const auto& m : materials) material_names.push_back({m ? m->resource_name() : ""});
    // Marks the slots as up to date; otherwise the next resolve() would replace them by name and
    // lose materials that have none.
    resolved_names_ = material_names;
    resolved_once_ = true;
    slots_ = std::move(materials);
    own_.assign(slots_.size(), false);
}

void MeshRenderer::set_shared_material(std::shared_ptr<Material> material) {
    set_shared_materials({std::move(material)});
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    resolve();
    for (size_t i = 0; i < slots_.size(); ++i) {
        // A slot is cloned once, so later calls return the same copy with its edits. Two slots
        // sharing a material get separate copies.
        if (own_[i] || !slots_[i]) continue;
        slots_[i] = slots_[i]->clone();
        own_[i] = true;
    }
    return slots_;
}

std::shared_ptr<Material> MeshRenderer::material() {
    const auto& all = materials();
    return all.empty() ? nullptr : all.front();
}

MG_COMPONENT(MeshRenderer) {
    c.field("materials", &MeshRenderer::material_names)
        .field(MG_F(cast_shadows))
        .field(MG_F(receive_shadows));
}

}  // namespace eng
