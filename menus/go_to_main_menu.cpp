#include "menus/go_to_main_menu.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

void GoToMainMenu::Load_Now() {
    world().scenes().load(1);
}
