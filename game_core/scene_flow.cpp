/*
 * Sends a scene change to the live controller, or straight to the scene manager when there is
 * none. The direct path uses neither `delay` nor `show_black`, so callers must not rely on either.
 */
#include "game_core/scene_flow.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game_core/first_live.h"

namespace game_core {

void SceneFlow::request(eng::World& world, int scene, float delay, bool show_black) {
    if (SceneFlow* controller = first_live<SceneFlow>(world)) {
        controller->load_level(scene, delay, show_black);
        return;
    }
    world.log().warning(
        "no Loading_Manager in this run (it comes with the splash): loading scene " +
        std::to_string(scene) + " directly");
    world.scenes().load(scene);
}

}  // namespace game_core
