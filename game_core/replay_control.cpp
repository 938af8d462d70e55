/*
 * Lets callers reach the replay through its interface, without naming the implementing class.
 */
#include "game_core/replay_control.h"

#include "game_core/main_camera.h"

namespace game_core {

ReplayControl* ReplayControl::on_main_camera(const eng::World& world) {
    return main_camera::find_component<ReplayControl>(world);
}

}  // namespace game_core
