/*
 * Swaps the main textures of two shared materials on the first frame and puts the old ones back on
 * destruction. The saved track choice selects the texture pair, and a list of changed materials
 * links the two steps.
 */
#include "gameplay/load_track_theme.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game_core/saved_keys.h"

MG_COMPONENT(Load_Track_Theme) {
    c.field(MG_F(T1_1))
        .field(MG_F(T1_2))
        .field(MG_F(T2_1))
        .field(MG_F(T2_2))
        .field(MG_F(R1));
}

void Load_Track_Theme::on_first_frame() {
    eng::MeshRenderer* renderer = R1.get();
    if (!renderer) {
        world().log().error(object().name() +
                            ": Load_Track_Theme.R1 is not a live renderer: no theme applied");
        return;
    }
    // Only a saved 0 selects the T1 pair; every other value selects T2.
    bool first_theme = saved_keys::read(world().settings(), saved_keys::Selected_Track) == 0;
    const auto& materials = renderer->shared_materials();
    // Each slot is checked by itself: a renderer with one or two materials still gets its first
    // texture.
    if (materials.size() > 0) apply(materials[0], first_theme ? T1_1 : T2_1);
    if (materials.size() > 2) apply(materials[2], first_theme ? T1_2 : T2_2);
}

void Load_Track_Theme::apply(const std::shared_ptr<eng::Material>& material,
                             const eng::ResourceRef& texture) {
    if (!material) return;
    // The old texture must be stored before the next line overwrites it, or on_destroy could not
    // restore it.
    changed_.emplace_back(material, material->main_texture);
    material->main_texture = texture;
}

void Load_Track_Theme::on_destroy() {
    // Backwards, so a material named in both slots ends with the texture it first had.
    for (auto it = changed_.rbegin(); it != changed_.rend(); ++it)
        it->first->main_texture = it->second;
    changed_.clear();
}
