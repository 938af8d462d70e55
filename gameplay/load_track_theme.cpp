#include "gameplay/load_track_theme.h"

#include "engine/render/material.h"
#include "engine/scene/world.h"
#include "gameplay/saved_keys.h"
#include "engine/scene/registry.h"

MG_COMPONENT(Load_Track_Theme) {
    c.field(MG_F(T1_1))
        .field(MG_F(T1_2))
        .field(MG_F(T2_1))
        .field(MG_F(T2_2))
        .field(MG_F(R1));
}

void Load_Track_Theme::on_first_frame() {
    eng::MeshRenderer* renderer = R1.get();
    if (!renderer) return;
    bool first_theme = saved_keys::read(world().settings(), saved_keys::Selected_Track) == 0;
    const auto& materials = renderer->shared_materials();
    if (materials.size() > 0 && materials[0]) materials[0]->main_texture = first_theme ? T1_1 : T2_1;
    if (materials.size() > 2 && materials[2]) materials[2]->main_texture = first_theme ? T1_2 : T2_2;
}
