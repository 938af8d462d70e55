/*
 * Raises a black cover on creation and leaves its removal to a delayed call.
 */
#include "menus/show_ad.h"

#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game_core/scene_refs.h"

void Show_Ad::on_create() {
    scene_refs::set_active(black_panel, true);
    // The delay is in scaled time: at time scale 0.5 the cover stays for one real second.
    invoke("Disable_Now", 0.5f);
}

void Show_Ad::Disable_Now() {
    world().time().time_scale = 1.0f;
    scene_refs::set_active(black_panel, false);
}

MG_COMPONENT(Show_Ad) {
        c.field(MG_F(black_panel)).op(MG_F(Disable_Now));
    }
