/*
 * Ends the splash by loading scene 1 straight from the scene manager, bypassing SceneFlow.
 */
#include "menus/go_to_main_menu.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

void GoToMainMenu::Load_Now() {
    world().scenes().load(1);
}

MG_COMPONENT(GoToMainMenu) {
    c.field(MG_F(Loading_Time)).unit("s").op(MG_F(Load_Now));
}
