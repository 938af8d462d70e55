/*
 * Reaches the pivot's turn through its tag and the interface, so callers need not name the
 * implementing class.
 */
#include "game_core/camera_turn.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace game_core {

CameraTurn* CameraTurn::on_aim_pivot(const eng::World& world) {
    eng::Object* pivot = world.find_with_tag("Ball_Follow");
    return pivot ? pivot->get_component<CameraTurn>() : nullptr;
}

}  // namespace game_core
