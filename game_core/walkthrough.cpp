/*
 * Finds the flight through first_live, so one on an active object wins.
 */
#include "game_core/walkthrough.h"

#include "game_core/first_live.h"

namespace game_core {

Walkthrough* Walkthrough::in_scene(const eng::World& world) {
    return first_live<Walkthrough>(world);
}

}  // namespace game_core
